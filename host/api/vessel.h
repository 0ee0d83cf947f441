// The vessel interface: VESSEL gives a module access to its host vessel;
// VESSEL2 and VESSEL3 add the callbacks the host makes into a module's
// vessel object. Every call runs on the host's one thread.
#pragma once

#include "animation.h"
#include "handles.h"
#include "light.h"
#include "sketchpad.h"
#include "vecmat.h"
#include "win_subset.h"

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
  THGROUP_USER = 0x40
};

// Navigation modes 1 to 7 (the host's autopilots).
constexpr int NAVMODE_KILLROT = 1;
constexpr int NAVMODE_HLEVEL = 2;
constexpr int NAVMODE_PROGRADE = 3;
constexpr int NAVMODE_RETROGRADE = 4;
constexpr int NAVMODE_NORMAL = 5;
constexpr int NAVMODE_ANTINORMAL = 6;
constexpr int NAVMODE_HOLDALT = 7;

// Mesh visibility flags.
constexpr WORD MESHVIS_NEVER = 0x00;
constexpr WORD MESHVIS_EXTERNAL = 0x01;
constexpr WORD MESHVIS_COCKPIT = 0x02;
constexpr WORD MESHVIS_ALWAYS = 0x03;
constexpr WORD MESHVIS_EXTPASS = 0x10;

class VESSEL {
 public:
  VESSEL(OBJHANDLE hVessel, int fmodel = 1);
  virtual ~VESSEL();

  OBJHANDLE GetHandle() const { return hVessel_; }
  // 1, 2 or 3: which of VESSEL, VESSEL2, VESSEL3 the object is.
  int InterfaceVersion() const { return version_; }
  const char* GetName() const;
  const char* GetClassName() const;

  // Physical set-up.
  void SetEmptyMass(double mass) const;
  double GetEmptyMass() const;
  void SetSize(double size) const;
  double GetSize() const;
  void SetPMI(const VECTOR3& pmi) const;
  void SetCrossSections(const VECTOR3& cs) const;

  // Meshes. AddMesh returns the mesh index.
  UINT AddMesh(MESHHANDLE mesh, const VECTOR3* offset = nullptr) const;
  bool SetMeshVisibilityMode(UINT meshIndex, WORD mode) const;
  bool ShiftMeshes(const VECTOR3& shift) const;
  bool GetMeshOffset(UINT meshIndex, VECTOR3& offset) const;

  // Lights; umbra and penumbra are full cone angles in radians.
  LightEmitter* AddSpotLight(const VECTOR3& pos, const VECTOR3& dir, double range, double att0, double att1,
                             double att2, double umbra, double penumbra, COLOUR4 diffuse, COLOUR4 specular,
                             COLOUR4 ambient) const;

  // Animations. States run 0..1; a component turns by angle * (state -
  // initial state) once its state range is mapped onto 0..1.
  UINT CreateAnimation(double initialState) const;
  ANIMATIONCOMPONENT_HANDLE AddAnimationComponent(UINT anim, double state0, double state1, MGROUP_TRANSFORM* trans,
                                                  ANIMATIONCOMPONENT_HANDLE parent = nullptr) const;
  bool SetAnimation(UINT anim, double state) const;
  double GetAnimation(UINT anim) const;

  // Propellant, thrusters and the operator's thruster-group levels.
  PROPELLANT_HANDLE CreatePropellantResource(double maxMass, double mass = -1.0, double efficiency = 1.0) const;
  void SetPropellantMass(PROPELLANT_HANDLE ph, double mass) const;
  double GetPropellantMass(PROPELLANT_HANDLE ph) const;
  THRUSTER_HANDLE CreateThruster(const VECTOR3& pos, const VECTOR3& dir, double maxThrust0,
                                 PROPELLANT_HANDLE ph = nullptr, double isp0 = 0.0, double ispRef = 0.0,
                                 double pRef = 101.4e3) const;
  THGROUP_HANDLE CreateThrusterGroup(THRUSTER_HANDLE* thrusters, int count, THGROUP_TYPE type) const;
  double GetThrusterGroupLevel(THGROUP_TYPE type) const;
  int GetAttitudeMode() const;
  bool DeactivateNavmode(int mode) const;

  // Attachments. A parent-side point ("toparent" true) hangs this vessel on
  // a parent; a child-side point carries a child.
  ATTACHMENTHANDLE CreateAttachment(bool toparent, const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot,
                                    const char* id, bool loose = false) const;
  DWORD AttachmentCount(bool toparent) const;
  ATTACHMENTHANDLE GetAttachmentHandle(bool toparent, DWORD i) const;
  DWORD GetAttachmentIndex(ATTACHMENTHANDLE attachment) const;
  OBJHANDLE GetAttachmentStatus(ATTACHMENTHANDLE attachment) const;
  const char* GetAttachmentId(ATTACHMENTHANDLE attachment) const;
  void GetAttachmentParams(ATTACHMENTHANDLE attachment, VECTOR3& pos, VECTOR3& dir, VECTOR3& rot) const;
  void SetAttachmentParams(ATTACHMENTHANDLE attachment, const VECTOR3& pos, const VECTOR3& dir,
                           const VECTOR3& rot) const;
  bool AttachChild(OBJHANDLE child, ATTACHMENTHANDLE attachment, ATTACHMENTHANDLE childAttachment) const;
  bool DetachChild(ATTACHMENTHANDLE attachment, double vel = 0.0) const;

  // Frames: global = R * local + position.
  void Local2Global(const VECTOR3& local, VECTOR3& global) const;
  void Global2Local(const VECTOR3& global, VECTOR3& local) const;
  void GlobalRot(const VECTOR3& local, VECTOR3& global) const;
  void GetGlobalPos(VECTOR3& pos) const;
  void GetRotationMatrix(MATRIX3& R) const;

  // The internal (cockpit) camera of this vessel.
  void SetCameraOffset(const VECTOR3& offset) const;
  void SetCameraDefaultDirection(const VECTOR3& dir, double tilt = 0.0) const;
  void SetCameraRotationRange(double left, double right, double up, double down) const;

  // Scenario: the host's own lines of this vessel.
  void ParseScenarioLineEx(char* line, void* status) const;

 protected:
  // Writes the host's lines of this vessel; the VESSEL2 default save.
  void SaveDefaultState(FILEHANDLE scn) const;
  int version_ = 1;

 private:
  OBJHANDLE hVessel_;
};

class VESSEL2 : public VESSEL {
 public:
  VESSEL2(OBJHANDLE hVessel, int fmodel = 1) : VESSEL(hVessel, fmodel) { version_ = 2; }
  virtual void clbkSetClassCaps(FILEHANDLE cfg) {}
  // Default: the host's lines.
  virtual void clbkSaveState(FILEHANDLE scn) { SaveDefaultState(scn); }
  // Default: every line to ParseScenarioLineEx.
  virtual void clbkLoadStateEx(FILEHANDLE scn, void* status);
  virtual void clbkPostCreation() {}
  virtual void clbkPreStep(double simt, double simdt, double mjd) {}
  virtual void clbkPostStep(double simt, double simdt, double mjd) {}
  // Nonzero consumes the key; kstate holds 256 key bytes.
  virtual int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) { return 0; }
};

class VESSEL3 : public VESSEL2 {
 public:
  VESSEL3(OBJHANDLE hVessel, int fmodel = 1) : VESSEL2(hVessel, fmodel) { version_ = 3; }
  // The sketchpad HUD; true when the vessel drew.
  virtual bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) { return false; }
  virtual void clbkRenderHUD(int mode, const HUDPAINTSPEC* hps, SURFHANDLE hTex) {}
};
