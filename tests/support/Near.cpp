/*
 * Compares GLM values as flat arrays of floats. Each isNear overload passes its data and its
 * component count to componentsNear, which goes through them all before it answers, so one failure
 * lists every difference.
 */
#include "tests/support/Near.h"

#include <cmath>

#include <glm/gtc/type_ptr.hpp>

namespace hofwelt::test {
namespace {

// The components in GLM's memory order: x, y, z, w; a matrix column by column.
testing::AssertionResult componentsNear(const float* actual, const float* expected, int count,
                                        float tolerance) {
  bool near = true;
  testing::Message differences;
  for (int index = 0; index < count; ++index) {
    // A difference equal to the tolerance passes. NaN compares false and so is reported as
    // differing, even when both sides are NaN.
    if (std::fabs(actual[index] - expected[index]) <= tolerance) continue;
    near = false;
    // The index is the place in memory: [13] of a matrix is column 3, row 1.
    differences << " [" << index << "] " << actual[index] << " vs " << expected[index];
  }
  if (near) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "beyond " << tolerance << ":" << differences;
}

}  // namespace

testing::AssertionResult isNear(const glm::vec3& actual, const glm::vec3& expected,
                                float tolerance) {
  return componentsNear(glm::value_ptr(actual), glm::value_ptr(expected), 3, tolerance);
}

testing::AssertionResult isNear(const glm::vec4& actual, const glm::vec4& expected,
                                float tolerance) {
  return componentsNear(glm::value_ptr(actual), glm::value_ptr(expected), 4, tolerance);
}

testing::AssertionResult isNear(const glm::mat4& actual, const glm::mat4& expected,
                                float tolerance) {
  return componentsNear(glm::value_ptr(actual), glm::value_ptr(expected), 16, tolerance);
}

}  // namespace hofwelt::test
