/* Resource identifiers of the control dialog, for the arms' resource scripts
   and their code alike. Plain defines only, so that a resource compiler can
   read the file; defining one name twice with the same value is harmless,
   so the file needs no guard. */

#define IDD_CONTROL_DIALOG 102
#define IDB_HAZARD_STRIPES 103

/* The picture behind the abort button. */
#define IDC_HAZARD_PICTURE 1001
#define IDC_ABORT 1003

/* Joint buttons. */
#define IDC_EP_MINUS 1020
#define IDC_EP_PLUS 1021
#define IDC_WR_MINUS 1022
#define IDC_WR_PLUS 1023
#define IDC_WY_MINUS 1024
#define IDC_WY_PLUS 1025
#define IDC_WP_MINUS 1026
#define IDC_WP_PLUS 1027
#define IDC_SP_MINUS 1028
#define IDC_SP_PLUS 1029
#define IDC_SY_MINUS 1030
#define IDC_SY_PLUS 1031
#define IDC_SR_MINUS 1032
#define IDC_SR_PLUS 1033

#define IDC_GRAPPLE 1035

/* End-effector translation buttons. */
#define IDC_X_MINUS 1042
#define IDC_X_PLUS 1043
#define IDC_Y_MINUS 1044
#define IDC_Y_PLUS 1045
#define IDC_Z_MINUS 1046
#define IDC_Z_PLUS 1047

#define IDC_SPEED 1049

/* Storage and recall buttons of stored configurations 1 to 4. */
#define IDC_STORE_1 1054
#define IDC_STORE_2 1055
#define IDC_STORE_3 1056
#define IDC_STORE_4 1057
#define IDC_RECALL_1 1059
#define IDC_RECALL_2 1065
#define IDC_RECALL_3 1064
#define IDC_RECALL_4 1063

#define IDC_JOINT_SEQUENCE 1068
#define IDC_SINGLE_JOINT 1069
#define IDC_ALL_JOINTS 40008

#define IDC_LIGHT 40000
#define IDC_GRAPPLE_POINTS 40003
#define IDC_REF_FRAME 40002

/* End-effector rotation buttons. */
#define IDC_PITCH_MINUS 40009
#define IDC_PITCH_PLUS 40006
#define IDC_YAW_MINUS 40004
#define IDC_YAW_PLUS 40010
#define IDC_ROLL_MINUS 40011
#define IDC_ROLL_PLUS 40007

/* Group boxes. No code addresses them; most share one id. */
#define IDC_LIGHT_GROUP 0
#define IDC_GRAPPLE_POINTS_GROUP 40001
#define IDC_REF_FRAME_GROUP 40005
#define IDC_UNNAMED_GROUP 65535
