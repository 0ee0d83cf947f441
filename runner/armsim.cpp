// armsim: runs a scenario on the host, driven by a script of operator
// actions, and prints the status line whenever it changes; lists the
// controls of the modules' dialogs.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "clearance_watch.h"
#include "control_listing.h"
#include "data_root.h"
#include "operator_actions.h"
#include "output_file.h"
#include "scenario_loading.h"
#include "script.h"
#include "script_reference.h"
#include "simulation.h"
#include "status_printer.h"
#include "telemetry_csv.h"
#include "text_reader.h"
#ifdef ARMSIM_CONSOLE
#include "serve_command.h"
#endif

namespace {

// For exceptions other than host::InputError that end a command.
constexpr int kRunFailed = 1;
constexpr int kUsageError = 2;  // also for a malformed input file
// Replaces 0 only at the very end of a run, so the output files are already written.
constexpr int kWarnedUnderStrict = 3;
// Frame times are sums of steps; an action due within this is due.
constexpr double kTimeTolerance = 1e-9;  // seconds

// The parser writes straight into these fields, so an initial value here is the option's default.
// The negative ones mark an option that was not given.
struct RunOptions {
  std::string scenario;
  std::string root = runner::defaultDataRoot().string();
  std::string script;
  double until = -1;  // seconds; negative: one frame after the script's last action
  double dt = 0.02;   // seconds
  std::string save;
  std::string telemetry;
  std::string log = "armsim.log";
  bool noSound = false;
  bool noVisuals = false;
  bool strict = false;
  bool quietStatus = false;
  double clearance = -1;  // metres; negative: clearance is not watched
};

// A number of seconds: finite, and positive or at least zero.
CLI::Validator seconds(bool zeroAllowed) {
  // A validator accepts by returning an empty string; other text is the error shown. With
  // zeroAllowed false, as for --dt, 0 is refused; with it true, as for --until, 0 passes.
  return CLI::Validator(
      [zeroAllowed](std::string& text) -> std::string {
        double value = 0;
        if (host::parseNumber(text, value) && (value > 0 || (zeroAllowed && value == 0))) return {};
        return text + " is not a " + (zeroAllowed ? "finite time of at least 0" : "positive finite time");
      },
      zeroAllowed ? "SECONDS>=0" : "SECONDS>0");
}

// A distance in metres: finite, at least zero.
CLI::Validator metres() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double value = 0;
        // Zero is a real threshold, so it passes, and run() then watches with 0.
        if (host::parseNumber(text, value) && value >= 0) return {};
        return text + " is not a finite distance of at least 0 metres";
      },
      "METRES>=0");
}

// Both commands find the data root by the same rule.
void addRootOption(CLI::App& command, std::string& root, const std::string& contents) {
  // capture_default_str copies the present value into the help text, so root must hold its default
  // before this call.
  command
      .add_option("--root", root,
                  "Data root: " + contents + " (default: ../" ARMSIM_INSTALLED_DATA_ROOT
                  " from the folder armsim is in, where that exists, else ../root there)")
      ->capture_default_str();
}

void addDtOption(CLI::App& command, double& dt) {
  command.add_option("--dt", dt, "Frame length in seconds")->capture_default_str()->check(seconds(false));
}

void addNoVisualsFlag(CLI::App& command, bool& noVisuals) {
  command.add_flag("--no-visuals", noVisuals,
                   "Run as the simulator without a graphics client (its server mode): no vessel is drawn, so point "
                   "lists that animations carry never move; pictures are still drawn (default: every vessel is "
                   "drawn after each frame)");
}

void addRunOptions(CLI::App& run, RunOptions& options) {
  run.add_option("SCENARIO", options.scenario, "Scenario file, or a name in ROOT/Scenarios (with or without .scn)")
      ->required();
  addRootOption(run, options.root, "Config, Meshes, Modules, Scenarios");
  run.add_option("--script", options.script, "Script of operator actions (default: none)");
  // Only values typed by the user are checked, so the default of -1 stays in place as "not given"
  // and a typed -1 is refused. The default is explained in words because the help would otherwise
  // show -1.
  run.add_option("--until", options.until,
                 "Run until this simulation time in seconds (default: one frame after the script's last action; "
                 "one frame without a script)")
      ->check(seconds(true));
  addDtOption(run, options.dt);
  run.add_option("--save", options.save, "Save the scenario to this file when the run ends (default: no save)");
  run.add_option("--telemetry", options.telemetry,
                 "Write the focus arm's joint angles, targets and rates, end-effector pose and LEE states at every "
                 "frame to this CSV file when the run ends, with --clearance the nearest pair's distance too "
                 "(default: no file)");
  run.add_option("--log", options.log, "The host log")->capture_default_str();
  run.add_flag("--no-sound", options.noSound, "Run without the sound service (default: with it)");
  addNoVisualsFlag(run, options.noVisuals);
  run.add_flag("--quiet-status", options.quietStatus,
               "Print a run of status-line updates of one kind as one line: first and last figures, and a count "
               "(default: so when standard output is a terminal, else every update)");
  run.add_flag("--strict", options.strict,
               "Any warning fails the run with exit status 3, once it has run and saved (default: warnings are "
               "shown and the run succeeds)");
  // As with --until, the check keeps a typed value from being negative, so a negative number in
  // run() can only mean that the option is absent.
  run.add_option("--clearance", options.clearance,
                 "Watch how close the arms come to the scene and to themselves: a warning whenever a pair of parts "
                 "comes nearer than this many metres (a contact always), a line when it is clear again, and the "
                 "closest approach at the end (default: not watched)")
      ->check(metres());
  run.footer(runner::scriptReference());
}

#ifdef ARMSIM_CONSOLE
void addServeOptions(CLI::App& serve, runner::ServeOptions& options) {
  serve.add_option("SCENARIO", options.scenario, "Scenario file, or a name in ROOT/Scenarios (with or without .scn)")
      ->required();
  addRootOption(serve, options.root, "Config, Meshes, Modules, Scenarios, Console (the page)");
  serve.add_option("--port", options.port, "TCP port of the page and its WebSocket (0: any free port)")
      ->capture_default_str()
      ->check(CLI::Range(0, 65535));
  serve.add_option("--bind", options.bind, "Address to listen on (0.0.0.0: every network)")->capture_default_str();
  serve.add_option("--allow-host", options.allowedHosts,
                   "A name the page may be reached by besides localhost and IP addresses (repeatable)");
  // Kept in a pointer because --no-token below names it as the option it cannot be combined with.
  // Giving both is a parse error, which main() turns into kUsageError.
  CLI::Option* tokenFile =
      serve.add_option("--token-file", options.tokenFile,
                       "File whose first line is the access token the page's address carries (default: a random one "
                       "made at start)");
  serve.add_flag("--no-token", options.noToken,
                 "Ask for no access token: every local user and program (and, with --bind, everyone who can reach "
                 "the port) may fly the arm")
      ->excludes(tokenFile);
  serve.add_option("--max-clients", options.maxClients,
                   "Connections open at once (page files and WebSockets); past it the oldest idle one is closed")
      ->capture_default_str()
      ->check(CLI::Range(1, 65535));
  addDtOption(serve, options.dt);
  serve.add_option("--record", options.record,
                   "Write the operator's inputs as a script to this file at the end (default: not written)");
  serve.add_option("--web", options.web, "Folder of the page's files (default: ROOT/Console)");
  serve.add_option("--log", options.log, "The host log")->capture_default_str();
  serve.add_flag("--no-sound", options.noSound, "Run without the sound service (default: with it)");
  addNoVisualsFlag(serve, options.noVisuals);
}
#endif

// Shared by both builds; each adds its own ending, saying whether the command is built in.
constexpr const char* kServeSummary =
    "Run a scenario in real time for the operator console: a web page at http://BIND:PORT/";

#ifndef ARMSIM_CONSOLE
// The command stays known, so that asking for it says how to get it rather
// than that no command was given.
CLI::App* addUnbuiltServeCommand(CLI::App& app) {
  CLI::App* serve = app.add_subcommand(
      "serve", std::string(kServeSummary) + " (not built in: configure with the preset `console`)");
  // None of serve's options are declared in this build. Without this, "serve NAME --port 80" would
  // fail on unknown arguments before refuseUnbuiltServe() could give its explanation.
  serve->allow_extras();
  return serve;
}

int refuseUnbuiltServe() {
  std::fprintf(stderr, "armsim: this armsim was built without the console (configure with the preset `console`)\n");
  return kUsageError;
}
#endif

struct ControlsOptions {
  std::string className;  // empty: every class whose module has a dialog
  std::string root = runner::defaultDataRoot().string();
};

// CLASS is not required: left out, className stays empty, which asks controlListing for all
// classes.
void addControlsOptions(CLI::App& controls, ControlsOptions& options) {
  controls.add_option("CLASS", options.className,
                      "Vessel class (default: every class of ROOT/Config/Vessels whose module has a dialog)");
  addRootOption(controls, options.root, "Config, Modules");
}

double defaultUntil(const host::Script& script, double dt) {
  return script.actions.empty() ? dt : script.actions.back().time + dt;
}

// Shows how far a run has come, once a second, when it takes longer than
// a second of real time.
class Progress {
 public:
  void show(double time, double until) {
    const auto now = std::chrono::steady_clock::now();
    // Too soon since the last line: say nothing. Since last_ starts at construction, a run shorter
    // than a second prints no progress at all.
    if (now - last_ < std::chrono::seconds(1)) return;
    last_ = now;
    // Goes to standard error, so that a program reading the status lines from standard output does
    // not meet it.
    std::fprintf(stderr, "armsim: t = %.2f s of %.2f s\n", time, until);
  }

 private:
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// What looks at every frame's end, if asked for.
struct FrameWatchers {
  // Both pointers are null when the option is absent. The objects belong to run() and must outlive
  // the frames.
  host::ClearanceWatch* clearance;
  runner::TelemetryCsv* telemetry;
};

// Returns how many of the script's actions ran.
size_t runFrames(host::Simulation& sim, const host::Script& script, double until, double dt,
                 runner::StatusPrinter& status, const FrameWatchers& watchers) {
  Progress progress;
  size_t next = 0;
  // Without the tolerance, a sum of steps that falls a rounding error short of `until` would cost
  // one more frame.
  while (sim.simTime() < until - kTimeTolerance) {
    const double frameStart = sim.simTime();
    // Applies the actions due by the start of this frame, several at once if need be, and stops at
    // the first later one. With dt 0.02 and a clock starting at 0, an action at 0.03 s waits for
    // the frame that starts at 0.04. `next` only moves forward, so no action runs twice.
    for (; next < script.actions.size() && script.actions[next].time <= frameStart + kTimeTolerance; ++next)
      host::applyAction(sim, script.file, script.actions[next]);
    sim.step(dt);
    // A dt far smaller than the clock's precision adds nothing to it, and the loop would then
    // never reach `until`.
    if (sim.simTime() <= frameStart) throw std::runtime_error("the step is too short to advance the clock");
    // Checked before the telemetry takes its row, because the telemetry holds the same watch and
    // reports the nearest distance from it.
    if (watchers.clearance) watchers.clearance->check(sim);
    if (watchers.telemetry) watchers.telemetry->addFrame(sim);
    // Printed with the time at the end of the frame, after the actions and the step have had their
    // effect.
    if (sim.statusLine().takeChange()) status.add(sim.simTime(), sim.statusLine().text());
    progress.show(sim.simTime(), until);
  }
  // The printer may still hold back the last updates in digest mode; they must come out before the
  // run's closing lines.
  status.flush();
  return next;
}

// Actions the run ended before are the script's or the command line's
// mistake: the run stands, and says so.
void warnOfActionsNotRun(host::Simulation& sim, const host::Script& script, size_t ran, double until) {
  // `ran` doubles as the index of the first action left over. For actions at 1, 5 and 8 s and
  // --until 4, ran is 1, first is the action at 5 s and left is 2.
  if (ran == script.actions.size()) return;
  const host::ScriptAction& first = script.actions[ran];
  const size_t left = script.actions.size() - ran;
  char text[160];
  std::snprintf(text, sizeof text, "%zu script %s from t=%g s on not run: the run ended at --until %g s", left,
                left == 1 ? "action" : "actions", first.time, until);
  // The file name is joined outside the fixed buffer, so a long path cannot cut the message short.
  // As a warning it also counts under --strict.
  sim.log().warn(script.file + ":" + std::to_string(first.line) + ": " + text);
}

// Every input is read and checked before any file is written: a malformed
// script or scenario leaves no log and no saved scenario behind.
int run(const RunOptions& options) {
  const std::string scenario = runner::findScenario(options.scenario, options.root);
  const host::Script script = options.script.empty() ? host::Script{} : host::readScript(options.script);
  // An explicit --until 0 counts as given; only the negative default falls back to the script.
  const double until = options.until >= 0 ? options.until : defaultUntil(script, options.dt);

  // A person at a terminal reads a digest; a program reading the output
  // gets every update, as it always has, unless it asks for the digest.
  // Made before the simulation, whose log flushes it before each warning or note.
  const bool digest = options.quietStatus || isatty(STDOUT_FILENO);
  runner::StatusPrinter status(stdout, digest ? runner::StatusPrinter::Mode::Digest
                                              : runner::StatusPrinter::Mode::EachUpdate);

  host::SimulationOptions simulation;
  simulation.root = options.root;
  simulation.soundService = !options.noSound;
  simulation.visuals = !options.noVisuals;
  // A failure here or in the name check below throws to main() before attachFile, so that no log
  // is begun.
  const std::unique_ptr<host::Simulation> loaded = runner::loadSimulation(scenario, simulation);
  host::Simulation& sim = *loaded;
  host::checkFocusNames(sim, script);
  std::optional<host::ClearanceWatch> watch;
  // Declared before the telemetry, which keeps a pointer to it, and so destroyed after it.
  if (options.clearance >= 0) watch.emplace(options.clearance);
  std::optional<runner::TelemetryCsv> telemetry;
  if (!options.telemetry.empty()) telemetry.emplace(sim, scenario, watch ? &*watch : nullptr);
  // The first output file of the run. It has to stay below every check of the input.
  sim.log().attachFile(options.log);

  // The callback holds a reference to `status`. That works because `status` is declared ahead of
  // the simulation and so outlives its log.
  sim.log().beforeShown([&status] { status.flush(); });
  const FrameWatchers watchers{watch ? &*watch : nullptr, telemetry ? &*telemetry : nullptr};
  // The frames run while the arguments are being evaluated; the warning follows with the number of
  // actions done.
  warnOfActionsNotRun(sim, script, runFrames(sim, script, until, options.dt, status, watchers), until);
  if (watch) {
    sim.log().write(watch->closestText());
    std::printf("%s\n", watch->closestText().c_str());
  }
  // Reached only if no frame threw: a failed run saves neither scenario nor telemetry.
  if (!options.save.empty()) {
    sim.saveScenario(options.save);
    std::printf("saved: %s\n", options.save.c_str());
  }
  if (telemetry) {
    // The rows were gathered in memory during the run, so the file is written in one go.
    host::writeOutputFile(options.telemetry, telemetry->text());
    std::printf("telemetry: %s\n", options.telemetry.c_str());
  }
  sim.log().close();
  std::printf("log: %s\n", options.log.c_str());
  // Tested last, so that warnings from the frames, from actions not run and from saving are all
  // counted, and the files exist even when the status is 3.
  if (options.strict && sim.log().warnings() > 0) {
    std::fprintf(stderr, "armsim: %d warning%s under --strict\n", sim.log().warnings(),
                 sim.log().warnings() == 1 ? "" : "s");
    return kWarnedUnderStrict;
  }
  return 0;
}

}  // namespace

// Parses first, then runs the one command chosen. The option structs live here because the parser
// keeps references to their fields and fills them during parse().
int main(int argc, char** argv) {
  CLI::App app{"Runs vessel-module scenarios on the host."};
  app.set_version_flag("--version", std::string("armsim ") + ARMSIM_VERSION);
  // Exactly one command must be given; none is a parse error.
  app.require_subcommand(1);
  RunOptions options;
  addRunOptions(*app.add_subcommand("run", "Run a scenario, optionally driven by a script"), options);
  ControlsOptions controlsOptions;
  CLI::App* controlsCommand =
      app.add_subcommand("controls", "List the controls of a vessel class's dialogs: id, name, text, what it does");
  addControlsOptions(*controlsCommand, controlsOptions);
#ifdef ARMSIM_CONSOLE
  runner::ServeOptions serveOptions;
  // Set before addServeOptions, whose --root option captures this value for the help text.
  serveOptions.root = runner::defaultDataRoot().string();
  CLI::App* serveCommand = app.add_subcommand("serve", std::string(kServeSummary) + " (built in)");
  addServeOptions(*serveCommand, serveOptions);
#else
  CLI::App* serveCommand = addUnbuiltServeCommand(app);
#endif
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 reports --help and --version by throwing too. exit() prints the text and returns 0 for
    // those; its various error codes all become kUsageError.
    return app.exit(error) == 0 ? 0 : kUsageError;
  }
  try {
#ifdef ARMSIM_CONSOLE
    if (serveCommand->parsed()) return runner::serve(serveOptions);
#else
    if (serveCommand->parsed()) return refuseUnbuiltServe();
#endif
    if (controlsCommand->parsed()) {
      // The listing is returned as one string and printed as it is, with no simulation loaded by
      // this function.
      std::fputs(runner::controlListing(controlsOptions.root, controlsOptions.className).c_str(), stdout);
      return 0;
    }
    return run(options);
  } catch (const host::InputError& error) {
    // Malformed input ends with the same status as a bad command line, so a caller can tell it
    // from a run that failed.
    std::fprintf(stderr, "armsim: %s\n", error.what());
    return kUsageError;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "armsim: %s\n", error.what());
    return kRunFailed;
  }
}
