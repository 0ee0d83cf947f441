/*
 * Looks up a module's dialogs and bitmaps by id with a linear search. The first match wins, an
 * unknown id gives null, and the pointer refers into the resource's own vector.
 */
#include "dialog_resources.h"

#include <algorithm>

namespace host {
namespace {

template <class Resource>
const Resource* findById(const std::vector<Resource>& resources, int id) {
  const auto found = std::find_if(resources.begin(), resources.end(), [id](const Resource& r) { return r.id == id; });
  return found == resources.end() ? nullptr : &*found;
}

}  // namespace

const DialogTemplate* ModuleResources::dialog(int id) const { return findById(dialogs, id); }
const Bitmap* ModuleResources::bitmap(int id) const { return findById(bitmaps, id); }

}  // namespace host
