// Vectors and matrices compared component by component within a tolerance, for
// EXPECT_TRUE / ASSERT_TRUE; a failure names the components that differ.
#pragma once

#include <gtest/gtest.h>
#include <glm/glm.hpp>

namespace hofwelt::test {

testing::AssertionResult isNear(const glm::vec3& actual, const glm::vec3& expected,
                                float tolerance = 1e-5f);
testing::AssertionResult isNear(const glm::vec4& actual, const glm::vec4& expected,
                                float tolerance = 1e-5f);
testing::AssertionResult isNear(const glm::mat4& actual, const glm::mat4& expected,
                                float tolerance = 1e-5f);

}  // namespace hofwelt::test
