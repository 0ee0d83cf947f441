// A host with one small in-process module for the operator services: its
// vessel records the keys it receives and draws a fixed HUD, and its
// resource script's dialog template 7 has three push buttons, named
// IDC_PLUS_X, IDC_MINUS_X and IDC_GO, and a group box. Dialog procedures
// record the messages they get.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host_fixture.h"
#include "host_queries.h"
#include "module_library.h"
#include "operator_actions.h"
#include "DrawAPI.h"
#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "text_files.h"

namespace ops_test {

constexpr int kDialogId = 7;
constexpr int kPlusX = 101, kMinusX = 102, kGo = 103, kGroupBox = 65535;

inline const char kScript[] =
    "#define IDC_PLUS_X 101\n"
    "#define IDC_MINUS_X 102\n"
    "#define IDC_GO 103\n"
    "7 DIALOG 0, 0, 100, 80\n"
    "CAPTION \"Test Controls\"\n"
    "FONT 8, \"Ms Shell Dlg\"\n"
    "BEGIN\n"
    "  PUSHBUTTON \"+X\", IDC_PLUS_X, 10, 10, 30, 20\n"
    "  PUSHBUTTON \"-X\", IDC_MINUS_X, 50, 10, 30, 20\n"
    "  GROUPBOX \"Moves\", 65535, 5, 5, 90, 40\n"
    "  PUSHBUTTON \"Go\", IDC_GO, 10, 50, 30, 20\n"
    "END\n";

inline const ModuleResourceFile* resourceFiles(int* count) {
  static const ModuleResourceFile script{"ops_test.rc", reinterpret_cast<const unsigned char*>(kScript),
                                         sizeof kScript - 1};
  *count = 1;
  return &script;
}

struct Message {
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  double simTime;
};

struct Recorded {
  std::vector<Message> messages;
  HINSTANCE module = nullptr;
  UINT closeOn = 0;  // the procedure closes its dialog on this message (0: never)
};

inline Recorded& recorded() {
  static Recorded r;
  return r;
}

// Starts timer 1 at 50 ms on opening and stops it on destruction, as the
// arm dialogs do.
inline INT_PTR CALLBACK recordingProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  recorded().messages.push_back({message, wparam, lparam, oapiGetSimTime()});
  if (message == WM_INITDIALOG) SetTimer(dialog, 1, 50, nullptr);
  if (message == WM_DESTROY) KillTimer(dialog, 1);
  if (message == recorded().closeOn) oapiCloseDialog(dialog);
  return 0;
}

inline int count(UINT message) {
  int n = 0;
  for (const Message& m : recorded().messages) n += m.message == message;
  return n;
}

struct Key {
  DWORD code;
  bool down;
  bool heldInState;
  size_t logLines;  // the host log's length when the key arrived
};

class RecordingVessel final : public VESSEL3 {
 public:
  using VESSEL3::VESSEL3;
  int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override {
    keys.push_back(
        {key, down, KEYDOWN(kstate, static_cast<int>(key)) != 0, host::Simulation::current().log().lines().size()});
    return 1;
  }
  // Text, a line with the default pen, then a red pen 3 wide for one line.
  bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp) override {
    paints.push_back(*hps);
    skp->Text(hps->W / 3, hps->H / 10, "SR \"a\" < b", 10);
    skp->Line(1, 2, 3, 4);
    oapi::Pen* pen = oapiCreatePen(1, 3, 0x0000FF);
    oapi::Pen* previous = skp->SetPen(pen);
    skp->Line(hps->CX + 5, hps->CY - 6, hps->CX + 5, hps->CY + 6);
    skp->SetPen(previous);
    oapiReleasePen(pen);
    return true;
  }
  // Answers every question with `answer`, when it is set, and records the
  // question and its parameter.
  int clbkGeneric(int msgid, int prm, void* context) override {
    if (answer.empty()) return 0;
    questions.push_back({msgid, prm});
    HostQueryAnswer& reply = *static_cast<HostQueryAnswer*>(context);
    std::snprintf(reply.text, reply.size, "%s", answer.c_str());
    reply.length = answer.size();
    return 1;
  }
  // As an arm opens the dialog its scenario asks for, in a frame's step.
  void clbkPostStep(double, double, double) override {
    if (opensDialogInPostStep) oapiOpenDialogEx(recorded().module, kDialogId, recordingProc, 0, nullptr);
  }
  std::vector<Key> keys;
  bool opensDialogInPostStep = false;
  std::vector<HUDPAINTSPEC> paints;  // one per HUD draw
  std::string answer;
  std::vector<std::pair<int, int>> questions;
};

using test_support::readFile;
using test_support::writeFile;

inline host::ModuleEntryPoints moduleEntries() {
  host::ModuleEntryPoints entries;
  entries.initModule = [](HINSTANCE module) { recorded().module = module; };
  entries.ovcInit = [](OBJHANDLE vessel, int model) -> VESSEL* { return new RecordingVessel(vessel, model); };
  entries.ovcExit = [](VESSEL* vessel) { delete static_cast<RecordingVessel*>(vessel); };
  entries.resourceFiles = &resourceFiles;
  return entries;
}

// Two vessels of the recording class, Arm (the focus) and Other, and a
// module-less Plate with a one-triangle mesh, its front towards -z.
class OpsFixture : public test_support::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    recorded() = Recorded{};
    host::ModuleRegistry::registerInProcess("OpsTestModule", moduleEntries());
    options.root = dir + "/root";
    writeFile(options.root + "/Config/Vessels/OpsTest.cfg", "ClassName = OpsTest\nModule = OpsTestModule\n");
    writeFile(options.root + "/Config/Vessels/Plate.cfg", "ClassName = Plate\nMeshName = Plate\n");
    writeFile(options.root + "/Meshes/Plate.msh",
              "MSHX1\nGROUPS 1\nMATERIAL 1\nGEOM 3 1\n0 0 0\n2 0 0\n0 2 0\n0 2 1\n"
              "MATERIALS 1\nred\nMATERIAL red\n1 0 0 1\n1 0 0 1\n0 0 0 1\n0 0 0 1\nTEXTURES 0\n");
    loadScenarioText("BEGIN_SHIPS\nArm:OpsTest\nEND\nOther:OpsTest\nEND\nPlate:Plate\nEND\nEND_SHIPS\n");
  }

  HWND openDialog(void* context = nullptr, DWORD flags = DLG_CAPTIONCLOSE) {
    return oapiOpenDialogEx(recorded().module, kDialogId, recordingProc, flags, context);
  }

  RecordingVessel& arm() { return *object<RecordingVessel>("Arm"); }

  // Parses one script line (at line 1 of "test.script") and applies it.
  void act(const std::string& line) {
    const host::Script script = host::parseScript("test.script", {line});
    for (const host::ScriptAction& action : script.actions) host::applyAction(sim(), script.file, action);
  }

  bool logHas(const std::string& text) {
    for (const std::string& line : test_support::logTexts(sim().log()))
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace ops_test
