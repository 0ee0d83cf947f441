/*
 * Finds vessel modules by name and keeps them loaded for the life of the registry.
 * ModuleRegistry::get looks among the modules it has already loaded, then among those registered
 * in the process, then for a shared library under the root folder. Either way the result is a
 * ModuleLibrary, which calls the module's init function when made and its exit function when
 * destroyed. A failed lookup is not remembered, so asking again searches and logs again.
 */
#include "module_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

#include "log.h"
#include "resource_script.h"

namespace host {
namespace {

std::map<std::string, ModuleEntryPoints>& inProcessModules() {
  // Built on first use, so a registration made from another source file's static initialiser finds
  // the map ready.
  static std::map<std::string, ModuleEntryPoints> modules;
  return modules;
}

// The module's resource script and the files it names, as its build
// embedded them; no resources when it has none.
ModuleResources readModuleResources(const ModuleEntryPoints& entries) {
  int count = 0;
  // Both the function and the table it returns may be null; either way the resource script reader
  // gets an empty list.
  const ModuleResourceFile* embedded = entries.resourceFiles ? entries.resourceFiles(&count) : nullptr;
  std::vector<ResourceFile> files;
  for (int i = 0; embedded && i < count; ++i)
    files.push_back(
        {embedded[i].path, std::string(reinterpret_cast<const char*>(embedded[i].bytes), embedded[i].size)});
  return readResourceScript(files);
}

template <class F>
F symbol(void* handle, const char* name) {
  // A name the library does not export gives null, so optional entry points are tested before they
  // are called.
  return reinterpret_cast<F>(dlsym(handle, name));
}

}  // namespace

ModuleLibrary::ModuleLibrary(std::string name, void* handle, ModuleEntryPoints entries, ModuleResources resources)
    : name_(std::move(name)), handle_(handle), entries_(entries), resources_(std::move(resources)) {
  if (entries_.initModule) entries_.initModule(instance());
}

ModuleLibrary::~ModuleLibrary() {
  // The exit function's code lives in the library, so it has to run before dlclose. A module
  // registered in the process has a null handle and nothing to close.
  if (entries_.exitModule) entries_.exitModule(instance());
  if (handle_) dlclose(handle_);
}

void ModuleRegistry::registerInProcess(const std::string& name, const ModuleEntryPoints& entries) {
  // Registering a name again replaces its entry points, but a registry that has already loaded
  // that name goes on returning the loaded module.
  inProcessModules()[name] = entries;
}

ModuleLibrary* ModuleRegistry::get(const std::string& name, const std::string& className, Log& log) {
  auto found = loaded_.find(name);
  if (found != loaded_.end()) return found->second.get();

  auto registered = inProcessModules().find(name);
  if (registered != inProcessModules().end()) {
    const ModuleEntryPoints& entries = registered->second;
    return (loaded_[name] = std::make_unique<ModuleLibrary>(name, nullptr, entries, readModuleResources(entries)))
        .get();
  }

  const std::string path = root_ + "/Modules/lib" + name + ".so";
  std::error_code unreadable;  // a name too long for the file system, say
  if (!std::filesystem::exists(path, unreadable)) {
    log.write("Module " + name + " not found: " + path);
    return nullptr;
  }
  // RTLD_NOW makes a library with unresolved functions fail here rather than at some later call.
  // RTLD_LOCAL keeps modules apart, since they export the same names, such as ovcInit.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // Read once into a variable, because dlerror clears its message and a second call would return
    // null.
    const char* why = dlerror();
    log.write("Module " + name + " could not be loaded: " + (why ? why : "unknown reason"));
    return nullptr;
  }
  ModuleEntryPoints entries;
  entries.initModule = symbol<void (*)(HINSTANCE)>(handle, "InitModule");
  entries.exitModule = symbol<void (*)(HINSTANCE)>(handle, "ExitModule");
  entries.ovcInit = symbol<VESSEL* (*)(OBJHANDLE, int)>(handle, "ovcInit");
  entries.ovcExit = symbol<void (*)(VESSEL*)>(handle, "ovcExit");
  entries.resourceFiles = symbol<const ModuleResourceFile* (*)(int*)>(handle, "ModuleResourceFiles");
  if (!entries.ovcInit || !entries.ovcExit) {
    // A library that is there but is no vessel module is a broken install,
    // not a missing add-on: the operator hears of it, not just the log.
    log.warn("module " + name + " has no ovcInit/ovcExit: vessel class " + className + " goes on as a generic vessel");
    // InitModule has not been called yet, so the library can be closed without ExitModule.
    dlclose(handle);
    return nullptr;
  }
  ModuleResources resources;
  try {
    // Until a ModuleLibrary owns the handle, an exception from reading the resources has to close
    // it here.
    resources = readModuleResources(entries);
  } catch (...) {
    dlclose(handle);
    throw;
  }
  return (loaded_[name] = std::make_unique<ModuleLibrary>(name, handle, entries, std::move(resources))).get();
}

}  // namespace host
