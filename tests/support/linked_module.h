// The entry points of the vessel module linked into a test binary, so the
// host can run it in-process without loading a library.
#pragma once

#include "dialog_resource.h"
#include "OrbiterAPI.h"
#include "module_library.h"


namespace test_support {

inline host::ModuleEntryPoints linkedModuleEntries() {
  host::ModuleEntryPoints entries;
  entries.initModule = &InitModule;
  entries.exitModule = &ExitModule;
  entries.ovcInit = &ovcInit;
  entries.ovcExit = &ovcExit;
  entries.dialogResource = &ModuleDialogResource;
  entries.bitmapResource = &ModuleBitmapResource;
  return entries;
}

}  // namespace test_support
