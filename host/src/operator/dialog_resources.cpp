/*
 * Looks up dialogs, bitmaps, strings and controls in a module's resources; a lookup that finds
 * nothing gives null, and the pointers lead into the containers themselves, so they last only
 * while those stay unchanged.
 */
#include "dialog_resources.h"

#include <algorithm>

#include "nearest_name.h"
#include "text_reader.h"

namespace host {
namespace {

template <class Resource>
const Resource* findById(const std::vector<Resource>& resources, int id) {
  const auto found = std::find_if(resources.begin(), resources.end(), [id](const Resource& r) { return r.id == id; });
  return found == resources.end() ? nullptr : &*found;
}

constexpr char kControlPrefix[] = "IDC_";

std::string withoutControlPrefix(const std::string& name) {
  // sizeof counts the terminating null, hence the 1 taken off: IDC_EP_PLUS becomes EP_PLUS.
  return startsWithIgnoreCase(name, kControlPrefix) ? name.substr(sizeof kControlPrefix - 1) : name;
}

}  // namespace

const DialogTemplate* ModuleResources::dialog(int id) const { return findById(dialogs, id); }
const Bitmap* ModuleResources::bitmap(int id) const { return findById(bitmaps, id); }

const std::string* ModuleResources::string(int id) const {
  const auto found = strings.find(id);
  return found == strings.end() ? nullptr : &found->second;
}

const DialogControl* DialogTemplate::controlNamed(const std::string& name) const {
  // EP_PLUS and IDC_EP_PLUS both find a control named IDC_EP_PLUS.
  const std::string prefixed = kControlPrefix + name;
  const auto found = std::find_if(controls.begin(), controls.end(), [&](const DialogControl& c) {
    return !c.name.empty() && (equalsIgnoreCase(c.name, name) || equalsIgnoreCase(c.name, prefixed));
  });
  return found == controls.end() ? nullptr : &*found;
}

// The prefix is dropped on both sides, so its letters do not raise the number of slips nearestName
// allows. The result lacks it too, and is empty when no name is near enough.
std::string DialogTemplate::nearestControlName(const std::string& name) const {
  std::vector<std::string> symbols;
  for (const DialogControl& control : controls)
    if (!control.name.empty()) symbols.push_back(withoutControlPrefix(control.name));
  return nearestName(withoutControlPrefix(name), symbols);
}

}  // namespace host
