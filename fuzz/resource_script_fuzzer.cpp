// Resource scripts: the fuzz input stands in for the station arm's resource
// script, which the host reads as it loads the module, beside the other
// files the module embeds (the dialog's ids and bitmap). When the script
// reads, the arm opens its dialog from it and the dialog's picture is drawn.
#include <vector>

#include "dialog_picture.h"
#include "fuzz_root.h"
#include "fuzzed_arm.h"
#include "linked_module.h"

namespace {

// The module's own files, the script replaced by each input in turn.
std::vector<ModuleResourceFile>& fuzzedFiles() {
  static std::vector<ModuleResourceFile> files = [] {
    int count = 0;
    const ModuleResourceFile* embedded = ModuleResourceFiles(&count);
    return std::vector<ModuleResourceFile>(embedded, embedded + count);
  }();
  return files;
}

const ModuleResourceFile* fuzzedResourceFiles(int* count) {
  *count = static_cast<int>(fuzzedFiles().size());
  return fuzzedFiles().data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::FuzzRoot& root = fuzz::root();
  fuzzedFiles()[0].bytes = data;
  fuzzedFiles()[0].size = size;
  host::ModuleEntryPoints entries = test_support::linkedModuleEntries();
  entries.resourceFiles = &fuzzedResourceFiles;
  host::ModuleRegistry::registerInProcess("TavrikD", entries);
  host::Simulation sim(root.options());
  try {
    sim.loadScenario(root.writeFile("Scenarios/ArmOnly.scn", fuzz::ARM_ONLY_SCENARIO));
  } catch (const host::InputError&) {
    return 0;
  }
  dynamic_cast<FuzzedArm*>(sim.findVessel("Arm")->callbacks)->openControlDialog();
  for (const auto& dialog : sim.ops().dialogs) host::dialogPicture(*dialog).svg();
  sim.step(0.1);
  return 0;
}
