// The host log: each line stamped with the simulation time it was written
// at, as the simulator's own log writes it.
#include "log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "text_files.h"

namespace {

using test_support::readFile;

TEST(LogLine, TheTimeLeadsZeroPaddedToSixDigitsWithThreeDecimals) {
  struct Case {
    double time;
    const char* expected;
  };
  for (const Case& c : {Case{0, "000000.000: text"}, Case{12.34, "000012.340: text"},
                        Case{0.0126, "000000.013: text"}, Case{999999.999, "999999.999: text"},
                        // A longer run widens the field rather than losing digits.
                        Case{1234567.25, "1234567.250: text"}, Case{1e22, "10000000000000000000000.000: text"}})
    EXPECT_EQ(host::formatLogLine({c.time, "text"}), c.expected) << c.time;
}

class LogFile : public ::testing::Test {
 protected:
  void TearDown() override { std::remove(path.c_str()); }

  std::string path = ::testing::TempDir() + "log_test_" + std::to_string(getpid()) + ".log";
  double now = 0;
  host::Log log{[this] { return now; }};
};

TEST_F(LogFile, EachLineKeepsTheTimeItWasWrittenAt) {
  log.open(path, "the run");
  now = 12.34;
  log.write("a line");
  now = 100.5;
  log.warn("a warning");
  log.close();
  EXPECT_EQ(readFile(path), "000000.000: the run\n000012.340: a line\n000100.500: a warning\n");
  EXPECT_EQ(log.lines()[1].time, 12.34);
  EXPECT_EQ(log.lines()[1].text, "a line");
}

// A run attaches its file once its inputs have loaded: the lines logged
// until then keep their own times.
TEST_F(LogFile, AFileAttachedLaterTakesTheEarlierLinesWithTheirTimes) {
  log.open("", "the run");
  now = 2;
  log.write("before");
  now = 7;
  log.attachFile(path);
  log.write("after");
  log.close();
  EXPECT_EQ(readFile(path), "000000.000: the run\n000002.000: before\n000007.000: after\n");
}

}  // namespace
