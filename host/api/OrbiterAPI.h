// The simulator interface on our host: the part of the simulator's
// OrbiterAPI.h the modules use, with the same names, types, signatures,
// default arguments and values, so that module sources compile unchanged
// against either. The host runtime implements the functions.
#pragma once

#include <windows.h>

#include <cmath>

// Module entry points and callbacks the host finds by name.
#define DLLCLBK extern "C" __attribute__((visibility("default")))

// General constants.
const double PI = 3.14159265358979323846;
const double PI05 = 1.57079632679489661923;
const double PI2 = 6.28318530717958647693;
const double RAD = PI / 180.0;  // degrees to radians
const double DEG = 180.0 / PI;  // radians to degrees

// Handles: opaque to modules, each the address of a host-owned object.
typedef void* OBJHANDLE;
typedef void* MESHHANDLE;
typedef void* SURFHANDLE;
typedef void* FILEHANDLE;
typedef void* THRUSTER_HANDLE;
typedef void* THGROUP_HANDLE;
typedef void* PROPELLANT_HANDLE;
typedef void* ATTACHMENTHANDLE;
typedef void* ANIMATIONCOMPONENT_HANDLE;
typedef void* NOTEHANDLE;

// Vectors and matrices: the values readable as an array and by name. A
// brace initialiser fills the array; MATRIX3 is row-major (m21 is row 2,
// column 1).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"  // the anonymous structs
typedef union {
  double data[3];
  struct {
    double x, y, z;
  };
} VECTOR3;

typedef union {
  double data[9];
  struct {
    double m11, m12, m13, m21, m22, m23, m31, m32, m33;
  };
} MATRIX3;
#pragma GCC diagnostic pop

// Colour components 0..1 and opacity.
typedef struct {
  float r, g, b, a;
} COLOUR4;

// What the host tells a HUD callback about the display: size and centre in
// pixels, pixels per degree and the marker size in pixels.
typedef struct {
  int W, H;
  int CX, CY;
  double Scale;
  int Markersize;
} HUDPAINTSPEC;

// Light sources a vessel adds; the host owns them. A light shines from its
// creation until switched off.
class LightEmitter {
 public:
  LightEmitter(COLOUR4 diffuse, COLOUR4 specular, COLOUR4 ambient)
      : col_diff(diffuse), col_spec(specular), col_ambi(ambient) {}
  const COLOUR4& GetDiffuseColour() const { return col_diff; }
  const COLOUR4& GetSpecularColour() const { return col_spec; }
  const COLOUR4& GetAmbientColour() const { return col_ambi; }
  void Activate(bool act) { active = act; }
  bool IsActive() const { return active; }
  void SetPosition(const VECTOR3& p) { lpos = p; }
  VECTOR3 GetPosition() const { return lpos; }
  void SetDirection(const VECTOR3& d) { ldir = d; }
  VECTOR3 GetDirection() const { return ldir; }

 protected:
  bool active = true;
  COLOUR4 col_diff, col_spec, col_ambi;
  VECTOR3 lpos{{0, 0, 0}};
  VECTOR3 ldir{{0, 0, 1}};
};

// A light with a range (metres) and constant, linear and quadratic
// attenuation coefficients.
class PointLight : public LightEmitter {
 public:
  PointLight(OBJHANDLE hObj, const VECTOR3& _pos, double _range, double att0, double att1, double att2,
             COLOUR4 diffuse, COLOUR4 specular, COLOUR4 ambient)
      : LightEmitter(diffuse, specular, ambient), hRef(hObj), range(_range), att{att0, att1, att2} {
    SetPosition(_pos);
  }
  double GetRange() const { return range; }
  const double* GetAttenuation() const { return att; }

 protected:
  OBJHANDLE hRef;
  double range;
  double att[3];
};

// A cone of light: umbra and penumbra are full cone angles in radians.
class SpotLight : public PointLight {
 public:
  SpotLight(OBJHANDLE hObj, const VECTOR3& _pos, const VECTOR3& _dir, double _range, double att0, double att1,
            double att2, double _umbra, double _penumbra, COLOUR4 diffuse, COLOUR4 specular, COLOUR4 ambient)
      : PointLight(hObj, _pos, _range, att0, att1, att2, diffuse, specular, ambient), umbra(_umbra),
        penumbra(_penumbra) {
    SetDirection(_dir);
  }
  double GetUmbra() const { return umbra; }
  double GetPenumbra() const { return penumbra; }

 protected:
  double umbra;
  double penumbra;
};

// Animation transforms. A component with mesh index LOCALVERTEXLIST moves a
// caller-owned VECTOR3 array in place instead of mesh groups; the array is
// passed, cast by MAKEGROUPARRAY, as the group list.
class MGROUP_TRANSFORM {
 public:
  MGROUP_TRANSFORM() : mesh(0), grp(0), ngrp(0) {}
  MGROUP_TRANSFORM(UINT _mesh, UINT* _grp, UINT _ngrp) : mesh(_mesh), grp(_grp), ngrp(_ngrp) {}
  enum TYPE { NULLTRANSFORM, ROTATE, TRANSLATE, SCALE };
  virtual TYPE Type() const { return NULLTRANSFORM; }

  UINT mesh;
  UINT* grp;
  UINT ngrp;
};

// Rotation of groups (or points) by up to `angle` radians about `axis`
// through `ref`, both in the mesh frame at the mesh file's pose.
class MGROUP_ROTATE : public MGROUP_TRANSFORM {
 public:
  MGROUP_ROTATE(UINT _mesh, UINT* _grp, UINT _ngrp, const VECTOR3& _ref, const VECTOR3& _axis, float _angle)
      : MGROUP_TRANSFORM(_mesh, _grp, _ngrp), ref(_ref), axis(_axis), angle(_angle) {}
  TYPE Type() const { return ROTATE; }

  VECTOR3 ref;
  VECTOR3 axis;
  float angle;
};

#define LOCALVERTEXLIST ((UINT)(-1))
#define MAKEGROUPARRAY(x) ((UINT*)x)

// Thruster group types: the operator's attitude controls set their levels.
enum THGROUP_TYPE {
  THGROUP_MAIN,
  THGROUP_RETRO,
  THGROUP_HOVER,
  THGROUP_ATT_PITCHUP,
  THGROUP_ATT_PITCHDOWN,
  THGROUP_ATT_YAWLEFT,
  THGROUP_ATT_YAWRIGHT,
  THGROUP_ATT_BANKLEFT,
  THGROUP_ATT_BANKRIGHT,
  THGROUP_ATT_RIGHT,
  THGROUP_ATT_LEFT,
  THGROUP_ATT_UP,
  THGROUP_ATT_DOWN,
  THGROUP_ATT_FORWARD,
  THGROUP_ATT_BACK,
  THGROUP_USER = 0x40,
  THGROUP_USER_LAST = 0xFF
};

// Navigation modes (the host's autopilots).
#define NAVMODE_KILLROT 1
#define NAVMODE_HLEVEL 2
#define NAVMODE_PROGRADE 3
#define NAVMODE_RETROGRADE 4
#define NAVMODE_NORMAL 5
#define NAVMODE_ANTINORMAL 6
#define NAVMODE_HOLDALT 7

// Dialog flags: a module opens one dialog of a template unless it asks for
// several; a close button on the caption.
#define DLG_ALLOWMULTI 0x1
#define DLG_CAPTIONCLOSE 0x2

// Messages of the generic vessel callback (VESSEL2::clbkGeneric): a module's
// own messages start here.
#define VMSG_USER 0x1000

// Mesh visibility.
#define MESHVIS_NEVER 0x00
#define MESHVIS_EXTERNAL 0x01
#define MESHVIS_COCKPIT 0x02
#define MESHVIS_ALWAYS (MESHVIS_EXTERNAL | MESHVIS_COCKPIT)
#define MESHVIS_EXTPASS 0x10

class VESSEL;

namespace oapi {
class Pen;
}

// Simulation clock: time and step length in seconds, date as modified Julian date.
double oapiGetSimTime();
double oapiGetSimStep();
double oapiGetSimMJD();

// Vessels.
DWORD oapiGetVesselCount();
OBJHANDLE oapiGetVesselByIndex(int index);
OBJHANDLE oapiGetVesselByName(char* name);  // case-blind; null if none
VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel);
void oapiGetGlobalPos(OBJHANDLE hObj, VECTOR3* pos);
double oapiGetSize(OBJHANDLE hObj);

MESHHANDLE oapiLoadMeshGlobal(const char* fname);  // null when Meshes/NAME.msh cannot be loaded

// Scenario reading: the next line of the current section, stripped of a ';'
// comment and surrounding blanks; false at a line that reads END or at the
// end of the file.
bool oapiReadScenario_nextline(FILEHANDLE scn, char*& line);
void oapiWriteScenario_string(FILEHANDLE scn, char* item, char* string);
void oapiWriteScenario_int(FILEHANDLE scn, char* item, int i);
void oapiWriteScenario_float(FILEHANDLE scn, char* item, double d);
void oapiWriteLine(FILEHANDLE file, char* line);

// Diagnostics: one log line per call; the status line (256 characters).
void oapiWriteLog(char* line);
char* oapiDebugString();

// Dialogs, run by the host's dialog service. oapiFindDialog finds the first
// open one by module instance and template id.
HWND oapiOpenDialogEx(HINSTANCE hDLLInst, int resourceId, DLGPROC msgProc, DWORD flag = 0, void* context = 0);
HWND oapiFindDialog(HINSTANCE hDLLInst, int resourceId);
void oapiCloseDialog(HWND hDlg);
void* oapiGetDialogContext(HWND hDlg);
INT_PTR oapiDefDialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);

// A one-line text input box; the callback gets the box's id, the typed text
// and usrdata, and returns true to close the box.
void oapiOpenInputBox(char* title, bool (*Clbk)(void*, char*, void*), char* buf = 0, int vislen = 20,
                      void* usrdata = 0);

// Annotations: text in a screen box given in fractions of the screen.
NOTEHANDLE oapiCreateAnnotation(bool exclusive, double size, const VECTOR3& col);
void oapiAnnotationSetPos(NOTEHANDLE hNote, double x1, double y1, double x2, double y2);
void oapiAnnotationSetText(NOTEHANDLE hNote, char* note);

void oapiSetShowGrapplePoints(bool show);

// The camera: whether it is in the internal (cockpit) view, and the view
// direction relative to the vessel's default direction.
bool oapiCameraInternal();
void oapiCameraSetCockpitDir(double polar, double azimuth, bool transition = false);

// Pens for a Sketchpad: style 0 none, 1 solid, 2 dashed; colour 0xBBGGRR.
oapi::Pen* oapiCreatePen(int style, int width, DWORD col);
void oapiReleasePen(oapi::Pen* pen);

// Key codes of the keyboard interface (scan codes). A key is down when the
// high bit of its byte in the 256-byte key state is set.
#define OAPI_KEY_ESCAPE 0x01
#define OAPI_KEY_1 0x02
#define OAPI_KEY_2 0x03
#define OAPI_KEY_3 0x04
#define OAPI_KEY_4 0x05
#define OAPI_KEY_5 0x06
#define OAPI_KEY_6 0x07
#define OAPI_KEY_7 0x08
#define OAPI_KEY_8 0x09
#define OAPI_KEY_9 0x0A
#define OAPI_KEY_0 0x0B
#define OAPI_KEY_MINUS 0x0C
#define OAPI_KEY_EQUALS 0x0D
#define OAPI_KEY_BACK 0x0E
#define OAPI_KEY_TAB 0x0F
#define OAPI_KEY_Q 0x10
#define OAPI_KEY_W 0x11
#define OAPI_KEY_E 0x12
#define OAPI_KEY_R 0x13
#define OAPI_KEY_T 0x14
#define OAPI_KEY_Y 0x15
#define OAPI_KEY_U 0x16
#define OAPI_KEY_I 0x17
#define OAPI_KEY_O 0x18
#define OAPI_KEY_P 0x19
#define OAPI_KEY_RETURN 0x1C
#define OAPI_KEY_LCONTROL 0x1D
#define OAPI_KEY_A 0x1E
#define OAPI_KEY_S 0x1F
#define OAPI_KEY_D 0x20
#define OAPI_KEY_F 0x21
#define OAPI_KEY_G 0x22
#define OAPI_KEY_H 0x23
#define OAPI_KEY_J 0x24
#define OAPI_KEY_K 0x25
#define OAPI_KEY_L 0x26
#define OAPI_KEY_LSHIFT 0x2A
#define OAPI_KEY_Z 0x2C
#define OAPI_KEY_X 0x2D
#define OAPI_KEY_C 0x2E
#define OAPI_KEY_V 0x2F
#define OAPI_KEY_B 0x30
#define OAPI_KEY_N 0x31
#define OAPI_KEY_M 0x32
#define OAPI_KEY_RSHIFT 0x36
#define OAPI_KEY_LALT 0x38
#define OAPI_KEY_SPACE 0x39
#define OAPI_KEY_F1 0x3B
#define OAPI_KEY_F3 0x3D
#define OAPI_KEY_F4 0x3E
#define OAPI_KEY_RCONTROL 0x9D
#define OAPI_KEY_RALT 0xB8
#define OAPI_KEY_HOME 0xC7
#define OAPI_KEY_UP 0xC8
#define OAPI_KEY_PRIOR 0xC9
#define OAPI_KEY_LEFT 0xCB
#define OAPI_KEY_RIGHT 0xCD
#define OAPI_KEY_END 0xCF
#define OAPI_KEY_DOWN 0xD0
#define OAPI_KEY_NEXT 0xD1
#define OAPI_KEY_INSERT 0xD2
#define OAPI_KEY_DELETE 0xD3
#define OAPI_KEY_MULTIPLY 0x37
#define OAPI_KEY_NUMPAD7 0x47
#define OAPI_KEY_NUMPAD8 0x48
#define OAPI_KEY_NUMPAD9 0x49
#define OAPI_KEY_SUBTRACT 0x4A
#define OAPI_KEY_NUMPAD4 0x4B
#define OAPI_KEY_NUMPAD5 0x4C
#define OAPI_KEY_NUMPAD6 0x4D
#define OAPI_KEY_ADD 0x4E
#define OAPI_KEY_NUMPAD1 0x4F
#define OAPI_KEY_NUMPAD2 0x50
#define OAPI_KEY_NUMPAD3 0x51
#define OAPI_KEY_NUMPAD0 0x52
#define OAPI_KEY_DECIMAL 0x53
#define OAPI_KEY_NUMPADENTER 0x9C
#define OAPI_KEY_DIVIDE 0xB5

#define KEYDOWN(buf, key) (buf[key] & 0x80)

// Vector and matrix arithmetic.
inline VECTOR3 _V(double x, double y, double z) {
  VECTOR3 vec = {{x, y, z}};
  return vec;
}
inline VECTOR3 operator+(const VECTOR3& a, const VECTOR3& b) { return _V(a.x + b.x, a.y + b.y, a.z + b.z); }
inline VECTOR3 operator-(const VECTOR3& a, const VECTOR3& b) { return _V(a.x - b.x, a.y - b.y, a.z - b.z); }
inline VECTOR3 operator*(const VECTOR3& a, const double f) { return _V(a.x * f, a.y * f, a.z * f); }
inline VECTOR3 operator/(const VECTOR3& a, const double f) { return _V(a.x / f, a.y / f, a.z / f); }
inline VECTOR3& operator+=(VECTOR3& a, const VECTOR3& b) { return a = a + b; }
inline VECTOR3& operator-=(VECTOR3& a, const VECTOR3& b) { return a = a - b; }
inline VECTOR3& operator*=(VECTOR3& a, const double f) { return a = a * f; }
inline VECTOR3& operator/=(VECTOR3& a, const double f) { return a = a / f; }
inline VECTOR3 operator-(const VECTOR3& a) { return _V(-a.x, -a.y, -a.z); }
inline double dotp(const VECTOR3& a, const VECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline VECTOR3 crossp(const VECTOR3& a, const VECTOR3& b) {
  return _V(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline double length(const VECTOR3& a) { return std::sqrt(dotp(a, a)); }
inline double dist(const VECTOR3& a, const VECTOR3& b) { return length(a - b); }
inline VECTOR3 unit(const VECTOR3& a) { return a / length(a); }

inline MATRIX3 _M(double m11, double m12, double m13, double m21, double m22, double m23, double m31, double m32,
                  double m33) {
  MATRIX3 mat = {{m11, m12, m13, m21, m22, m23, m31, m32, m33}};
  return mat;
}
inline MATRIX3 identity() { return _M(1, 0, 0, 0, 1, 0, 0, 0, 1); }
inline MATRIX3 transp(const MATRIX3& M) { return _M(M.m11, M.m21, M.m31, M.m12, M.m22, M.m32, M.m13, M.m23, M.m33); }
inline VECTOR3 mul(const MATRIX3& A, const VECTOR3& b) {
  return _V(A.m11 * b.x + A.m12 * b.y + A.m13 * b.z, A.m21 * b.x + A.m22 * b.y + A.m23 * b.z,
            A.m31 * b.x + A.m32 * b.y + A.m33 * b.z);
}
// Transpose times vector: the inverse rotation for an orthonormal matrix.
inline VECTOR3 tmul(const MATRIX3& A, const VECTOR3& b) {
  return _V(A.m11 * b.x + A.m21 * b.y + A.m31 * b.z, A.m12 * b.x + A.m22 * b.y + A.m32 * b.z,
            A.m13 * b.x + A.m23 * b.y + A.m33 * b.z);
}
inline MATRIX3 mul(const MATRIX3& A, const MATRIX3& B) {
  return _M(A.m11 * B.m11 + A.m12 * B.m21 + A.m13 * B.m31, A.m11 * B.m12 + A.m12 * B.m22 + A.m13 * B.m32,
            A.m11 * B.m13 + A.m12 * B.m23 + A.m13 * B.m33, A.m21 * B.m11 + A.m22 * B.m21 + A.m23 * B.m31,
            A.m21 * B.m12 + A.m22 * B.m22 + A.m23 * B.m32, A.m21 * B.m13 + A.m22 * B.m23 + A.m23 * B.m33,
            A.m31 * B.m11 + A.m32 * B.m21 + A.m33 * B.m31, A.m31 * B.m12 + A.m32 * B.m22 + A.m33 * B.m32,
            A.m31 * B.m13 + A.m32 * B.m23 + A.m33 * B.m33);
}

// The one translation unit of a module that defines ORBITER_MODULE before
// including this header gets the module's build date export from it.
#ifdef ORBITER_MODULE
DLLCLBK char* ModuleDate() { return (char*)__DATE__; }
#endif
