// A set of joint angles (degrees), one per joint, addressed by joint code.
//
// Each arm declares its angles in a fixed storage order that differs from the
// order of its joint codes; code never depends on the storage order, since
// every access goes through the code. The code-to-slot table is computed at
// compile time, so indexing costs one constant lookup.
#pragma once

#include <array>
#include <cassert>

namespace arm {

// Layout supplies `count` and `declarationOrder`: the joint codes in storage
// order, a permutation of 0 .. count-1.
template <class Layout>
class JointSet {
 public:
  static constexpr int count = Layout::count;

  constexpr JointSet() = default;

  // Angles listed by joint code, index 0 first, as the operator texts list them.
  constexpr explicit JointSet(const std::array<double, count>& byCode) {
    for (int joint = 0; joint < count; ++joint) (*this)[joint] = byCode[joint];
  }

  constexpr double& operator[](int joint) {
    assert(joint >= 0 && joint < count);
    return storage_[slotOf[joint]];
  }
  constexpr double operator[](int joint) const {
    assert(joint >= 0 && joint < count);
    return storage_[slotOf[joint]];
  }

 private:
  static constexpr std::array<int, count> invert(const std::array<int, count>& order) {
    std::array<int, count> slots{};
    for (int& slot : slots) slot = -1;
    for (int position = 0; position < count; ++position) slots[order[position]] = position;
    return slots;
  }
  static constexpr bool isPermutation(const std::array<int, count>& order) {
    std::array<bool, count> seen{};
    for (int joint : order) {
      if (joint < 0 || joint >= count || seen[joint]) return false;
      seen[joint] = true;
    }
    return true;
  }
  static_assert(isPermutation(Layout::declarationOrder), "each joint code must have exactly one slot");

  static constexpr std::array<int, count> slotOf = invert(Layout::declarationOrder);

  std::array<double, count> storage_{};
};

}  // namespace arm
