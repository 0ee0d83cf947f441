/*
 * Asks a vessel's module for its arm figures, parses the text answer strictly in order, and
 * derives joint rates from successive readings. The reader remembers one reading, so rates need
 * consecutive reads of the same vessel. A malformed answer throws from read, while readOrWarn
 * turns it into a warning and no figures.
 */
#include "arm_telemetry.h"

#include <stdexcept>

#include "host_queries.h"
#include "host_vessel.h"
#include "log.h"
#include "text_reader.h"
#include "vessel_query.h"

namespace host {
namespace {

// Reads the answer's numbers in order, saying which is missing or wrong.
class AnswerWords {
 public:
  explicit AnswerWords(const std::string& answer) : words_(splitWords(answer)) {}

  double number(const char* what) {
    double value = 0;
    if (next_ >= words_.size()) throw std::runtime_error(std::string("the telemetry answer lacks ") + what);
    if (!parseNumber(words_[next_], value))
      throw std::runtime_error(std::string("the telemetry answer's ") + what + " \"" + words_[next_] +
                               "\" is not a number");
    ++next_;
    return value;
  }

  // A count of what follows: a small whole number.
  size_t count(const char* what) {
    const double value = number(what);
    // The range is tested before the cast, since converting a negative or huge double to size_t is
    // undefined. A fraction such as 2.5 casts to 2, differs and is refused.
    if (value < 0 || value > kLargestCount || value != static_cast<size_t>(value))
      throw std::runtime_error(std::string("the telemetry answer's ") + what + " is not a count");
    return static_cast<size_t>(value);
  }

  std::vector<double> numbers(size_t count, const char* what) {
    std::vector<double> values;
    for (size_t i = 0; i < count; ++i) values.push_back(number(what));
    return values;
  }

  // Left-over words mean the counts and the contents disagree, so the figures already read may be
  // misassigned.
  void end() const {
    if (next_ != words_.size()) throw std::runtime_error("the telemetry answer has more numbers than it counts");
  }

 private:
  static constexpr double kLargestCount = 64;
  std::vector<std::string> words_;
  size_t next_ = 0;
};

}  // namespace

// The order of these calls is the answer's format. With a joint count of 2, the next two words are
// angles and the two after them targets.
ArmTelemetry parseTelemetry(const std::string& answer) {
  AnswerWords words(answer);
  ArmTelemetry figures;
  const size_t joints = words.count("joint count");
  figures.angles = words.numbers(joints, "joint angle");
  figures.targets = words.numbers(joints, "joint target");
  // The answer carries no rates; they stay 0 until read can compare two readings.
  figures.rates.assign(joints, 0);
  for (double& value : figures.eePosition) value = words.number("end-effector position");
  for (double& value : figures.eeAttitude) value = words.number("end-effector attitude");
  figures.referenceFrame = static_cast<int>(words.number("reference frame"));
  for (size_t lee = words.count("LEE count"); lee > 0; --lee)
    figures.lees.push_back(static_cast<int>(words.number("LEE state")));
  words.end();
  return figures;
}

std::optional<ArmTelemetry> TelemetryReader::read(const HostVessel& vessel, double t) {
  const std::optional<std::string> answer = askVessel(vessel, ARM_QUERY_TELEMETRY);
  if (!answer) return std::nullopt;
  ArmTelemetry figures = parseTelemetry(*answer);
  // A different vessel or joint count makes the old angles incomparable, so the rates stay 0.
  const bool sameArm = previous_ && vessel_ == vessel.name && previous_->angles.size() == figures.angles.size();
  // An angle going from 10 to 12 over 0.5 of time gives a rate of 4. When time has not advanced,
  // the last rates are kept, which also avoids dividing by zero.
  if (sameArm && t > time_) {
    for (size_t joint = 0; joint < figures.angles.size(); ++joint)
      figures.rates[joint] = (figures.angles[joint] - previous_->angles[joint]) / (t - time_);
  } else if (sameArm) {
    figures.rates = previous_->rates;
  }
  // Reached only after a good parse, so a missing or malformed answer leaves the remembered
  // reading intact.
  time_ = t;
  vessel_ = vessel.name;
  previous_ = figures;
  return figures;
}

std::optional<ArmTelemetry> TelemetryReader::readOrWarn(const HostVessel& vessel, double t, Log& log) {
  try {
    return read(vessel, t);
  } catch (const std::runtime_error& error) {
    // The insertion succeeds once per vessel name, so a module that keeps answering badly does not
    // flood the log.
    if (warned_.insert(vessel.name).second) log.warn(vessel.name + ": " + error.what() + "; its figures are not shown");
    return std::nullopt;
  }
}

}  // namespace host
