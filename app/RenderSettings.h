// The debug switches toggled by the function keys and read by the renderer.
#pragma once

namespace hofwelt {

struct RenderSettings {
  bool printFrameRate = false;
  bool wireframe = false;
  bool bilinearSampling = false;
  int mipmapMode = 0;  // -1 off, 0 nearest, 1 bilinear
  bool frustumCulling = false;
  bool transparency = false;
};

}  // namespace hofwelt
