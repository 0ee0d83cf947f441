// The files a run writes (saved scenarios, pictures, HUD records, the log):
// a write that fails fails the run, naming the file and the reason, and
// leaves the old file whole and nothing else behind; awkward targets (links,
// long names, folders) get what their names promise.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "text_files.h"

namespace {

namespace fs = std::filesystem;

using test_support::readFile;
using test_support::writeFile;

constexpr rlim_t kNoLimit = RLIM_INFINITY;
// Between what the log holds once attached and what a saved station scenario
// or a HUD record holds.
constexpr rlim_t kSmallFiles = 600;  // bytes
constexpr mode_t kUmask = 022;

struct Result {
  int status;
  std::string output;  // standard output and error together
};

// The runner on the station scenario of the build's data root, run in a
// folder of its own by a child process whose files cannot grow past a
// limit: past it, a write fails (EFBIG) as it would on a full disk.
class FileWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(std::string(ARM_DATA_ROOT) + "/Scenarios/TavrikStation.scn"))
      GTEST_SKIP() << "the data root has not been assembled";
    dir = ::testing::TempDir() + "armsim_writes_" + std::to_string(getpid()) + "_" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
  }

  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }

  Result armsim(const std::vector<std::string>& extraArgs, rlim_t fileLimit = kNoLimit) {
    std::vector<std::string> args{ARMSIM_PATH, "run", "TavrikStation", "--root", ARM_DATA_ROOT, "--no-sound"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int output[2];
    if (pipe(output) != 0) return {-1, "no pipe"};
    const pid_t child = fork();
    if (child == 0) {
      dup2(output[1], STDOUT_FILENO);
      dup2(output[1], STDERR_FILENO);
      close(output[0]);
      close(output[1]);
      const rlimit limit{fileLimit, fileLimit};
      if (chdir(dir.c_str()) != 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
      std::signal(SIGXFSZ, SIG_IGN);
      umask(kUmask);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(output[1]);
    Result result{-1, ""};
    char buffer[4096];
    for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;) result.output.append(buffer, n);
    close(output[0]);
    int raw = 0;
    if (child > 0 && waitpid(child, &raw, 0) == child && WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
    return result;
  }

  void expectFolderHolds(std::vector<std::string> expected) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
  }

  mode_t permissions(const std::string& name) const {
    struct stat info {};
    stat((dir + "/" + name).c_str(), &info);
    return info.st_mode & 07777;
  }

  std::string dir;
};

TEST_F(FileWrites, AWriteThatFailsFailsTheRunAndLeavesTheOldFileAndNothingElse) {
  struct Case {
    const char* verb;  // of the script's action; nullptr: the run's own save (--save)
    std::string target;
  };
  const std::string script = "write.script";
  for (const Case& c : {Case{nullptr, "out.scn"}, Case{"save", "half.scn"}, Case{"picture", "scene.svg"},
                        Case{"picture", "scene.png"}, Case{"hud", "hud.svg"}, Case{"hud", "hud.txt"},
                        Case{"report", "scene.txt"}}) {
    SCOPED_TRACE(c.target);
    writeFile(dir + "/" + script, c.verb ? std::string("0.04 ") + c.verb + " " + c.target + "\n" : "");
    writeFile(dir + "/" + c.target, "the old file\n");
    std::vector<std::string> args{"--script", script};
    if (!c.verb) args.insert(args.end(), {"--save", c.target});
    const Result r = armsim(args, kSmallFiles);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(c.target + ": cannot write the file: File too large"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("saved"), std::string::npos) << r.output;
    EXPECT_EQ(readFile(dir + "/" + c.target), "the old file\n");
    expectFolderHolds({c.target, "armsim.log", script});
    // Written whole once the file may be as large as it needs.
    ASSERT_EQ(armsim(args).status, 0);
    EXPECT_GT(fs::file_size(dir + "/" + c.target), kSmallFiles);
    expectFolderHolds({c.target, "armsim.log", script});
    fs::remove(dir + "/" + c.target);
  }
}

// The log is written over the whole run: a line it cannot take fails the
// run once the run is done, and the rest of the run still happens.
TEST_F(FileWrites, ALogThatCannotBeWrittenFailsTheRunNamingItAndTheReason) {
  struct Case {
    std::vector<std::string> args;
    rlim_t fileLimit;
    std::string message;
    bool saved;
  };
  // A log line longer than the limit, which leaves room for the save.
  writeFile(dir + "/long.script", "0.04 type " + std::string(4 * kSmallFiles, 'x') + "\n");
  for (const Case& c : {Case{{"--log", "/dev/full", "--save", "out.scn"},
                             kNoLimit,
                             "/dev/full: cannot write the log: No space left on device",
                             false},
                        Case{{"--save", "out.scn"}, 100, "armsim.log: cannot write the log: File too large", false},
                        Case{{"--script", "long.script", "--save", "out.scn"},
                             3 * kSmallFiles,
                             "armsim.log: cannot write the log: File too large",
                             true}}) {
    SCOPED_TRACE(c.message);
    fs::remove(dir + "/out.scn");
    const Result r = armsim(c.args, c.fileLimit);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("log: armsim.log"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("saved: out.scn") != std::string::npos, c.saved) << r.output;
    EXPECT_EQ(fs::exists(dir + "/out.scn"), c.saved);
  }
  EXPECT_NE(readFile(dir + "/armsim.log").find("TavrikStation.scn loaded"), std::string::npos);
}

// Names that are links, long, or taken by an old temporary file or by a
// folder: what is saved is what the name promises, and nothing else changes.
TEST_F(FileWrites, AwkwardTargetsGetWhatTheirNamesPromise) {
  const std::string longName = std::string(248, 'n') + ".scn";
  struct Case {
    std::string what;
    std::string target;
    std::function<void()> plant;
    int status;
    std::function<void()> check;
    std::vector<std::string> files;  // in the folder afterwards, besides the log
  };
  const std::vector<Case> cases{
      {"a link planted at the old temporary name is left alone",
       "out.scn",
       [&] {
         writeFile(dir + "/victim", "not yours\n");
         fs::create_symlink("victim", dir + "/out.scn.tmp");
       },
       0,
       [&] {
         EXPECT_EQ(readFile(dir + "/victim"), "not yours\n");
         EXPECT_TRUE(fs::is_symlink(dir + "/out.scn.tmp"));
         EXPECT_NE(readFile(dir + "/out.scn").find("BEGIN_SHIPS"), std::string::npos);
       },
       {"out.scn", "out.scn.tmp", "victim"}},
      {"an old temporary file lends the save neither text nor permissions",
       "out.scn",
       [&] {
         writeFile(dir + "/out.scn.tmp", "left over\n");
         fs::permissions(dir + "/out.scn.tmp", fs::perms::all);
       },
       0,
       [&] {
         EXPECT_EQ(permissions("out.scn"), 0666 & ~kUmask);
         EXPECT_EQ(readFile(dir + "/out.scn.tmp"), "left over\n");
       },
       {"out.scn", "out.scn.tmp"}},
      {"a file that exists keeps its permissions",
       "out.scn",
       [&] {
         writeFile(dir + "/out.scn", "old\n");
         fs::permissions(dir + "/out.scn", static_cast<fs::perms>(0640));
       },
       0,
       [&] {
         EXPECT_EQ(permissions("out.scn"), 0640);
         EXPECT_NE(readFile(dir + "/out.scn").find("BEGIN_SHIPS"), std::string::npos);
       },
       {"out.scn"}},
      {"a link keeps pointing at the file it names, which gets the save",
       "link.scn",
       [&] {
         fs::create_directories(dir + "/real");
         writeFile(dir + "/real/out.scn", "old\n");
         fs::create_symlink("real/out.scn", dir + "/link.scn");
       },
       0,
       [&] {
         EXPECT_TRUE(fs::is_symlink(dir + "/link.scn"));
         EXPECT_NE(readFile(dir + "/real/out.scn").find("BEGIN_SHIPS"), std::string::npos);
         EXPECT_EQ(std::distance(fs::directory_iterator(dir + "/real"), fs::directory_iterator()), 1);
       },
       {"link.scn", "real"}},
      {"a name as long as a file name may be",
       longName,
       [] {},
       0,
       [&] { EXPECT_NE(readFile(dir + "/" + longName).find("BEGIN_SHIPS"), std::string::npos); },
       {longName}},
      {"a folder that is not there", "sub/", [] {}, 1, [] {}, {}},
      {"a folder that is there",
       "sub/",
       [&] { fs::create_directories(dir + "/sub"); },
       1,
       [&] { EXPECT_TRUE(fs::is_empty(dir + "/sub")); },
       {"sub"}},
      {"this folder", ".", [] {}, 1, [] {}, {}},
      {"a link to a folder",
       "link",
       [&] {
         fs::create_directories(dir + "/sub");
         fs::create_directory_symlink("sub", dir + "/link");
       },
       1,
       [&] { EXPECT_TRUE(fs::is_empty(dir + "/sub")); },
       {"link", "sub"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.plant();
    const Result r = armsim({"--save", c.target});
    EXPECT_EQ(r.status, c.status) << r.output;
    if (c.status != 0) {
      EXPECT_NE(r.output.find(c.target + ": cannot write the file: it names a folder"), std::string::npos) << r.output;
    }
    c.check();
    std::vector<std::string> files = c.files;
    files.push_back("armsim.log");
    expectFolderHolds(files);
  }
}

}  // namespace
