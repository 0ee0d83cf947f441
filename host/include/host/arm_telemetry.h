// An arm's telemetry: its answer to ARM_QUERY_TELEMETRY (host_queries.h),
// the joint angles, targets, end-effector pose and LEE states, and the joint
// rates the host derives from one frame's answer to the next. The runner's
// --telemetry file and the console's plots read the same figures.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct HostVessel;

namespace host {

class Log;

struct ArmTelemetry {
  std::vector<double> angles;         // degrees, in the HUD's order
  std::vector<double> targets;        // degrees, one per joint
  std::vector<double> rates;          // degrees per second, one per joint
  std::array<double, 3> eePosition{};  // inches, in the reference frame
  std::array<double, 3> eeAttitude{};  // pitch, yaw, roll in degrees
  int referenceFrame = 0;             // 0 the end effector's, 1 the shoulder's
  std::vector<int> lees;              // 0 open, 1 holds a payload, 2 holds a base fixture
};

// The figures of an answer, the rates zero. Throws std::runtime_error
// saying what is wrong with an answer that is not the documented line.
ArmTelemetry parseTelemetry(const std::string& answer);

// Asks a vessel for its telemetry frame after frame.
class TelemetryReader {
 public:
  // The vessel's figures at simulation time `t`, nothing when it does not
  // answer. Rates are taken since the previous reading of the same vessel at
  // an earlier time; they stay as they were while time stands, and are zero
  // at a vessel's first reading.
  std::optional<ArmTelemetry> read(const HostVessel& vessel, double t);
  // As read, for a reader that must go on whatever a module answers (the
  // console's frames): an answer that is not the line gives nothing and is a
  // warning in the log, once per vessel.
  std::optional<ArmTelemetry> readOrWarn(const HostVessel& vessel, double t, Log& log);

 private:
  std::string vessel_;  // the name of the vessel read last
  double time_ = 0;     // of the previous reading, seconds
  std::optional<ArmTelemetry> previous_;
  std::set<std::string> warned_;  // the vessels whose answer was no line
};

}  // namespace host
