// The physics world's clock: frame times are collected, and the world advances by at most
// one fixed step a frame, so that a long frame moves it no further than a short one.
#pragma once

namespace hofwelt {

// Adds a frame's `deltaSeconds` to `collected` and returns the world time the frame
// advances: one `fixedStep` when that much has been collected, else nothing.
float takeFixedStep(float& collected, float fixedStep, float deltaSeconds);

}  // namespace hofwelt
