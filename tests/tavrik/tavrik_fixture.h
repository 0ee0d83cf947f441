// A station arm run by the host, with the module linked into the test.
#pragma once

#include <string>

#include "host_fixture.h"
#include "tavrik/tavrik.h"
#include "vector_near.h"

class TavrikTest : public test_support::HostFixture {
 protected:
  void SetUp() override;

  // Loads a scenario with `otherShips` (whole vessel entries) followed by the
  // arm "Arm", and returns the arm.
  tavrik::Tavrik* loadArm(const std::string& otherShips = "");
  HostVessel& armVessel() { return *vessel("Arm"); }
  // The host's state of one of the arm's animations.
  double state(UINT animation) { return armVessel().rig.state(static_cast<int>(animation)); }
  // Sets the angles of all joints by code, SR first, and marks the pose for
  // the post-step's forward kinematics, as every caller that moves joints does.
  void setJoints(const tavrik::JointAngles& angles);

  tavrik::Tavrik* arm = nullptr;
};
