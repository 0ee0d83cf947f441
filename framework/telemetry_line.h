// The arm's answer to the host's telemetry question (host_queries.h): its
// figures of the moment as the one line of numbers the header documents.
#pragma once

#include <string>
#include <vector>

#include "OrbiterAPI.h"

namespace arm {

// What a LEE holds, as the telemetry line counts it.
enum class LeeHold { Open = 0, Payload = 1, BaseFixture = 2 };

struct TelemetryFigures {
  std::vector<double> jointAngles;   // degrees, in the HUD's order
  std::vector<double> jointTargets;  // degrees, one per joint
  VECTOR3 eePosition{};              // inches, in the reference frame
  VECTOR3 eeAttitude{};              // pitch, yaw, roll in degrees
  int referenceFrame = 0;            // 0 the end effector's, 1 the shoulder's
  std::vector<LeeHold> lees;         // every LEE, in order
};

std::string telemetryLine(const TelemetryFigures& figures);

}  // namespace arm
