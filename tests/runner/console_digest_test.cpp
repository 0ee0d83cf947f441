// The demo's reading of armsim's console: the operator's cues marked apart
// from warnings and errors.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "text_files.h"

namespace {

using test_support::readFile;
using test_support::writeFile;

// Passes the text through the awk program by way of two files and returns what awk printed. A
// failed run is reported here, and the caller's comparison still follows.
std::string digest(const std::string& console) {
  // The process id keeps tests running at once in separate processes apart; calls within one
  // process share the folder and overwrite its files.
  const std::string dir = ::testing::TempDir() + "console_digest_" + std::to_string(getpid());
  writeFile(dir + "/console.txt", console);
  const std::string command =
      std::string("awk -f ") + CONSOLE_DIGEST + " " + dir + "/console.txt > " + dir + "/digest.txt";
  const int raw = std::system(command.c_str());
  // std::system gives a wait status, so the exit code counts only after a normal exit. EXPECT is
  // needed because ASSERT cannot return from a function with a result.
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
  return readFile(dir + "/digest.txt");
}

// armsim --quiet-status has collapsed the runs; the digest marks them.
TEST(ConsoleDigest, AlignmentFiguresAreACueOtherStatusLinesStatus) {
  // Labels start at column 19 whatever the stamp's length: "  t=41.84" takes 9 characters and 10
  // spaces of padding. A line with no stamp is only indented by two.
  EXPECT_EQ(digest("[t=41.78..41.82] Unable to grapple: Angle error: 157.999863 .. 158.399863 (3 updates)\n"
                   "[t=41.84] Unable to grapple: Rotation error: 12.500000\n"
                   "[t=50.00..50.02] IK error - pos error 0.5 .. 0.7 (2 updates)\n"
                   "[t=51.00] Cannot switch base: Cargo hangs on the new fixture\n"
                   "saved: end.scn\n"),
            "  t=41.78..41.82   cue     Unable to grapple: Angle error: 157.999863 .. 158.399863 (3 updates)\n"
            "  t=41.84          cue     Unable to grapple: Rotation error: 12.500000\n"
            "  t=50.00..50.02   status  IK error - pos error 0.5 .. 0.7 (2 updates)\n"
            "  t=51.00          status  Cannot switch base: Cargo hangs on the new fixture\n"
            "  saved: end.scn\n");
}

TEST(ConsoleDigest, WarningsAndErrorsKeepALineEachInTheirPlaceAndProgressIsDropped) {
  // Progress and errors both begin with "armsim: ", so "t = 1.50 s of 4.00 s" must be told apart
  // from "out.scn: cannot write".
  EXPECT_EQ(digest("[t=1.00] Unable to grapple: Angle error: 10.0\n"
                   "warning: demo.txt:7: the key goes nowhere\n"
                   "armsim: t = 1.50 s of 4.00 s\n"
                   "[t=1.02..1.04] Unable to grapple: Angle error: 9.0 .. 8.0 (2 updates)\n"
                   "armsim: out.scn: cannot write\n"),
            "  t=1.00           cue     Unable to grapple: Angle error: 10.0\n"
            "                   WARNING demo.txt:7: the key goes nowhere\n"
            "  t=1.02..1.04     cue     Unable to grapple: Angle error: 9.0 .. 8.0 (2 updates)\n"
            "                   ERROR   out.scn: cannot write\n");
}

}  // namespace
