/*
 * Turns the dialogs of vessel modules into text tables. The classes are either the one asked for
 * or those found in the config folder, and one Simulation loads the module of each. A table then
 * pairs each control with the module string that has the control's id. Problems with a class asked
 * for by name throw, while a full listing passes over classes that have nothing to show; a module
 * that fails to load ends both.
 */
#include "control_listing.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "aligned_table.h"
#include "simulation.h"

namespace runner {
namespace {

namespace fs = std::filesystem;

// Strict where moduleClasses is lenient: a missing config or an empty module throws here, since
// the operator named this class.
host::VesselConfig classConfig(const std::string& root, const std::string& className) {
  const std::optional<host::VesselConfig> config = host::loadVesselConfig(root, className);
  if (!config)
    throw host::InputError(className, "no such vessel class: no " + className + ".cfg in " + root +
                                          "/Config/Vessels or " + root +
                                          "/Config (`armsim controls` lists every class with a dialog)");
  if (config->module.empty()) throw host::InputError(config->path, "vessel class " + className + " has no module");
  return *config;
}

// The classes of the root's Config/Vessels folder that name a module, by
// file name.
std::vector<host::VesselConfig> moduleClasses(const std::string& root) {
  std::vector<fs::path> files;
  std::error_code unreadable;  // no folder: no classes
  for (const auto& entry : fs::directory_iterator(root + "/Config/Vessels", unreadable))
    if (entry.path().extension() == ".cfg") files.push_back(entry.path());
  // Directory iteration has no specified order, so sorting keeps the listing the same from run to
  // run.
  std::sort(files.begin(), files.end());
  std::vector<host::VesselConfig> classes;
  for (const fs::path& file : files) {
    std::optional<host::VesselConfig> config = host::loadVesselConfig(root, file.stem().string());
    // A config that does not load or names no module is skipped, so one such file does not end the
    // whole listing.
    if (config && !config->module.empty()) classes.push_back(std::move(*config));
  }
  return classes;
}

// The module, loaded as a scenario's vessel of the class would load it.
const host::ModuleLibrary& loadModule(host::Simulation& sim, const host::VesselConfig& config) {
  const host::ModuleLibrary* module = sim.modules().get(config.module, config.className, sim.log());
  // The reason is taken from the log's last line, so nothing may log between the failed get and
  // this throw.
  if (!module) throw host::InputError(config.path, sim.log().lines().back().text);
  return *module;
}

// Static labels and group boxes share the id a resource script gives every
// control it leaves unnamed; no script can press one, so none is listed.
constexpr int kUnnamedControlId = 0xFFFF;

std::string dialogTable(const host::VesselConfig& config, const host::ModuleResources& resources,
                        const host::DialogTemplate& dialog) {
  std::vector<std::vector<std::string>> rows{{"id", "name", "text", "what it does"}};
  for (const host::DialogControl& control : dialog.controls) {
    if (control.id == kUnnamedControlId) continue;
    // The string table is looked up by the control's own id; a control without a string keeps its
    // row with an empty last cell.
    const std::string* does = resources.string(control.id);
    rows.push_back({std::to_string(control.id), control.name, control.text, does ? *does : ""});
  }
  return config.className + " (module " + config.module + "), dialog " + std::to_string(dialog.id) + " \"" +
         dialog.title + "\":\n" + alignedTable(rows, "  ");
}

}  // namespace

std::string controlListing(const std::string& root, const std::string& className) {
  host::SimulationOptions options;
  options.root = root;
  options.logPath = "";  // a listing writes no log
  options.soundService = false;
  host::Simulation sim(options);
  const std::vector<host::VesselConfig> classes =
      className.empty() ? moduleClasses(root) : std::vector<host::VesselConfig>{classConfig(root, className)};
  std::string listing;
  for (const host::VesselConfig& config : classes) {
    const host::ModuleResources& resources = loadModule(sim, config).resources();
    // Only a class asked for by name fails for want of dialogs; in a full listing the loop below
    // simply adds nothing.
    if (resources.dialogs.empty() && !className.empty())
      throw host::InputError(config.path, "the module " + config.module + " of class " + className + " has no dialog");
    for (const host::DialogTemplate& dialog : resources.dialogs)
      listing += (listing.empty() ? "" : "\n") + dialogTable(config, resources, dialog);
  }
  // Reached only in a full listing, because a named class has by now thrown or added a table.
  if (listing.empty()) listing = "No module of a vessel class in " + root + "/Config/Vessels has a dialog.\n";
  return listing;
}

}  // namespace runner
