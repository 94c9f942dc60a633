// The meadow from "Textures/heightmap.png": the drawn strip mesh, its alpha mask and the
// height field the farmer and the cow stand on.
#include "world/Terrain.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "app/Globals.h"
#include "base/Fatal.h"
#include "base/GameFiles.h"
#include "render/AlphaMask.h"
#include "render/ImageFile.h"
#include "render/ImageLoader.h"
#include "render/Mesh.h"
#include "world/BoxCorners.h"
#include "world/MaskPatch.h"
#include "world/PhysicsWorld.h"
#include "world/TerrainGeometry.h"

namespace hofwelt::scene {

namespace {

constexpr float kFriction = 0.1f;
constexpr int kUpAxisY = 1;

// The fault check has to come before sampling, which divides by the number of rows and reads a
// pixel for every vertex.
ImageData loadHeightmap() {
  ImageData heightmap = loadImage(files::kHeightmapImage.path, files::kHeightmapImage.mipmaps);
  const std::string fault = heightmapFault(heightmap);
  if (!fault.empty()) fatalError(stderr, fault + ": " + files::kHeightmapImage.path + "\n");
  return heightmap;
}

}  // namespace

// The order matters: the body's shape reads the heights member in place, so the heights are moved
// there first; the mesh is given the body, and the culling corners are taken from it.
Terrain::Terrain() {
  TerrainHeights grid = sampleHeights(loadHeightmap());
  rows = grid.rows;
  columns = grid.columns;
  // Must run before the heights are moved out of the grid, because positions and normals are built
  // from them.
  TerrainArrays arrays = buildTerrainArrays(grid);
  heights = std::move(grid.heights);
  createBody(grid.minimum, grid.maximum);
  createMesh(std::move(arrays));
  cullingCorners = boundingBoxCorners(*body);
}

// The shape keeps a pointer into heights, so that vector must not be resized or replaced while the
// body exists. The columns go first because Bullet takes the extent along x before the one along
// z.
void Terrain::createBody(float minimumHeight, float maximumHeight) {
  shape = new btHeightfieldTerrainShape(columns, rows, heights.data(), 1.0f, minimumHeight,
                                        maximumHeight, kUpAxisY, PHY_FLOAT, false);
  motionState = new btDefaultMotionState(btTransform::getIdentity());
  // Mass zero: the body is not moved by gravity or by what pushes against it.
  const btRigidBody::btRigidBodyConstructionInfo info(0, motionState, shape, btVector3(0, 0, 0));
  body = new btRigidBody(info);
  body->setFriction(kFriction);
  body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                          btCollisionObject::CF_DISABLE_VISUALIZE_OBJECT);
  // This is the global physics world, which has to exist before a Terrain is constructed.
  physicsWorld->dynamicsWorld->addRigidBody(body);
}

void Terrain::createMesh(TerrainArrays arrays) {
  const auto indexCount = static_cast<int>(arrays.indices.size());
  const glm::mat4 model = glm::translate(glm::mat4(1.0f), terrainTranslation(rows, columns));
  mesh =
      new Mesh(std::move(arrays.positions), std::move(arrays.uvs), std::move(arrays.normals),
               std::move(arrays.indices), indexCount, gridRestartIndex(rows, columns), maskShader,
               model, body, files::kTerrainSurfaceImage.path, 0.0f, 1.0f, 1.0f, 1.0f);
  alphaMask = new AlphaMask();
  mesh->alphaMask = alphaMask;
}

// The mesh goes before the mask it points to. The shape and motion state are freed by deleteBody
// through the body, so deleting them here as well would free them twice. The heights, being a
// member, outlast this body and with it the shape that reads them.
Terrain::~Terrain() {
  delete mesh;
  delete alphaMask;
  deleteBody(physicsWorld, body);
}

void Terrain::clearMaskPatch(float localX, float localZ) {
  // Seeded with the time in seconds, so hits within the same second clear alike.
  const PatchPattern pattern = patchPattern(static_cast<unsigned>(std::time(nullptr)));
  const MaskCell centre = patchCentre(localX, localZ, columns, alphaMask->rows, alphaMask->columns);
  const std::vector<MaskCell> cells =
      patchCellsToClear(centre, pattern, alphaMask->rows, alphaMask->columns);
  for (const MaskCell& cell : cells) {
    // Sets the alpha byte alone; the pixel's other bytes keep their values.
    alphaMask->pixels[alphaMask->alphaOffset(cell.row, cell.column)] = 0;
  }
  // Cells come row by row, so the first and the last bound the rows that changed; only
  // those go to the GPU, not the whole megabyte, in every frame the jet hits.
  const int firstRow = cells.empty() ? 0 : cells.front().row;
  // Both end rows count: cells from row 100 to row 113 give 14 rows. Without cells the range is
  // empty, and front() and back() are not called.
  const int rowCount = cells.empty() ? 0 : cells.back().row - firstRow + 1;
  alphaMask->uploadRows(firstRow, rowCount);
}

void Terrain::setImageFilters(const TextureFilters& filters) { mesh->setImageFilters(filters); }

}  // namespace hofwelt::scene
