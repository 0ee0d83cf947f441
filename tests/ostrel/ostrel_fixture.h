// A module arm run by the host, with the module linked into the test.
#pragma once

#include <string>

#include "host_fixture.h"
#include "ostrel/ostrel.h"
#include "vector_near.h"

class OstrelTest : public test_support::HostFixture {
 protected:
  void SetUp() override;

  // Loads a scenario with `otherShips` (whole vessel entries) followed by the
  // arm "Arm" with `armLines`, and returns the arm.
  ostrel::Ostrel* loadArm(const std::string& otherShips = "", const std::string& armLines = "  RPOS 0 10 0\n");
  HostVessel& armVessel() { return *vessel("Arm"); }
  // The host's state of one of the arm's animations.
  double state(UINT animation) { return armVessel().rig.state(static_cast<int>(animation)); }
  // The parameters of one of the arm's points, in its vessel frame.
  struct Point {
    VECTOR3 pos, dir, rot;
  };
  Point pointOf(ATTACHMENTHANDLE point);

  ostrel::Ostrel* arm = nullptr;
};
