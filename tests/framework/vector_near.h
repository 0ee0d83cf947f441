// Component-wise comparison of host vectors, for EXPECT_TRUE.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "OrbiterAPI.h"

// Stops at the first component that is off, so the message names that one even if later ones
// differ too. A difference equal to the tolerance passes; with a tolerance of 0, finite components
// must be equal.
inline ::testing::AssertionResult vectorNear(const VECTOR3& actual, const VECTOR3& expected, double tolerance) {
  for (int i = 0; i < 3; ++i) {
    // Written so that a NaN component fails.
    if (!(std::fabs(actual.data[i] - expected.data[i]) <= tolerance)) {
      return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                           << ") differs from (" << expected.x << ", " << expected.y << ", "
                                           << expected.z << ") by more than " << tolerance << " in component "
                                           << i;
    }
  }
  return ::testing::AssertionSuccess();
}
