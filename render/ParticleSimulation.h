// The water spray's CPU side: finding free records, spawning, moving and ordering the
// particles, over plain data so that it runs without a GL context.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace hofwelt::scene {

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 speed{0.0f};
  std::uint8_t color[4] = {0, 0, 0, 0};
  float size = 0.0f;
  float life = -1.0f;            // free while below 0
  float cameraDistance = -1.0f;  // squared; -1 for a dead particle
};

constexpr int maxParticles = 10000;

using ParticleStore = std::array<Particle, maxParticles>;

// How a particle is staged for drawing: x, y, z and size in one array, red, green, blue
// and alpha in the other.
constexpr int floatsPerStagedParticle = 4;
constexpr int bytesPerStagedColor = 4;

// Returns numbers the way std::rand does; the game passes std::rand itself.
using RandomSource = std::function<int()>;

// Searches from lastUsedParticle to the end, then from the start, for a record whose life has
// run out (a particle that died at exactly 0 is free too); remembers a found index.
// A full store yields 0, so particle 0 is overwritten rather than nothing spawned.
int findUnusedParticle(const ParticleStore& store, int& lastUsedParticle);

// How many particles a spraying frame of this length emits: 10000 per second, at most 160.
int spawnCount(float deltaTime);

// Starts one particle at the eye, flying along `direction` with a random spread. Draws
// four numbers from `nextRandom`: the spread along z, y and x, then the alpha.
void spawnParticle(Particle& particle, const glm::vec3& eyePosition, const glm::vec3& direction,
                   const RandomSource& nextRandom);

// A spraying frame's burst: `count` particles, each in the record findUnusedParticle picks.
void spawnParticles(ParticleStore& store, int& lastUsedParticle, int count,
                    const glm::vec3& eyePosition, const glm::vec3& direction,
                    const RandomSource& nextRandom);

// Ages and moves every living particle by one step and stages the survivors for drawing
// (replacing the previous contents). Returns how many survive.
int simulateParticles(ParticleStore& store, float deltaTime, const glm::vec3& eyePosition,
                      std::vector<float>& positionSizeData, std::vector<std::uint8_t>& colorData);

// Orders the store by decreasing camera distance, so blending draws far particles first;
// dead particles (-1) end up behind the living ones.
void sortFarToNear(ParticleStore& store);

// A frame's step: simulateParticles, then sortFarToNear. The staged particles keep the
// order of the previous frame's sort. Returns how many survive.
int stepParticles(ParticleStore& store, float deltaTime, const glm::vec3& eyePosition,
                  std::vector<float>& positionSizeData, std::vector<std::uint8_t>& colorData);

// Drops the staged particles whose billboard lies wholly outside the view of
// `viewProjection`, keeping the order of the others, so that blending them gives the
// same picture. Returns how many remain staged.
int cullStagedOutsideView(const glm::mat4& viewProjection, std::vector<float>& positionSizeData,
                          std::vector<std::uint8_t>& colorData);

}  // namespace hofwelt::scene
