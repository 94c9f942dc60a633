// The physics world's clock over plain values.
#include "world/FixedStep.h"

namespace hofwelt {

float takeFixedStep(float& collected, float fixedStep, float deltaSeconds) {
  collected += deltaSeconds;
  if (fixedStep > collected) return 0.0f;
  collected -= fixedStep;
  return fixedStep;
}

}  // namespace hofwelt
