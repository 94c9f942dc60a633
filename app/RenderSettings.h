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

// The switches as the first frame finds them: bilinear sampling and mipmaps, translucent
// water, and the rest off.
inline RenderSettings startingRenderSettings() {
  RenderSettings settings;
  settings.bilinearSampling = true;
  settings.mipmapMode = 1;
  settings.transparency = true;
  return settings;
}

}  // namespace hofwelt
