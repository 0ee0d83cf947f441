// The subsystem framework: a vessel hands its life-cycle events and its
// scenario persistence to self-contained parts of itself, the subsystems.
//
// The vessel owns one director; the director owns the subsystems. The order
// in which they were added is the order of every fan-out, of the blocks
// written to the scenario and of the name lookup (the first of a name wins).
//
// Each subsystem keeps its scenario lines in a block of its own:
//   @SUBSYSTEM LEE1
//   ...the subsystem's lines...
//   @ENDSUBSYSTEM<tab><tab>;LEE1
//
// Times are in seconds, dates are modified Julian dates.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "OrbiterAPI.h"
#include "scenario_key_match.h"
#include "writable_copy.h"

namespace arm {

// One machine word, an integer or a pointer, as the spare operations take it.
using SubsystemWord = std::intptr_t;

// The operations a director calls on a subsystem. The declaration order is the
// virtual-table order; keep it. The Spare operations are extension points:
// nothing calls or overrides them yet.
class ISubsystem {
 public:
  ISubsystem() = default;
  ISubsystem(const ISubsystem&) = delete;
  ISubsystem& operator=(const ISubsystem&) = delete;

  // Once, after the scenario has been read.
  virtual void OnPostCreation() = 0;
  virtual bool SpareQueryA(SubsystemWord word) = 0;
  virtual bool SpareQueryB(SubsystemWord word) = 0;
  virtual SubsystemWord SpareLookup() = 0;
  // The step operations take the host's step: its start time, its length and its date.
  virtual void PreStep(double simt, double simdt, double mjd) = 0;
  // Last of the post-step work, after AfterSubSteps.
  virtual void PostStep(double simt, double simdt, double mjd) = 0;
  virtual void AfterSubSteps(double simt, double simdt, double mjd) = 0;
  virtual void SpareStep(double simt, double simdt, double mjd) = 0;
  // True when the line was taken. Offered every vessel line the vessel does
  // not know, and every line of the own block when WantsWholeLines().
  virtual bool ParseWholeLine(const char* line) = 0;
  // Writes the subsystem's lines inside its block.
  virtual void SaveState(FILEHANDLE scn) = 0;
  virtual void SpareActionA() = 0;
  // The name shown in the log and written in the block lines.
  virtual std::string GetDisplayName() const = 0;
  // The name the block header is matched against (case-sensitive).
  virtual const std::string& GetName() const = 0;
  virtual bool SpareQueryC(SubsystemWord word) = 0;
  virtual ~ISubsystem() = default;
  virtual void SpareActionB(SubsystemWord word) = 0;
  // One line of the own block: the keyword and the rest of the line from the
  // blank after it (blank included), or a null value when the keyword ends
  // the line. True when the line was taken.
  virtual bool ParseKeyValue(const char* keyword, const char* value) = 0;
  // The three phases of one sub-step: its start time, its length (at most
  // 0.04 s) and the step's date.
  virtual void SubStepFirst(double t, double dt, double mjd) = 0;
  virtual void SubStepSecond(double t, double dt, double mjd) = 0;
  virtual void SubStepThird(double t, double dt, double mjd) = 0;
  virtual double SpareValue() = 0;
  virtual void SpareActionC() = 0;
  // Reads the own block, the header already consumed; true when its end line
  // was found, false when the vessel's lines ran out first.
  virtual bool LoadState(FILEHANDLE scn) = 0;
  virtual void SpareActionD() = 0;
  // True: the block's lines go whole to ParseWholeLine instead of ParseKeyValue.
  virtual bool WantsWholeLines() const = 0;
};

// The text of the scenario blocks.
namespace subsystem_block {

constexpr std::string_view HEADER_KEYWORD = "@SUBSYSTEM";
constexpr std::string_view END_KEYWORD = "@ENDSUBSYSTEM";

inline bool isHeader(std::string_view line) { return startsWithIgnoreCase(line, HEADER_KEYWORD); }
inline bool isEnd(std::string_view line) { return startsWithIgnoreCase(line, END_KEYWORD); }

// The name in a header line: from after the keyword and one separator up to
// the first blank; a double quote is dropped and lets blanks through until the
// next one. Kept whole at any length, so that every saved name reads back.
inline std::string nameInHeader(std::string_view header) {
  const size_t nameStart = HEADER_KEYWORD.size() + 1;
  std::string name;
  if (header.size() <= nameStart) return name;
  bool quoted = false;
  for (const char c : header.substr(nameStart)) {
    if (c == '"') quoted = !quoted;
    else if (c == ' ' && !quoted) break;
    else name += c;
  }
  return name;
}

// A name with blanks is quoted; unquoted it would read back cut at its first blank.
inline std::string headerLine(const std::string& name) {
  const bool hasBlank = name.find(' ') != std::string::npos;
  return std::string(HEADER_KEYWORD) + " " + (hasBlank ? '"' + name + '"' : name);
}

inline std::string endLine(const std::string& name) { return std::string(END_KEYWORD) + "\t\t;" + name; }

// Drops lines up to and including the block's end line, or to the end of the vessel's lines.
inline void skipRest(FILEHANDLE scn) {
  char* line = nullptr;
  while (oapiReadScenario_nextline(scn, line))
    if (isEnd(line)) return;
}

// A block line split at its first blank; the keyword is kept whole at any length.
struct KeyValue {
  std::string keyword;
  const char* value;  // into the line, from the blank on; null when the keyword ends the line
};

inline KeyValue splitKeyValue(const char* line) {
  const char* blank = std::strchr(line, ' ');
  if (!blank) return {line, nullptr};
  return {std::string(line, blank), blank};
}

}  // namespace subsystem_block

template <class T>
class SubsystemDirector;

// A subsystem of a vessel of class T with do-nothing defaults and the block
// reader. It reaches its vessel through director->GetOwner() and never keeps
// the vessel itself.
template <class T>
class Subsystem : public ISubsystem {
 public:
  Subsystem(SubsystemDirector<T>* owningDirector, std::string subsystemName)
      : director(owningDirector), name(std::move(subsystemName)) {}

  void OnPostCreation() override {}
  bool SpareQueryA(SubsystemWord) override { return false; }
  bool SpareQueryB(SubsystemWord) override { return false; }
  SubsystemWord SpareLookup() override { return 0; }
  void PreStep(double, double, double) override {}
  void PostStep(double, double, double) override {}
  void AfterSubSteps(double, double, double) override {}
  void SpareStep(double, double, double) override {}
  bool ParseWholeLine(const char*) override { return false; }
  void SaveState(FILEHANDLE) override {}
  void SpareActionA() override {}
  std::string GetDisplayName() const override { return GetName(); }
  const std::string& GetName() const override { return name; }
  bool SpareQueryC(SubsystemWord) override { return false; }
  void SpareActionB(SubsystemWord) override {}
  bool ParseKeyValue(const char*, const char*) override { return false; }
  void SubStepFirst(double, double, double) override {}
  void SubStepSecond(double, double, double) override {}
  void SubStepThird(double, double, double) override {}
  double SpareValue() override { return 0.0; }
  void SpareActionC() override {}
  // Lines the subsystem does not take are dropped.
  bool LoadState(FILEHANDLE scn) override {
    char* line = nullptr;
    while (oapiReadScenario_nextline(scn, line)) {
      if (subsystem_block::isEnd(line)) return true;
      if (WantsWholeLines()) {
        ParseWholeLine(line);
      } else {
        const subsystem_block::KeyValue split = subsystem_block::splitKeyValue(line);
        ParseKeyValue(split.keyword.c_str(), split.value);
      }
    }
    return false;
  }
  void SpareActionD() override {}
  bool WantsWholeLines() const override { return false; }

 protected:
  SubsystemDirector<T>* const director;  // owns this subsystem
  const std::string name;                // names the subsystem's scenario block
};

// Owns the subsystems of one vessel of class T, fans the vessel's events out
// to them in list order and reads and writes their scenario blocks.
template <class T>
class SubsystemDirector {
 public:
  // Sub-steps of the post-step are at most this long (s).
  static constexpr double SUB_STEP_LENGTH = 0.04;
  // A bound on the sub-steps of one step, so that an absurd step length
  // cannot stall the vessel: 40 000 s, far beyond any step the host makes.
  static constexpr long MAX_SUB_STEPS = 1000000;

  explicit SubsystemDirector(T* owningVessel) : owner(owningVessel) {}
  SubsystemDirector(const SubsystemDirector&) = delete;
  SubsystemDirector& operator=(const SubsystemDirector&) = delete;

  virtual T* GetOwner() const { return owner; }
  // Deletes the subsystems in list order.
  virtual ~SubsystemDirector() {
    for (auto& subsystem : subsystems) subsystem.reset();
  }

  // Takes ownership and logs the addition; false, and nothing added, for a null subsystem.
  bool AddSubsystem(std::unique_ptr<Subsystem<T>> subsystem) {
    if (!subsystem) return false;
    oapiWriteLog(arm::WritableCopy("Added subsystem " + subsystem->GetDisplayName() + "."));
    subsystems.push_back(std::move(subsystem));
    return true;
  }

  bool HasSubsystem(const std::string& wanted) const { return FindSubsystem(wanted) != nullptr; }

  // The first subsystem whose name equals `wanted` exactly, or null.
  Subsystem<T>* FindSubsystem(const std::string& wanted) const {
    for (const auto& subsystem : subsystems)
      if (subsystem->GetName() == wanted) return subsystem.get();
    return nullptr;
  }

  void PostCreation() {
    for (const auto& subsystem : subsystems) subsystem->OnPostCreation();
  }

  bool PreStep(double simt, double simdt, double mjd) {
    for (const auto& subsystem : subsystems) subsystem->PreStep(simt, simdt, mjd);
    return true;
  }

  // The step in sub-steps of at most SUB_STEP_LENGTH, each in three phases
  // across all subsystems; then AfterSubSteps and PostStep with the whole step.
  bool PostStep(double simt, double simdt, double mjd) {
    runSubSteps(simt, simdt, mjd);
    for (const auto& subsystem : subsystems) subsystem->AfterSubSteps(simt, simdt, mjd);
    for (const auto& subsystem : subsystems) subsystem->PostStep(simt, simdt, mjd);
    return true;
  }

  // A "@SUBSYSTEM" line makes the named subsystem read its block (or the
  // block is skipped) and still returns false, so that the caller hands the
  // line on to the host. Other lines: true when a subsystem takes them whole.
  bool ParseLine(FILEHANDLE scn, const char* line) {
    if (subsystem_block::isHeader(line)) {
      readBlock(scn, line);
      return false;
    }
    for (const auto& subsystem : subsystems)
      if (subsystem->ParseWholeLine(line)) return true;
    return false;
  }

  // One block per subsystem, in list order; each block line is logged too.
  bool SaveState(FILEHANDLE scn) {
    for (const auto& subsystem : subsystems) {
      const std::string shownName = subsystem->GetDisplayName();
      writeBlockLine(scn, subsystem_block::headerLine(shownName));
      subsystem->SaveState(scn);
      writeBlockLine(scn, subsystem_block::endLine(shownName));
    }
    return true;
  }

 private:
  // Sub-step start times count from simt in whole sub-steps rather than
  // accumulate, so every pass moves on however large simt is; a non-finite
  // step runs no pass.
  void runSubSteps(double simt, double simdt, double mjd) {
    const double end = simt + simdt;
    if (!std::isfinite(end)) return;
    for (long pass = 0; pass < MAX_SUB_STEPS; ++pass) {
      const double t = simt + static_cast<double>(pass) * SUB_STEP_LENGTH;
      if (!(end > t)) return;
      const double dt = std::min(end - t, SUB_STEP_LENGTH);
      for (const auto& subsystem : subsystems) subsystem->SubStepFirst(t, dt, mjd);
      for (const auto& subsystem : subsystems) subsystem->SubStepSecond(t, dt, mjd);
      for (const auto& subsystem : subsystems) subsystem->SubStepThird(t, dt, mjd);
    }
  }

  void readBlock(FILEHANDLE scn, const char* header) {
    oapiWriteLog(arm::WritableCopy(header));
    if (Subsystem<T>* subsystem = FindSubsystem(subsystem_block::nameInHeader(header))) {
      subsystem->LoadState(scn);
    } else {
      oapiWriteLog(arm::WritableCopy("Skip block"));
      subsystem_block::skipRest(scn);
    }
  }

  static void writeBlockLine(FILEHANDLE scn, const std::string& line) {
    oapiWriteLog(arm::WritableCopy(line));
    oapiWriteLine(scn, arm::WritableCopy(line));
  }

  T* const owner;  // not owned: the vessel owns this director
  std::vector<std::unique_ptr<Subsystem<T>>> subsystems;
};

}  // namespace arm
