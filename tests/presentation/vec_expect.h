#pragma once
// Component-wise comparison of vectors within a tolerance.

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

namespace kit_test {

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace kit_test
