// The models and images scene assembly reads (the sky box names its own faces), named
// once for the objects that read them and for reading them ahead.
#pragma once

namespace hofwelt::files {

inline constexpr const char* kCowBodyModel = "Objects/cow_body.obj";
inline constexpr const char* kCowTailModel = "Objects/cow_tail.obj";
inline constexpr const char* kSunModel = "Objects/sun.obj";

inline constexpr const char* kCowBodyImage = "Textures/cow_body.jpg";
inline constexpr const char* kCowTailImage = "Textures/cow_tail.jpg";
inline constexpr const char* kHeightmapImage = "Textures/heightmap.png";
inline constexpr const char* kTerrainSurfaceImage = "Textures/terrain_surface.jpg";
inline constexpr const char* kWaterImage = "Textures/wasser.png";
inline constexpr const char* kSunImage = "Textures/white_sun.jpg";
inline constexpr const char* kChromaticDistortionImage = "Textures/chromatic_distortion.jpg";

}  // namespace hofwelt::files
