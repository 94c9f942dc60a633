// Micro benchmarks of the game's hot spots: the particle step and spawn, the terrain
// build, the water jet's surface test on the cow, and the alpha-mask uploads on the real
// driver. Run from data/, where the game's files are.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "app/Globals.h"
#include "base/GameFiles.h"
#include "bench/BenchWindow.h"
#include "render/AlphaMask.h"
#include "render/ImageFile.h"
#include "render/MeshGeometry.h"
#include "render/ModelFile.h"
#include "render/ParticleSimulation.h"
#include "render/Shader.h"
#include "world/PhysicsWorld.h"
#include "world/Terrain.h"
#include "world/TerrainGeometry.h"

namespace hofwelt::bench {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kBurst = 160;
const glm::vec3 kEye(1.0f, 1.0f, 1.0f);

scene::RandomSource seededRandom(unsigned seed) {
  return [generator = std::minstd_rand(seed)]() mutable {
    return static_cast<int>(generator() % 32768);
  };
}

// Every record alive and spread out along sprays in many directions; their life is long
// enough that none dies while a benchmark runs, so every step moves all 10000.
std::unique_ptr<scene::ParticleStore> fullStore() {
  auto store = std::make_unique<scene::ParticleStore>();
  const scene::RandomSource random = seededRandom(7);
  for (int index = 0; index < scene::maxParticles; ++index) {
    const float yaw = 0.001f * static_cast<float>(index);
    scene::spawnParticle((*store)[index], kEye, glm::vec3(std::sin(yaw), -0.3f, std::cos(yaw)),
                         random);
    (*store)[index].life = 1e9f;
  }
  std::vector<float> positionSizeData;
  std::vector<std::uint8_t> colorData;
  for (int step = 0; step < 60; ++step) {
    scene::stepParticles(*store, kFrameSeconds, kEye, positionSizeData, colorData);
  }
  return store;
}

void BM_ParticleSimulateAndSort(benchmark::State& state) {
  const auto store = fullStore();
  std::vector<float> positionSizeData;
  std::vector<std::uint8_t> colorData;
  int alive = 0;
  for (auto _ : state) {
    alive = scene::stepParticles(*store, kFrameSeconds, kEye, positionSizeData, colorData);
  }
  state.counters["alive"] = alive;
}
BENCHMARK(BM_ParticleSimulateAndSort)->Unit(benchmark::kMicrosecond);

// A spraying frame's burst of 160 into a store with no free record, the worst case.
void BM_ParticleSpawnIntoFullStore(benchmark::State& state) {
  const auto store = fullStore();
  const scene::RandomSource random = seededRandom(3);
  int lastUsedParticle = 0;
  for (auto _ : state) {
    scene::spawnParticles(*store, lastUsedParticle, kBurst, kEye, glm::vec3(0, 0, -1), random);
  }
}
BENCHMARK(BM_ParticleSpawnIntoFullStore)->Unit(benchmark::kMicrosecond);

void BM_TerrainBuild(benchmark::State& state) {
  const ImageData heightmap = readImageData(files::kHeightmapImage.path, Mipmaps::Skip);
  for (auto _ : state) {
    const TerrainHeights grid = sampleHeights(heightmap);
    benchmark::DoNotOptimize(buildTerrainArrays(grid));
  }
}
BENCHMARK(BM_TerrainBuild)->Unit(benchmark::kMicrosecond);

// A point off the body tests every one of her triangles.
void BM_CowContainsPointMiss(benchmark::State& state) {
  const ModelFile model(files::kCowBodyModel);
  const MeshGeometry geometry = buildMeshGeometry(*model.firstMesh());
  const glm::vec3 offBody(0.0f, 5.0f, 0.0f);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        trianglesContainPoint(geometry.positions, geometry.vertexCount, offBody));
  }
  state.counters["triangles"] = geometry.vertexCount / 3;
}
BENCHMARK(BM_CowContainsPointMiss)->Unit(benchmark::kMicrosecond);

// The GL benchmarks share one hidden window; glFinish makes each iteration include
// the driver's work, not only the queueing of it.
void ensureGlContext() {
  static const bool opened = [] {
    openBenchWindow(defaultWindowWidth, defaultWindowHeight, false);
    return true;
  }();
  benchmark::DoNotOptimize(opened);
}

void BM_MaskUpload(benchmark::State& state) {
  ensureGlContext();
  AlphaMask mask;
  for (auto _ : state) {
    mask.upload();
    glFinish();
  }
}
BENCHMARK(BM_MaskUpload)->Unit(benchmark::kMicrosecond);

// One drawn frame of the cow's fade: both of her masks rewritten and uploaded.
void BM_CowFadeStep(benchmark::State& state) {
  ensureGlContext();
  AlphaMask bodyMask;
  AlphaMask tailMask;
  int opacity = 254;
  for (auto _ : state) {
    opacity = opacity > 40 ? opacity - 40 : 254;
    for (AlphaMask* mask : {&bodyMask, &tailMask}) {
      mask->setAlpha(static_cast<std::uint8_t>(opacity));
      mask->upload();
    }
    glFinish();
  }
}
BENCHMARK(BM_CowFadeStep)->Unit(benchmark::kMicrosecond);

// The terrain as the game builds it, with what its constructor needs from the scene.
scene::Terrain& sharedTerrain() {
  static scene::Terrain* terrain = [] {
    ensureGlContext();
    debugShader = new Shader(files::kDebugShader.vertex, files::kDebugShader.fragment);
    maskShader = new Shader(files::kMaskShader.vertex, files::kMaskShader.fragment);
    physicsWorld = new PhysicsWorld();
    return new scene::Terrain();
  }();
  return *terrain;
}

// The water jet dragged over the meadow: one patch cleared and uploaded per frame.
void BM_ClearMaskPatch(benchmark::State& state) {
  scene::Terrain& terrain = sharedTerrain();
  float sweep = 0.0f;
  for (auto _ : state) {
    sweep = sweep < 60.0f ? sweep + 0.3f : 0.0f;
    terrain.clearMaskPatch(sweep, 30.0f + 0.5f * sweep);
    glFinish();
  }
}
BENCHMARK(BM_ClearMaskPatch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hofwelt::bench

BENCHMARK_MAIN();
