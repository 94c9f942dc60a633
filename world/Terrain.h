// The meadow: a heightmap turned into a lit strip mesh with an alpha mask and a
// Bullet height field that the farmer and the cow stand on.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

class btRigidBody;
class btHeightfieldTerrainShape;
struct btDefaultMotionState;

namespace hofwelt {
class AlphaMask;
struct TerrainArrays;
struct TextureFilters;
}  // namespace hofwelt

namespace hofwelt::scene {

class Mesh;

class Terrain {
 public:
  // Reads "Textures/heightmap.png"; a missing or undecodable file is fatal.
  Terrain();
  virtual ~Terrain();
  Terrain(const Terrain&) = delete;
  Terrain& operator=(const Terrain&) = delete;

  // Makes a 14 x 14 patch of the mask transparent around a point in the mesh's model
  // space (x picks mask rows, z mask columns) and uploads the mask.
  void clearMaskPatch(float localX, float localZ);
  // Filters the meadow's image so; binds it on the active unit.
  void setImageFilters(const TextureFilters& filters);

  Mesh* mesh = nullptr;
  btRigidBody* body = nullptr;
  int rows = 0;
  int columns = 0;
  std::array<glm::vec4, 8> cullingCorners{};
  std::vector<float> heights;  // read in place by the height-field shape

 private:
  void createBody(float minimumHeight, float maximumHeight);
  void createMesh(TerrainArrays arrays);

  btHeightfieldTerrainShape* shape = nullptr;
  btDefaultMotionState* motionState = nullptr;
  AlphaMask* alphaMask = nullptr;
};

}  // namespace hofwelt::scene
