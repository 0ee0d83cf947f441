// `armsim controls`: the operator's reference to a module's dialogs, read
// from the module's resource script as the host reads it when a scenario
// loads the module.
#pragma once

#include <string>

namespace runner {

// For the vessel class CLASS_NAME, or for every class of ROOT/Config/Vessels
// whose module has a dialog when it is empty: each dialog's controls with
// their ids, names, texts and what they do (the module's string table), as
// one table per dialog. Throws host::InputError for a class without a
// config or a module, or whose module cannot be loaded or has no dialog.
std::string controlListing(const std::string& root, const std::string& className);

}  // namespace runner
