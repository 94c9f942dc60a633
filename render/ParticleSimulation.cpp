// The water spray's CPU side, kept free of GL so tests can drive it step by step.
#include "render/ParticleSimulation.h"

#include <algorithm>

#include "render/ViewFrustum.h"

namespace hofwelt::scene {

namespace {

constexpr float spawnRatePerSecond = 10000.0f;
constexpr int maxSpawnedPerFrame = 160;
constexpr float particleLifeSeconds = 2.0f;
constexpr float launchSpeed = 10.0f;
constexpr float spreadSpeed = 0.4f;
constexpr float sinkAcceleration = 0.5f;
constexpr float particleSize = 0.02f;
constexpr int minimumAlpha = 70;
constexpr int alphaRange = 51;

// Maps a std::rand-like number to -1 .. 0.999.
float randomSpread(int randomNumber) { return (randomNumber % 2000 - 1000) / 1000.0f; }

void stageParticle(const Particle& particle, std::vector<float>& positionSizeData,
                   std::vector<std::uint8_t>& colorData) {
  positionSizeData.insert(positionSizeData.end(), {particle.position.x, particle.position.y,
                                                   particle.position.z, particle.size});
  colorData.insert(colorData.end(), particle.color, particle.color + bytesPerStagedColor);
}

float squaredDistance(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 offset = a - b;
  return glm::dot(offset, offset);
}

// A billboard's corners lie half its size along the camera's right and up from its
// centre; its full size bounds that with room to spare.
bool outsideView(const ViewPlanes& planes, const float* positionSize) {
  const glm::vec3 centre(positionSize[0], positionSize[1], positionSize[2]);
  return sphereOutside(planes, centre, positionSize[3]);
}

}  // namespace

int findUnusedParticle(const ParticleStore& store, int& lastUsedParticle) {
  for (int offset = 0; offset < maxParticles; ++offset) {
    const int index = (lastUsedParticle + offset) % maxParticles;
    if (store[index].life <= 0.0f) {
      lastUsedParticle = index;
      return index;
    }
  }
  return 0;
}

int spawnCount(float deltaTime) {
  // Multiplied in float so that 0.005 s gives exactly 50; the negated test also turns
  // away NaN before the conversion.
  const float count = deltaTime * spawnRatePerSecond;
  if (!(count > 0.0f)) return 0;
  return count >= maxSpawnedPerFrame ? maxSpawnedPerFrame : static_cast<int>(count);
}

void spawnParticle(Particle& particle, const glm::vec3& eyePosition, const glm::vec3& direction,
                   const RandomSource& nextRandom) {
  particle.life = particleLifeSeconds;
  particle.position = eyePosition;
  const float spreadZ = randomSpread(nextRandom());
  const float spreadY = randomSpread(nextRandom());
  const float spreadX = randomSpread(nextRandom());
  particle.speed = launchSpeed * direction + spreadSpeed * glm::vec3(spreadX, spreadY, spreadZ);
  particle.color[0] = particle.color[1] = particle.color[2] = 255;
  particle.color[3] = static_cast<std::uint8_t>(minimumAlpha + nextRandom() % alphaRange);
  particle.size = particleSize;
}

void spawnParticles(ParticleStore& store, int& lastUsedParticle, int count,
                    const glm::vec3& eyePosition, const glm::vec3& direction,
                    const RandomSource& nextRandom) {
  // Spawning only fills records, so once a search finds none free, none of the burst's
  // later searches can: they would all scan the whole store for the same answer, 0.
  bool storeFull = false;
  for (int spawned = 0; spawned < count; ++spawned) {
    const int index = storeFull ? 0 : findUnusedParticle(store, lastUsedParticle);
    storeFull = storeFull || store[index].life > 0.0f;
    spawnParticle(store[index], eyePosition, direction, nextRandom);
  }
}

int simulateParticles(ParticleStore& store, float deltaTime, const glm::vec3& eyePosition,
                      std::vector<float>& positionSizeData, std::vector<std::uint8_t>& colorData) {
  positionSizeData.clear();
  colorData.clear();
  int aliveCount = 0;
  for (Particle& particle : store) {
    if (particle.life <= 0.0f) continue;
    particle.life -= deltaTime;
    if (particle.life <= 0.0f) {
      particle.cameraDistance = -1.0f;
      continue;
    }
    particle.speed += glm::vec3(0.0f, -1.0f, 0.0f) * deltaTime * sinkAcceleration;
    particle.position += particle.speed * deltaTime;
    particle.cameraDistance = squaredDistance(particle.position, eyePosition);
    stageParticle(particle, positionSizeData, colorData);
    ++aliveCount;
  }
  return aliveCount;
}

void sortFarToNear(ParticleStore& store) {
  // Every record outside the live ones carries -1, so ordering just the live prefix gives
  // the same sequence as sorting the whole store, at the cost of the live particles only.
  const auto liveEnd = std::partition(store.begin(), store.end(), [](const Particle& particle) {
    return particle.cameraDistance >= 0.0f;
  });
  std::sort(store.begin(), liveEnd, [](const Particle& a, const Particle& b) {
    return a.cameraDistance > b.cameraDistance;
  });
}

int stepParticles(ParticleStore& store, float deltaTime, const glm::vec3& eyePosition,
                  std::vector<float>& positionSizeData, std::vector<std::uint8_t>& colorData) {
  const int alive = simulateParticles(store, deltaTime, eyePosition, positionSizeData, colorData);
  sortFarToNear(store);
  return alive;
}

int cullStagedOutsideView(const glm::mat4& viewProjection, std::vector<float>& positionSizeData,
                          std::vector<std::uint8_t>& colorData) {
  const ViewPlanes planes = viewPlanes(viewProjection);
  const std::size_t staged = positionSizeData.size() / floatsPerStagedParticle;
  std::size_t kept = 0;
  for (std::size_t index = 0; index < staged; ++index) {
    const float* positionSize = &positionSizeData[index * floatsPerStagedParticle];
    if (outsideView(planes, positionSize)) continue;
    if (kept != index) {
      std::copy_n(positionSize, floatsPerStagedParticle,
                  &positionSizeData[kept * floatsPerStagedParticle]);
      std::copy_n(&colorData[index * bytesPerStagedColor], bytesPerStagedColor,
                  &colorData[kept * bytesPerStagedColor]);
    }
    ++kept;
  }
  positionSizeData.resize(kept * floatsPerStagedParticle);
  colorData.resize(kept * bytesPerStagedColor);
  return static_cast<int>(kept);
}

}  // namespace hofwelt::scene
