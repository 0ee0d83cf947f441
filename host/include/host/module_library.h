// Vessel modules: libraries loaded by name from the root's Modules folder,
// or registered in-process (tests link a module's code directly).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "OrbiterAPI.h"
#include "VesselAPI.h"
#include "dialog_resources.h"
#include "module_resources.h"

struct HostModule {};  // HINSTANCE points at the library's record

namespace host {

struct ModuleEntryPoints {
  void (*initModule)(HINSTANCE) = nullptr;
  void (*exitModule)(HINSTANCE) = nullptr;
  VESSEL* (*ovcInit)(OBJHANDLE, int) = nullptr;
  void (*ovcExit)(VESSEL*) = nullptr;
  const ModuleResourceFile* (*resourceFiles)(int*) = nullptr;
};

class ModuleLibrary : public HostModule {
 public:
  ModuleLibrary(std::string name, void* handle, ModuleEntryPoints entries, ModuleResources resources);
  ~ModuleLibrary();  // ExitModule, then the library is unloaded
  const std::string& name() const { return name_; }
  const ModuleEntryPoints& entries() const { return entries_; }
  // The dialogs and bitmaps of the module's resource script.
  const ModuleResources& resources() const { return resources_; }
  HINSTANCE instance() { return this; }

 private:
  std::string name_;
  void* handle_;  // dlopen handle, or null for an in-process module
  ModuleEntryPoints entries_;
  ModuleResources resources_;
};

class ModuleRegistry {
 public:
  explicit ModuleRegistry(std::string root) : root_(std::move(root)) {}
  // The module NAME that vessel class CLASS names, loaded (and InitModule
  // called) on first use; null when it cannot be found or lacks its entry
  // points (the reason is logged; a library without its entry points is
  // also a warning on standard error naming the class). Its resource script
  // is read as it loads: a fault in it throws InputError naming the script
  // and the line, and the module is not loaded.
  ModuleLibrary* get(const std::string& name, const std::string& className, class Log& log);
  // Unloads every module (ExitModule); vessels must be gone.
  void clear() { loaded_.clear(); }

  // Modules a program provides itself, found before the Modules folder.
  static void registerInProcess(const std::string& name, const ModuleEntryPoints& entries);

 private:
  std::string root_;
  std::map<std::string, std::unique_ptr<ModuleLibrary>> loaded_;
};

}  // namespace host
