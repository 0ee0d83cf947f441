// The vessel interface on our host: the part of the simulator's VesselAPI.h
// the modules use, with the same names and signatures. VESSEL gives a module
// access to its host vessel; VESSEL2 and VESSEL3 add the callbacks the host
// makes into a module's vessel object. Every call runs on the host's one
// thread. Like the simulator's, it needs OrbiterAPI.h included first.
#pragma once

#include <algorithm>

namespace oapi {
class Sketchpad;
}

class VESSEL {
 public:
  VESSEL(OBJHANDLE hVessel, int fmodel = 1);

  OBJHANDLE GetHandle() const { return hVessel; }
  // 1, 2 or 3: which of VESSEL, VESSEL2, VESSEL3 the object is.
  int Version() const { return version; }
  char* GetName() const;
  char* GetClassName() const;

  // Physical set-up.
  void SetEmptyMass(double m) const;
  double GetEmptyMass() const;
  void SetSize(double size) const;
  double GetSize() const;
  void SetPMI(const VECTOR3& pmi) const;
  void SetCrossSections(const VECTOR3& cs) const;

  // Meshes. AddMesh returns the mesh index.
  UINT AddMesh(MESHHANDLE hMesh, const VECTOR3* ofs = 0) const;
  void SetMeshVisibilityMode(UINT idx, WORD mode) const;
  void ShiftMeshes(const VECTOR3& ofs) const;
  bool GetMeshOffset(UINT idx, VECTOR3& ofs) const;

  // Lights; umbra and penumbra are full cone angles in radians.
  LightEmitter* AddSpotLight(const VECTOR3& pos, const VECTOR3& dir, double range, double att0, double att1,
                             double att2, double umbra, double penumbra, COLOUR4 diffuse, COLOUR4 specular,
                             COLOUR4 ambient) const;

  // Animations. States run 0..1; a component turns by angle * (state -
  // initial state) once its state range is mapped onto 0..1.
  UINT CreateAnimation(double initial_state) const;
  ANIMATIONCOMPONENT_HANDLE AddAnimationComponent(UINT anim, double state0, double state1, MGROUP_TRANSFORM* trans,
                                                  ANIMATIONCOMPONENT_HANDLE parent = NULL) const;
  bool SetAnimation(UINT anim, double state) const;
  double GetAnimation(UINT anim) const;

  // Propellant, thrusters and the operator's thruster-group levels.
  PROPELLANT_HANDLE CreatePropellantResource(double maxmass, double mass = -1.0, double efficiency = 1.0) const;
  void SetPropellantMass(PROPELLANT_HANDLE ph, double mass) const;
  double GetPropellantMass(PROPELLANT_HANDLE ph) const;
  THRUSTER_HANDLE CreateThruster(const VECTOR3& pos, const VECTOR3& dir, double maxth0, PROPELLANT_HANDLE hp = NULL,
                                 double isp0 = 0.0, double isp_ref = 0.0, double p_ref = 101.4e3) const;
  THGROUP_HANDLE CreateThrusterGroup(THRUSTER_HANDLE* th, int nth, THGROUP_TYPE thgt) const;
  double GetThrusterGroupLevel(THGROUP_TYPE thgt) const;
  int GetAttitudeMode() const;
  bool DeactivateNavmode(int mode);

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
  bool AttachChild(OBJHANDLE child, ATTACHMENTHANDLE attachment, ATTACHMENTHANDLE child_attachment) const;
  bool DetachChild(ATTACHMENTHANDLE attachment, double vel = 0.0) const;

  // Frames: global = R * local + position.
  void Local2Global(const VECTOR3& local, VECTOR3& global) const;
  void Global2Local(const VECTOR3& global, VECTOR3& local) const;
  void GlobalRot(const VECTOR3& rloc, VECTOR3& rglob) const;
  void GetGlobalPos(VECTOR3& pos) const;
  void GetRotationMatrix(MATRIX3& R) const;

  // The internal (cockpit) camera of this vessel.
  void SetCameraOffset(const VECTOR3& co) const;
  void SetCameraDefaultDirection(const VECTOR3& cd) const;
  void SetCameraDefaultDirection(const VECTOR3& cd, double tilt) const;
  void SetCameraRotationRange(double left, double right, double up, double down) const;

  // Scenario: the host's own lines of this vessel.
  void ParseScenarioLineEx(char* line, void* status) const;

 protected:
  int version = 1;

 private:
  OBJHANDLE hVessel;
};

class VESSEL2 : public VESSEL {
 public:
  VESSEL2(OBJHANDLE hVessel, int fmodel = 1);
  virtual void clbkSetClassCaps(FILEHANDLE cfg);
  // Default: the host's lines.
  virtual void clbkSaveState(FILEHANDLE scn);
  // Default: every line to ParseScenarioLineEx.
  virtual void clbkLoadStateEx(FILEHANDLE scn, void* status);
  virtual void clbkPostCreation();
  virtual void clbkPreStep(double simt, double simdt, double mjd);
  virtual void clbkPostStep(double simt, double simdt, double mjd);
  // Nonzero consumes the key; kstate holds 256 key bytes.
  virtual int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate);
  // A message to the vessel, with a parameter and data of its own; nonzero
  // when the vessel took it. Default: 0.
  virtual int clbkGeneric(int msgid = 0, int prm = 0, void* context = NULL);
};

class VESSEL3 : public VESSEL2 {
 public:
  VESSEL3(OBJHANDLE hVessel, int fmodel = 1);
  // The sketchpad HUD; true when the vessel drew.
  virtual bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp);
  virtual void clbkRenderHUD(int mode, const HUDPAINTSPEC* hps, SURFHANDLE hDefaultTex);
};

// State of a two-way motion such as a fold: the action and the position 0..1.
class AnimState {
 public:
  enum Action { STOPPED, CLOSED, OPEN, CLOSING, OPENING } action;
  double pos;
  // In the scenario: action - 1 and the position with four decimals.
  friend void WriteScenario_state(FILEHANDLE f, char* tag, const AnimState& s);
  friend void sscan_state(char* str, AnimState& s);
};
