// The status line's updates as armsim prints them: each one for a program,
// a digest for a person.
#include "status_printer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "log.h"

namespace {

using Update = std::pair<double, std::string>;
using Mode = runner::StatusPrinter::Mode;

// What the printer writes for the updates, the last run flushed.
std::string printed(Mode mode, const std::vector<Update>& updates) {
  char* text = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  {
    runner::StatusPrinter printer(out, mode);
    for (const auto& [time, line] : updates) printer.add(time, line);
    printer.flush();
  }
  std::fclose(out);
  std::string result(text, size);
  std::free(text);
  return result;
}

const std::vector<Update> kApproach = {{41.78, "Unable to grapple: Angle error: 157.999863"},
                                       {41.8, "Unable to grapple: Angle error: 158.199863"},
                                       {41.82, "Unable to grapple: Angle error: 158.399863"},
                                       {41.84, "Unable to grapple: Rotation error: 12.500000"},
                                       {50, "IK error - pos error 0.5 at 3 -1"},
                                       {50.02, "IK error - pos error 0.7 at 3 -2"},
                                       {51, "Cannot switch base: Cargo hangs on the new fixture"},
                                       {52, ""}};

TEST(StatusPrinter, EachUpdateAsItComesOrADigestOfRunsOfOneKind) {
  EXPECT_EQ(printed(Mode::EachUpdate, kApproach),
            "[t=41.78] Unable to grapple: Angle error: 157.999863\n"
            "[t=41.80] Unable to grapple: Angle error: 158.199863\n"
            "[t=41.82] Unable to grapple: Angle error: 158.399863\n"
            "[t=41.84] Unable to grapple: Rotation error: 12.500000\n"
            "[t=50.00] IK error - pos error 0.5 at 3 -1\n"
            "[t=50.02] IK error - pos error 0.7 at 3 -2\n"
            "[t=51.00] Cannot switch base: Cargo hangs on the new fixture\n"
            "[t=52.00] \n");
  // One figure shows as a range; several show the first and last texts whole;
  // a cleared line says so.
  EXPECT_EQ(printed(Mode::Digest, kApproach),
            "[t=41.78..41.82] Unable to grapple: Angle error: 157.999863 .. 158.399863 (3 updates)\n"
            "[t=41.84] Unable to grapple: Rotation error: 12.500000\n"
            "[t=50.00..50.02] IK error - pos error 0.5 at 3 -1 .. IK error - pos error 0.7 at 3 -2 (2 updates)\n"
            "[t=51.00] Cannot switch base: Cargo hangs on the new fixture\n"
            "[t=52.00] (the status line cleared)\n");
}

// A warning goes to standard error; the run of updates before it must be
// out first, or a terminal shows them in the wrong order.
TEST(StatusPrinter, ARunHeldBackGoesOutBeforeAWarning) {
  char* text = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  runner::StatusPrinter printer(out, Mode::Digest);
  host::Log log([] { return 0.0; });
  log.beforeShown([&] {
    printer.flush();
    std::fputs("(warning)\n", out);
  });
  printer.add(1, "Unable to grapple: Angle error: 10.0");
  printer.add(1.02, "Unable to grapple: Angle error: 9.0");
  log.warn("demo.txt:7: the key goes nowhere");
  printer.add(1.04, "Unable to grapple: Angle error: 8.0");
  printer.flush();
  std::fclose(out);
  EXPECT_EQ(std::string(text, size),
            "[t=1.00..1.02] Unable to grapple: Angle error: 10.0 .. 9.0 (2 updates)\n"
            "(warning)\n"
            "[t=1.04] Unable to grapple: Angle error: 8.0\n");
  std::free(text);
}

}  // namespace
