// The frame in the simulator's phases: a post-step sees the step's start,
// what the step changed takes effect together in the finalising update, the
// pre-steps read the thruster levels of the previous frame's input, and point
// arrays move only when the vessel is drawn, after the post-steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "module_library.h"
#include "OrbiterAPI.h"
#include "test_root.h"
#include "VesselAPI.h"

namespace {

constexpr double kStep = 0.02;  // s

// What a vessel sees of the world in its post-step.
struct Seen {
  double simTime;        // oapiGetSimTime
  double stepEnd;        // the callback's simt
  VECTOR3 pos;           // GetGlobalPos
  VECTOR3 pointGlobal;   // Local2Global of a point
  VECTOR3 originLocal;   // Global2Local of the global origin
  MATRIX3 R;             // GetRotationMatrix
  VECTOR3 otherPos;      // oapiGetGlobalPos of the other vessel
  OBJHANDLE holds;       // GetAttachmentStatus of its child-side point
  double pitchUpLevel;   // GetThrusterGroupLevel
  VECTOR3 carriedPoint;  // its point array, which an animation carries
};

bool same(const VECTOR3& a, const VECTOR3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool same(const MATRIX3& a, const MATRIX3& b) {
  return same(_V(a.m11, a.m12, a.m13), _V(b.m11, b.m12, b.m13)) &&
         same(_V(a.m21, a.m22, a.m23), _V(b.m21, b.m22, b.m23)) && same(_V(a.m31, a.m32, a.m33), _V(b.m31, b.m32, b.m33));
}

// A module vessel that hangs by a point at its origin (at (0, 0, 1) from its
// post-creation on), holds a child at (0, 0, 2), has a pitch-up thruster
// group, and carries one point of its own a quarter turn about y at full
// travel of its one animation. It records what its steps see, and does in its
// next pre-step what a test gives it.
class Probe final : public VESSEL3 {
 public:
  Probe(OBJHANDLE vessel, int flightModel)
      : VESSEL3(vessel, flightModel),
        turn(LOCALVERTEXLIST, MAKEGROUPARRAY(carried), 1, _V(0, 0, 0), _V(0, 1, 0), static_cast<float>(PI / 2)) {
    hangBy = CreateAttachment(true, _V(0, 0, 0), _V(0, -1, 0), _V(0, 0, 1), "PIN");
    holdAt = CreateAttachment(false, _V(0, 0, 2), _V(0, 0, 1), _V(0, 1, 0), "DOCK");
    THRUSTER_HANDLE thruster = CreateThruster(_V(0, 0, 0), _V(1, 0, 0), 0.0, CreatePropellantResource(1.0));
    CreateThrusterGroup(&thruster, 1, THGROUP_ATT_PITCHUP);
    animation = CreateAnimation(0.0);
    AddAnimationComponent(animation, 0, 1, &turn);
  }
  // Moves the point it hangs by, as an arm places its points for the pose
  // it loaded.
  void clbkPostCreation() override { SetAttachmentParams(hangBy, _V(0, 0, 1), _V(0, -1, 0), _V(0, 0, 1)); }
  void clbkPreStep(double, double, double) override {
    preStepLevels.push_back(GetThrusterGroupLevel(THGROUP_ATT_PITCHUP));
    if (duringPreStep) duringPreStep(*this);
    duringPreStep = nullptr;
  }
  void clbkPostStep(double simt, double, double) override {
    Seen seen{oapiGetSimTime(), simt, {}, {}, {}, {}, {}, GetAttachmentStatus(holdAt),
              GetThrusterGroupLevel(THGROUP_ATT_PITCHUP), carried[0]};
    GetGlobalPos(seen.pos);
    Local2Global(_V(1, 2, 3), seen.pointGlobal);
    Global2Local(_V(0, 0, 0), seen.originLocal);
    GetRotationMatrix(seen.R);
    oapiGetGlobalPos(oapiGetVesselByName(const_cast<char*>("Cargo")), &seen.otherPos);
    postSteps.push_back(seen);
  }

  VECTOR3 carried[1] = {{0, 0, 1}};
  MGROUP_ROTATE turn;
  UINT animation = 0;
  ATTACHMENTHANDLE hangBy = nullptr, holdAt = nullptr;
  std::function<void(Probe&)> duringPreStep;
  std::vector<double> preStepLevels;
  std::vector<Seen> postSteps;
};

host::ModuleEntryPoints probeModule() {
  host::ModuleEntryPoints entries;
  entries.ovcInit = [](OBJHANDLE vessel, int model) -> VESSEL* { return new Probe(vessel, model); };
  entries.ovcExit = [](VESSEL* vessel) { delete static_cast<Probe*>(vessel); };
  return entries;
}

// The probe hangs on Dock; Cargo, a Box, floats free above them.
class Frame : public test_support::TestRootFixture {
 protected:
  void SetUp() override {
    TestRootFixture::SetUp();
    host::ModuleRegistry::registerInProcess("ProbeModule", probeModule());
    test_support::writeFile(options.root + "/Config/Vessels/Probe.cfg", "ClassName = Probe\nModule = ProbeModule\n");
  }
  void load() {
    loadScenarioText(
        "BEGIN_SHIPS\n"
        "Dock:Box\n  RPOS 10 -4 2\n  AROT 30 -20 45\nEND\n"
        "Probe:Probe\n  ATTACHED 0:0,Dock\nEND\n"
        "Cargo:Box\n  RPOS 0 50 0\nEND\n"
        "END_SHIPS\n");
    probe = object<Probe>("Probe");
  }
  Probe* probe = nullptr;
};

// Loading ends as the scene will first be shown: post-creation's points count.
TEST_F(Frame, TheSceneStartsWithThePointsAsPostCreationLeftThem) {
  load();
  const HostVessel& dock = *vessel("Dock");
  EXPECT_NEAR(dist(vessel("Probe")->toGlobal(_V(0, 0, 1)), dock.toGlobal(dock.childPoints[0]->pos)), 0, 1e-9);
}

TEST_F(Frame, APostStepSeesTheStepsStartAndTheStepsChangesTakeEffectTogetherAfterIt) {
  load();
  sim().step(kStep);
  HostVessel& own = *vessel("Probe");
  HostVessel& cargo = *vessel("Cargo");
  const VECTOR3 posBefore = own.pos, cargoBefore = cargo.pos;
  const MATRIX3 rBefore = own.R;
  // The probe turns and moves the point it hangs by, and takes Cargo.
  probe->duringPreStep = [&cargo](Probe& p) {
    p.SetAttachmentParams(p.hangBy, _V(0, 0, -1), _V(1, 0, 0), _V(0, 0, 1));
    p.AttachChild(&cargo, p.holdAt, cargo.parentPoints[0].get());
  };
  sim().step(kStep);

  const Seen& seen = probe->postSteps.back();
  EXPECT_EQ(seen.simTime, kStep) << "the step's start";
  EXPECT_EQ(seen.stepEnd, 2 * kStep);
  EXPECT_TRUE(same(seen.pos, posBefore));
  EXPECT_TRUE(same(seen.pointGlobal, mul(rBefore, _V(1, 2, 3)) + posBefore));
  EXPECT_TRUE(same(seen.originLocal, tmul(rBefore, -posBefore)));
  EXPECT_TRUE(same(seen.R, rBefore));
  EXPECT_TRUE(same(seen.otherPos, cargoBefore));
  EXPECT_EQ(seen.holds, &cargo) << "the link is recorded at once";

  EXPECT_EQ(sim().simTime(), 2 * kStep);
  EXPECT_FALSE(same(own.R, rBefore));
  const HostAttachment& dockPoint = *vessel("Dock")->childPoints[0];
  EXPECT_NEAR(dist(own.toGlobal(_V(0, 0, -1)), vessel("Dock")->toGlobal(dockPoint.pos)), 0, 1e-9);
  EXPECT_NEAR(dist(cargo.toGlobal(cargo.parentPoints[0]->pos), own.toGlobal(_V(0, 0, 2))), 0, 1e-9);
}

TEST_F(Frame, APreStepReadsTheThrusterLevelsOfThePreviousFramesInput) {
  load();
  vessel("Probe")->operatorLevels[THGROUP_ATT_PITCHUP] = 0.5;
  sim().step(kStep);
  sim().step(kStep);
  EXPECT_EQ(probe->preStepLevels, (std::vector<double>{0.0, 0.5}));
  EXPECT_EQ(probe->postSteps.front().pitchUpLevel, 0.5) << "taken after the pre-steps";
}

// With visuals every vessel is drawn after each frame; without, as the
// simulator without a graphics client, none ever is.
class FrameDrawing : public Frame, public ::testing::WithParamInterface<bool> {};

TEST_P(FrameDrawing, MovesPointArraysOnlyAfterThePostSteps) {
  const bool visuals = GetParam();
  options.visuals = visuals;
  load();
  probe->duringPreStep = [](Probe& p) { p.SetAnimation(p.animation, 1.0); };
  sim().step(kStep);
  EXPECT_TRUE(same(probe->postSteps.back().carriedPoint, _V(0, 0, 1)));
  sim().step(kStep);
  EXPECT_NEAR(dist(probe->carried[0], visuals ? _V(1, 0, 0) : _V(0, 0, 1)), 0, 1e-7);
}

INSTANTIATE_TEST_SUITE_P(Host, FrameDrawing, ::testing::Bool(),
                         [](const auto& visuals) { return visuals.param ? "WithVisuals" : "WithoutVisuals"; });

}  // namespace
