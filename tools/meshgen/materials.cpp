/*
 * Builds the shared material list afresh on each call, as plain values the caller owns.
 */
#include "materials.h"

namespace meshgen {

// Position is the contract: GOLD is 3, so it must stay the third entry, and inserting one before
// it would recolour groups using later numbers.
std::vector<Material> standardMaterials() {
  const Colour black{0, 0, 0, 1};
  // Listed in MaterialId order.
  return {
      {"white", {0.9, 0.9, 0.88, 1}, {0.6, 0.6, 0.6, 1}, {0.4, 0.4, 0.4, 1}, 20, black},
      {"dark", {0.22, 0.22, 0.24, 1}, {0.15, 0.15, 0.16, 1}, {0.3, 0.3, 0.3, 1}, 10, black},
      {"gold", {0.85, 0.65, 0.2, 1}, {0.5, 0.38, 0.12, 1}, {0.9, 0.8, 0.5, 1}, 40, black},
      {"grey", {0.6, 0.6, 0.62, 1}, {0.4, 0.4, 0.42, 1}, {0.2, 0.2, 0.2, 1}, 5, black},
      {"lens", {0.05, 0.05, 0.1, 1}, {0.02, 0.02, 0.05, 1}, {1, 1, 1, 1}, 80, black},
      {"lamp", {1, 1, 0.9, 1}, {0.5, 0.5, 0.45, 1}, {0, 0, 0, 1}, 0, {0.9, 0.9, 0.8, 1}},
  };
}

}  // namespace meshgen
