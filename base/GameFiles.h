// Every file the game reads from its working directory, named once: the objects that
// read a file name it from here, assembly reads every model, image and sound of the table
// ahead on worker threads, and the data generator writes each under the name given here.
#pragma once

#include <array>

#include "base/Mipmaps.h"

namespace hofwelt::files {

struct Image {
  const char* path;
  Mipmaps mipmaps;
};

struct ShaderSources {
  const char* vertex;
  const char* fragment;
};

inline constexpr const char* kCowBodyModel = "Objects/cow_body.obj";
inline constexpr const char* kCowTailModel = "Objects/cow_tail.obj";
inline constexpr const char* kSunModel = "Objects/sun.obj";

inline constexpr Image kCowBodyImage{"Textures/cow_body.jpg", Mipmaps::Build};
inline constexpr Image kCowTailImage{"Textures/cow_tail.jpg", Mipmaps::Build};
inline constexpr Image kTerrainSurfaceImage{"Textures/terrain_surface.jpg", Mipmaps::Build};
inline constexpr Image kSunImage{"Textures/white_sun.jpg", Mipmaps::Build};
inline constexpr Image kWaterImage{"Textures/wasser.png", Mipmaps::Build};
inline constexpr Image kChromaticDistortionImage{"Textures/chromatic_distortion.jpg",
                                                 Mipmaps::Build};
// Read for its heights, never drawn.
inline constexpr Image kHeightmapImage{"Textures/heightmap.png", Mipmaps::Skip};
// The image of sky face k. The names do not follow the directions. The sky's sampler never
// reads a mipmap, so none is built.
inline constexpr std::array<Image, 6> kSkyFaceImages = {{{"Skybox/bottom.jpg", Mipmaps::Skip},
                                                         {"Skybox/right.jpg", Mipmaps::Skip},
                                                         {"Skybox/front.jpg", Mipmaps::Skip},
                                                         {"Skybox/left.jpg", Mipmaps::Skip},
                                                         {"Skybox/top.jpg", Mipmaps::Skip},
                                                         {"Skybox/back.jpg", Mipmaps::Skip}}};

// The glyphs of the words on the picture, white with their coverage in alpha, and where
// each lies in the atlas; either missing or broken, the game plays on without words.
inline constexpr Image kGlyphAtlasImage{"Fonts/glyphs.png", Mipmaps::Build};
inline constexpr const char* kGlyphMetrics = "Fonts/glyphs.txt";

// The sounds, Ogg Vorbis, mono, 44100 Hz. The hiss and the meadow are loops; a sound
// that is missing or broken stays silent and the game goes on.
inline constexpr const char* kHoseSound = "Sounds/hose.ogg";
inline constexpr const char* kMooSound = "Sounds/moo.ogg";
inline constexpr const char* kHappyMooSound = "Sounds/moo_happy.ogg";
inline constexpr const char* kStepSound = "Sounds/step.ogg";
inline constexpr const char* kMeadowSound = "Sounds/meadow.ogg";

inline constexpr ShaderSources kMaskShader{"mask_shader.vert", "mask_shader.frag"};
inline constexpr ShaderSources kSimpleShader{"simple_shader.vert", "simple_shader.frag"};
inline constexpr ShaderSources kDebugShader{"debug_shader.vert", "debug_shader.frag"};
inline constexpr ShaderSources kLensFlareShader{"lensFlare.vert", "lensFlare.frag"};
inline constexpr ShaderSources kFlareLightShader{"lensFlare.vert", "lensFlareLight.frag"};
inline constexpr ShaderSources kSkyboxShader{"skybox_shader.vert", "skybox_shader.frag"};
inline constexpr ShaderSources kParticleShader{"particleShader.vert", "particleShader.frag"};
inline constexpr ShaderSources kShadowShader{"shadow.vert", "shadow.frag"};
inline constexpr ShaderSources kTextShader{"text.vert", "text.frag"};
// Every program the game builds, which the tests compile and link for each platform
// (tests/shaders/reference_compiler.sh fails when a program above is left out).
inline constexpr std::array<ShaderSources, 9> kShaderPrograms = {
    kMaskShader,   kSimpleShader,   kDebugShader,  kLensFlareShader, kFlareLightShader,
    kSkyboxShader, kParticleShader, kShadowShader, kTextShader};

// What assembly reads ahead. The models take longest, so they start first and the images
// pass them meanwhile; a scene test fails when an object reads a model or image left out.
inline constexpr std::array<const char*, 3> kModels = {kCowBodyModel, kCowTailModel, kSunModel};
inline constexpr std::array<Image, 14> kImages = {
    kSkyFaceImages[0],         kSkyFaceImages[1], kSkyFaceImages[2],
    kSkyFaceImages[3],         kSkyFaceImages[4], kSkyFaceImages[5],
    kHeightmapImage,           kCowBodyImage,     kCowTailImage,
    kTerrainSurfaceImage,      kSunImage,         kWaterImage,
    kChromaticDistortionImage, kGlyphAtlasImage};
// Every sound the game plays.
inline constexpr std::array<const char*, 5> kSounds = {kHoseSound, kMooSound, kHappyMooSound,
                                                       kStepSound, kMeadowSound};

}  // namespace hofwelt::files
