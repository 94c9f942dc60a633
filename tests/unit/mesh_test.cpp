// Meshes: the per-corner geometry and point test as plain functions, and the GPU side
// (buffers, vertex array, images and masks, primitive restart, drawing) read back from the
// driver.
#include "render/Mesh.h"

#include <assimp/scene.h>
#include <btBulletDynamicsCommon.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <assimp/Importer.hpp>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "render/AlphaMask.h"
#include "render/MeshGeometry.h"
#include "render/ModelImport.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/PictureFile.h"
#include "tests/support/ScratchFiles.h"

namespace hofwelt {
namespace {

using test::integerState;

using scene::Mesh;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// HOFWELT_SOURCE_DIR has to expand to a string literal, since the path is made by joining adjacent
// literals before any std::string exists.
const std::string kFixtures = HOFWELT_SOURCE_DIR "/tests/fixtures/render/";
// Built from kFixtures, so it must stay below it: globals of one source file are initialised in
// the order they are written.
const std::string kNoTexture = kFixtures + "no_such_texture.jpg";

// 12 triangles, one vertex per corner, the way the game's models are written.
const char* const kCubeObj = R"(v -1 -1 -1
v 1 -1 -1
v 1 1 -1
v -1 1 -1
v -1 -1 1
v 1 -1 1
v 1 1 1
v -1 1 1
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 -1
vn 0 0 1
vn -1 0 0
vn 1 0 0
vn 0 -1 0
vn 0 1 0
f 1/1/1 3/3/1 2/2/1
f 1/1/1 4/4/1 3/3/1
f 5/1/2 6/2/2 7/3/2
f 5/1/2 7/3/2 8/4/2
f 1/1/3 5/2/3 8/3/3
f 1/1/3 8/3/3 4/4/3
f 2/1/4 3/4/4 7/3/4
f 2/1/4 7/3/4 6/2/4
f 1/1/5 2/2/5 6/3/5
f 1/1/5 6/3/5 5/4/5
f 4/1/6 8/4/6 7/3/6
f 4/1/6 7/3/6 3/2/6
)";

// The empty middle field in 1//1 names a position and a normal but no uv, so the imported mesh has
// no texture coordinates.
const char* const kTriangleWithoutUvsObj = R"(v 0 0 0
v 1 0 0
v 0 1 0
vn 0 0 1
f 1//1 2//1 3//1
)";

// --- Geometry from a model, without OpenGL ---

struct Corner {
  aiVector3D position;
  aiVector3D normal;
  aiVector3D uv;
};

// Fills an aiMesh by hand, without an importer. The arrays come from new[] because the destructors
// of aiMesh and aiFace release them with delete[]; a vector's storage or a shared array here would
// be freed wrongly. Indices are copied unchecked, so the death tests can pass faces that break the
// rules.
std::unique_ptr<aiMesh> makeModelMesh(const std::vector<Corner>& vertices,
                                      const std::vector<std::vector<unsigned>>& faces,
                                      bool withUvs) {
  auto mesh = std::make_unique<aiMesh>();
  mesh->mNumVertices = static_cast<unsigned>(vertices.size());
  mesh->mVertices = new aiVector3D[vertices.size()];
  mesh->mNormals = new aiVector3D[vertices.size()];
  if (withUvs) {
    mesh->mTextureCoords[0] = new aiVector3D[vertices.size()];
    // Assimp stores uvs as 3D vectors and notes separately how many components count; here the
    // third is only ballast.
    mesh->mNumUVComponents[0] = 2;
  }
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    mesh->mVertices[i] = vertices[i].position;
    mesh->mNormals[i] = vertices[i].normal;
    if (withUvs) mesh->mTextureCoords[0][i] = vertices[i].uv;
  }
  mesh->mNumFaces = static_cast<unsigned>(faces.size());
  mesh->mFaces = new aiFace[faces.size()];
  for (std::size_t f = 0; f < faces.size(); ++f) {
    mesh->mFaces[f].mNumIndices = static_cast<unsigned>(faces[f].size());
    mesh->mFaces[f].mIndices = new unsigned[faces[f].size()];
    std::copy(faces[f].begin(), faces[f].end(), mesh->mFaces[f].mIndices);
  }
  return mesh;
}

// Every normal has its own length and every uv its own values, so each number in the result can be
// traced to one vertex. The 7 in the third uv component must never turn up in a result.
const std::vector<Corner> kQuadVertices = {
    {{0, 0, 0}, {0, 0, 1}, {0, 10, 7}},
    {{1, 0, 0}, {0, 0, 2}, {1, 11, 7}},
    {{0, 1, 0}, {0, 0, 3}, {2, 12, 7}},
    {{1, 1, 0}, {0, 0, 4}, {3, 13, 7}},
};
// Vertices 1 and 2 belong to both triangles, so four vertices give six corners. Starting at vertex
// 2 tells face order apart from vertex order.
const std::vector<std::vector<unsigned>> kQuadFaces = {{2, 0, 1}, {1, 3, 2}};

// The first corner is vertex 2, so the arrays start with its position 0 1 0, its normal 0 0 3 and
// its uv 2 12. Normals keep their lengths, and the indices stay those of the model's faces
// although the other arrays are already laid out per corner.
TEST(MeshGeometryTest, LaysVerticesOutPerCornerInFaceOrder) {
  const MeshGeometry geometry = buildMeshGeometry(*makeModelMesh(kQuadVertices, kQuadFaces, true));
  EXPECT_EQ(geometry.vertexCount, 6);
  EXPECT_THAT(geometry.indices, ElementsAre(2, 0, 1, 1, 3, 2));
  EXPECT_THAT(geometry.positions,
              ElementsAreArray({0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}));
  EXPECT_THAT(geometry.normals,
              ElementsAreArray({0, 0, 3, 0, 0, 1, 0, 0, 2, 0, 0, 2, 0, 0, 4, 0, 0, 3}));
  EXPECT_THAT(geometry.uvs, ElementsAreArray({2, 12, 0, 10, 1, 11, 1, 11, 3, 13, 2, 12}));
}

TEST(MeshGeometryTest, ModelWithoutUvsGetsZeroUvsForEveryCorner) {
  const MeshGeometry geometry = buildMeshGeometry(*makeModelMesh(kQuadVertices, kQuadFaces, false));
  // Six corners of two floats each. The size is checked as well because Each also holds for an
  // empty vector.
  EXPECT_EQ(geometry.uvs.size(), 12u);
  EXPECT_THAT(geometry.uvs, Each(0.0f));
}

// Corners one per vertex, as buildMeshGeometry lays them out.
MeshGeometry cornersOf(const std::vector<Corner>& corners) {
  // The indices stay empty: joinEqualCorners has to work them out from the corner data alone.
  MeshGeometry geometry;
  for (const Corner& corner : corners) {
    geometry.positions.insert(geometry.positions.end(),
                              {corner.position.x, corner.position.y, corner.position.z});
    geometry.normals.insert(geometry.normals.end(),
                            {corner.normal.x, corner.normal.y, corner.normal.z});
    geometry.uvs.insert(geometry.uvs.end(), {corner.uv.x, corner.uv.y});
  }
  geometry.vertexCount = static_cast<int>(corners.size());
  return geometry;
}

// The vertex each index names, laid out per corner again: what the driver draws.
MeshGeometry cornersDrawnFrom(const MeshGeometry& vertices) {
  // Undoes the joining, so a result can be compared with the corners it came from. Each index must
  // name a vertex present in all three arrays, as nothing here checks the range.
  MeshGeometry corners;
  for (const std::uint32_t vertex : vertices.indices) {
    const auto copy = [vertex](const std::vector<float>& from, std::size_t width,
                               std::vector<float>& to) {
      // Copies one vertex's floats: index 2 with width 3 takes elements 6, 7 and 8.
      to.insert(to.end(), from.begin() + width * vertex, from.begin() + width * (vertex + 1));
    };
    copy(vertices.positions, 3, corners.positions);
    copy(vertices.normals, 3, corners.normals);
    copy(vertices.uvs, 2, corners.uvs);
  }
  corners.vertexCount = static_cast<int>(vertices.indices.size());
  return corners;
}

// The expected indices also give the expected number of vertices, so that is not listed
// separately.
struct JoinCase {
  const char* name;
  std::vector<Corner> corners;
  std::vector<std::uint32_t> indices;
};

// Corners A to D form a unit square with one shared normal, each uv equal to its x and y. They
// differ from one another in position and uv, so only a repeated corner can be joined.
const Corner kCornerA = {{0, 0, 0}, {0, 0, 1}, {0, 0, 0}};
const Corner kCornerB = {{1, 0, 0}, {0, 0, 1}, {1, 0, 0}};
const Corner kCornerC = {{0, 1, 0}, {0, 0, 1}, {0, 1, 0}};
const Corner kCornerD = {{1, 1, 0}, {0, 0, 1}, {1, 1, 0}};

TEST(MeshGeometryTest, EqualCornersShareOneVertexInTheOrderFirstUsed) {
  // In the quad, C, A and B are new and become 0, 1 and 2; B comes again as 2, D is new as 3, and
  // C comes again as 0. The cases after it change one attribute of corner A at a time, and each
  // time the changed corner must become vertex 3 instead of joining vertex 0.
  const std::vector<JoinCase> cases = {
      {"all distinct", {kCornerA, kCornerB, kCornerC}, {0, 1, 2}},
      {"two triangles of a quad",
       {kCornerC, kCornerA, kCornerB, kCornerB, kCornerD, kCornerC},
       {0, 1, 2, 2, 3, 0}},
      {"same place, other normal",
       {kCornerA, kCornerB, kCornerC, {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, kCornerB, kCornerC},
       {0, 1, 2, 3, 1, 2}},
      {"same place and normal, other uv",
       {kCornerA, kCornerB, kCornerC, {{0, 0, 0}, {0, 0, 1}, {0, 0.5f, 0}}, kCornerC, kCornerB},
       {0, 1, 2, 3, 2, 1}},
      {"minus zero is not zero, as for the driver's bits",
       {kCornerA, kCornerB, kCornerC, {{-0.0f, 0, 0}, {0, 0, 1}, {0, 0, 0}}, kCornerC, kCornerB},
       {0, 1, 2, 3, 2, 1}},
      {"no corners", {}, {}},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshGeometry corners = cornersOf(c.corners);
    const MeshGeometry vertices = joinEqualCorners(corners);
    EXPECT_EQ(vertices.indices, c.indices);
    // New vertices are numbered without gaps, so the highest index plus one is their count: 0 1 2
    // 2 3 0 gives 4. With no indices max_element returns the end iterator, which must not be
    // dereferenced.
    const auto distinct =
        c.indices.empty() ? 0u : *std::max_element(c.indices.begin(), c.indices.end()) + 1;
    EXPECT_EQ(vertices.vertexCount, static_cast<int>(distinct));
    EXPECT_EQ(vertices.positions.size(), 3 * distinct);
    EXPECT_EQ(vertices.normals.size(), 3 * distinct);
    EXPECT_EQ(vertices.uvs.size(), 2 * distinct);
    // Equal counts alone would not show that each index leads to the right data, so the corners
    // are expanded again and compared. These comparisons take -0.0f and 0.0f as equal; only the
    // check of the indices above tells those two apart.
    const MeshGeometry drawn = cornersDrawnFrom(vertices);
    EXPECT_EQ(drawn.positions, corners.positions);
    EXPECT_EQ(drawn.normals, corners.normals);
    EXPECT_EQ(drawn.uvs, corners.uvs);
  }
}

TEST(MeshGeometryDeathTest, FacesThatCannotBeDrawnAreFatal) {
  // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run; the text
  // is matched against what the child writes to stderr.
  EXPECT_EXIT(buildMeshGeometry(*makeModelMesh(kQuadVertices, {{0, 1}}, true)),
              ::testing::ExitedWithCode(1), HasSubstr("face with 2 corners"));
  // The four vertices are numbered 0 to 3, which makes 4 the first index out of range.
  EXPECT_EXIT(buildMeshGeometry(*makeModelMesh(kQuadVertices, {{0, 1, 4}}, true)),
              ::testing::ExitedWithCode(1), HasSubstr("naming vertex 4 of only 4"));
}

// The index count is separate from the positions so that the two can disagree in either direction.
struct ContainsCase {
  const char* name;
  std::vector<float> positions;
  int indexCount;
  glm::vec3 point;
  int expected;
};

// A right triangle in the plane z = 0 with legs of length 10; x and y of an inside point add up to
// less than 10.
const std::vector<float> kTriangle = {0, 0, 0, 10, 0, 0, 0, 10, 0};
// The second triangle is the same shape moved by (20, 20, 5), so (22, 22, 5) lies inside it and
// far outside the first.
const std::vector<float> kTwoTriangles = {0,  0,  0, 10, 0,  0, 0,  10, 0,
                                          20, 20, 5, 30, 20, 5, 20, 30, 5};

TEST(MeshGeometryTest, TrianglesContainPointsOnThemWithinTolerance) {
  // The two heights above the plane bracket the tolerance: 0.01 still counts as touching, 0.1 no
  // longer does. The last two cases fix the limits of the search: triangles past the index count
  // are ignored, and a count of 6 with only nine floats must give 0 without a second triangle
  // being found.
  const std::vector<ContainsCase> cases = {
      {"inside", kTriangle, 3, {2, 2, 0}, 1},
      {"corner", kTriangle, 3, {0, 0, 0}, 1},
      {"just off the plane", kTriangle, 3, {2, 2, 0.01f}, 1},
      {"beyond the tolerance", kTriangle, 3, {2, 2, 0.1f}, 0},
      {"well off the plane", kTriangle, 3, {2, 2, 1}, 0},
      {"in the plane, outside", kTriangle, 3, {20, 20, 0}, 0},
      {"no triangles", {}, 0, {0, 0, 0}, 0},
      {"on a later triangle", kTwoTriangles, 6, {22, 22, 5}, 1},
      {"on a triangle beyond the index count", kTwoTriangles, 3, {22, 22, 5}, 0},
      {"index count beyond the positions", kTriangle, 6, {22, 22, 5}, 0},
  };
  for (const ContainsCase& c : cases) {
    EXPECT_EQ(trianglesContainPoint(c.positions, c.indexCount, c.point), c.expected) << c.name;
  }
}

// --- The GPU mesh ---

// The model's first mesh, imported as the game imports its models.
const aiMesh* importFirstMesh(Assimp::Importer& importer, const std::string& path) {
  // The mesh is borrowed from the scene, which an Assimp importer owns, so callers keep the
  // importer alive while they use it and never delete the pointer. A failed import or a scene
  // without meshes gives null, which callers assert against.
  const aiScene* scene = importModel(importer, path);
  return scene && scene->mNumMeshes > 0 ? scene->mMeshes[0] : nullptr;
}

// Leaves the buffer bound to GL_COPY_READ_BUFFER, which readBuffer relies on. That binding point
// is not part of a vertex array, so asking for a size cannot disturb a mesh's index buffer
// binding.
GLint bufferSize(GLuint buffer) {
  glBindBuffer(GL_COPY_READ_BUFFER, buffer);
  GLint size = 0;
  glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
  return size;
}

// Element must be the type that was uploaded, because the bytes are taken over unconverted.
template <typename Element>
std::vector<Element> readBuffer(GLuint buffer) {
  // This call also binds the buffer that the read below takes its data from, so it has to come
  // first.
  std::vector<Element> contents(static_cast<std::size_t>(bufferSize(buffer)) / sizeof(Element));
  glGetBufferSubData(GL_COPY_READ_BUFFER, 0,
                     static_cast<GLsizeiptr>(contents.size() * sizeof(Element)), contents.data());
  return contents;
}

// A few pixels to draw into and read back, instead of the hidden window.
class RenderTarget {
 public:
  // The framebuffer stays bound and the viewport stays set after construction, so whatever is
  // drawn during the object's life lands in it. The constructor also leaves its texture bound on
  // the active unit.
  RenderTarget() {
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glViewport(0, 0, kSize, kSize);
    // Cleared to zero in all four channels, so a centre that nothing was drawn to reads 0, 0, 0,
    // 0.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  ~RenderTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &frameBuffer);
    glDeleteTextures(1, &color);
  }
  // Reads from the framebuffer bound at the time, so this target must still be the current one.
  // The pixel is (2, 2) of the 4 x 4.
  std::array<GLubyte, 4> centre() const {
    std::array<GLubyte, 4> pixel{};
    glReadPixels(kSize / 2, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
  }

 private:
  static constexpr int kSize = 4;
  GLuint color = 0;
  GLuint frameBuffer = 0;
};

class MeshTest : public test::GlTest {
 protected:
  // The base class comes first because compiling the shader needs a current OpenGL context.
  void SetUp() override {
    GlTest::SetUp();
    shader = std::make_unique<Shader>(kFixtures + "mesh.vert", kFixtures + "mesh.frag");
  }

  // One triangle covering the whole viewport, built the way the terrain builds its mesh.
  // `restartIndex` 0 makes a triangle list.
  std::unique_ptr<Mesh> makeScreenTriangle(Shader* program, const std::string& image = kNoTexture,
                                           std::uint32_t restartIndex = 0) {
    // The corners (-1, -1), (3, -1) and (-1, 3) put the long edge on x + y = 2, which just touches
    // the viewport's corner (1, 1), so one triangle covers everything. The arrays are passed as
    // positions, uvs, normals and indices. The identity matrix leaves the corners where they are,
    // and there is no body.
    return std::make_unique<Mesh>(
        std::vector<float>{-1, -1, 0, 3, -1, 0, -1, 3, 0}, std::vector<float>{0, 0, 1, 0, 0, 1},
        std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1}, std::vector<std::uint32_t>{0, 1, 2}, 3,
        restartIndex, program, glm::mat4(1.0f), nullptr, image, 0.75f, 1.0f, 0.5f, 0.25f);
  }

  // Meshes are handed a plain pointer to this, so it has to outlive them; the tests keep their
  // meshes in local variables.
  std::unique_ptr<Shader> shader;
};

// The CPU copies keep a vertex per corner, which the surface test reads; the GPU gets
// each of the cube's 24 distinct corners (4 a face) once, and the index buffer draws
// exactly the corners again.
TEST_F(MeshTest, CubeModelUploadsEachDistinctCornerOnceAndKeepsEveryCorner) {
  test::ScratchFiles scratch;
  Assimp::Importer importer;
  const aiMesh* cube = importFirstMesh(importer, scratch.write("cube.obj", kCubeObj));
  ASSERT_NE(cube, nullptr);
  Mesh mesh(cube, glm::mat4(1.0f), shader.get(), nullptr, kNoTexture, 0.5f, 1, 1, 1);

  // Twelve triangles of three corners each.
  EXPECT_EQ(mesh.vertexCount, 36);
  EXPECT_EQ(mesh.indexCount, 36);
  // With one vertex per corner the CPU indices simply count up from 0 to 35.
  std::vector<std::uint32_t> inOrder(36);
  std::iota(inOrder.begin(), inOrder.end(), 0u);
  EXPECT_EQ(mesh.indices, inOrder);
  EXPECT_EQ(mesh.positions.size(), 3u * 36);
  // Each of the 8 cube points lies on three faces with different normals, so it cannot shrink to
  // one vertex: 8 x 3 = 24.
  EXPECT_EQ(mesh.uploadedVertexCount, 24);
  MeshGeometry uploaded;
  uploaded.positions = readBuffer<float>(mesh.positionBuffer);
  uploaded.normals = readBuffer<float>(mesh.normalBuffer);
  uploaded.uvs = readBuffer<float>(mesh.uvBuffer);
  uploaded.indices = readBuffer<std::uint32_t>(mesh.indexBuffer);
  EXPECT_EQ(uploaded.positions.size(), 3u * 24);
  EXPECT_EQ(uploaded.indices.size(), 36u);
  // The uploaded vertices are in a different order and number from the CPU copies, so they are
  // expanded through the uploaded indices before comparing.
  const MeshGeometry drawn = cornersDrawnFrom(uploaded);
  EXPECT_EQ(drawn.positions, mesh.positions);
  EXPECT_EQ(drawn.normals, mesh.normals);
  EXPECT_EQ(drawn.uvs, mesh.uvs);
  // The cube spans -1 to 1, so this point lies in the plane z = 1, while the centre is a full unit
  // from every face. Only the surface counts, not the volume.
  EXPECT_EQ(mesh.containsPoint(0.5f, 0.25f, 1.0f), 1);  // on the +z face
  EXPECT_EQ(mesh.containsPoint(0.0f, 0.0f, 0.0f), 0);   // the centre
}

TEST_F(MeshTest, ModelWithoutUvsStillGetsAFullUvBuffer) {
  test::ScratchFiles scratch;
  Assimp::Importer importer;
  const aiMesh* triangle =
      importFirstMesh(importer, scratch.write("triangle.obj", kTriangleWithoutUvsObj));
  ASSERT_NE(triangle, nullptr);
  // Makes sure the importer made up no uvs of its own; otherwise the test would not reach the case
  // it is about.
  ASSERT_EQ(triangle->mTextureCoords[0], nullptr);
  Mesh mesh(triangle, glm::mat4(1.0f), shader.get());
  // Two 4-byte floats a vertex. An empty buffer would pass the check for zeros below, so the size
  // is what shows that it is full.
  EXPECT_EQ(bufferSize(mesh.uvBuffer), mesh.uploadedVertexCount * 8);
  EXPECT_THAT(readBuffer<float>(mesh.uvBuffer), Each(0.0f));
}

TEST_F(MeshTest, ArraysAreUploadedAndNotKept) {
  std::unique_ptr<Mesh> mesh = makeScreenTriangle(shader.get());
  EXPECT_EQ(mesh->indexCount, 3);
  // Unlike a mesh built from a model, one built from arrays leaves its CPU vectors empty, so the
  // contents can only be checked by reading the buffers back.
  EXPECT_TRUE(mesh->positions.empty());
  EXPECT_TRUE(mesh->indices.empty());
  EXPECT_THAT(readBuffer<float>(mesh->positionBuffer), ElementsAre(-1, -1, 0, 3, -1, 0, -1, 3, 0));
  EXPECT_THAT(readBuffer<std::uint32_t>(mesh->indexBuffer), ElementsAre(0, 1, 2));
  // In bytes: nine floats of normals make 36, six floats of uvs make 24.
  EXPECT_EQ(bufferSize(mesh->normalBuffer), 36);
  EXPECT_EQ(bufferSize(mesh->uvBuffer), 24);
}

using MeshDeathTest = MeshTest;

// One more than the three indices given, the smallest excess. The suite's name ends in DeathTest,
// which makes googletest run it ahead of the ordinary suites.
TEST_F(MeshDeathTest, IndexCountBeyondTheIndicesIsFatal) {
  EXPECT_EXIT(Mesh(std::vector<float>(9), std::vector<float>(6), std::vector<float>(9),
                   std::vector<std::uint32_t>{0, 1, 2}, 4, 0, shader.get(), glm::mat4(1.0f),
                   nullptr, kNoTexture, 0, 1, 1, 1),
              ::testing::ExitedWithCode(1), HasSubstr("index count 4"));
}

TEST_F(MeshTest, DrawShowsTheMaterialValues) {
  std::unique_ptr<Mesh> mesh = makeScreenTriangle(shader.get());
  RenderTarget target;
  glUseProgram(shader->program);
  mesh->draw();
  // The material values scaled to bytes: 1.0 gives 255, 0.5 gives 127.5 and so 128, 0.25 gives
  // 63.75 and so 64, and the alpha 0.75 gives 191.25 and so 191.
  EXPECT_THAT(target.centre(), ElementsAre(255, 128, 64, 191));
}

TEST_F(MeshTest, AttributesTheProgramLacksAreSkipped) {
  Shader withoutNormal(kFixtures + "mesh_without_normal.vert", kFixtures + "mesh.frag");
  // Guards the premise: -1 means that the linked program has no such attribute. Used as an
  // attribute index, -1 would be out of range and raise an OpenGL error.
  ASSERT_EQ(glGetAttribLocation(withoutNormal.program, "normal"), -1);
  std::unique_ptr<Mesh> mesh = makeScreenTriangle(&withoutNormal);

  // Enabled flags and buffer bindings of attributes belong to the vertex array, so it must be
  // bound while they are queried.
  glBindVertexArray(mesh->vertexArray);
  GLint enabledArrays = 0;
  // Goes through every slot the driver has, so an array enabled at a wrong location is counted
  // too. Only position and uv should remain.
  for (GLint location = 0; location < integerState(GL_MAX_VERTEX_ATTRIBS); ++location) {
    GLint enabled = 0;
    glGetVertexAttribiv(static_cast<GLuint>(location), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    enabledArrays += enabled;
  }
  GLint uvSource = 0;
  glGetVertexAttribiv(static_cast<GLuint>(glGetAttribLocation(withoutNormal.program, "uv")),
                      GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &uvSource);
  glBindVertexArray(0);
  EXPECT_EQ(enabledArrays, 2);
  // Shows that leaving out the normal did not make the uv attribute read another buffer.
  EXPECT_EQ(static_cast<GLuint>(uvSource), mesh->uvBuffer);

  RenderTarget target;
  glUseProgram(withoutNormal.program);
  mesh->draw();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_THAT(target.centre(), ElementsAre(255, 128, 64, 191));
}

struct RestartDraw {
  GLuint restartIndex;  // 0: none
  bool drawn;           // whether the triangle reaches the centre
};

// A mesh's draw ends its primitives at its own restart index, at none for a triangle list,
// whatever the draw before it left; the driver holds what the last draw asked for.
TEST_F(MeshTest, RestartIndexHoldsForItsOwnDrawOnly) {
  glUseProgram(shader->program);
  // The order matters, because each row starts from the state the previous one left. A restart at
  // index 1 or 2 cuts 0, 1, 2 into pieces too short for a triangle, so nothing is drawn. If
  // restarting stayed on with index 0, corners 1 and 2 alone would be left, so the rows with 0
  // would fail too.
  const RestartDraw draws[] = {
      {1, false},  // the triangle's second corner
      {0, true},   // after a restart at a corner
      {2, false},  // the third corner
      {1, false},  // from one restart index to another
      {3, true},   // no corner of the triangle
      {0, true},
  };
  for (const RestartDraw& draw : draws) {
    std::unique_ptr<Mesh> mesh = makeScreenTriangle(shader.get(), kNoTexture, draw.restartIndex);
    // A fresh target each time, so a triangle from the row before cannot pass for this one's.
    RenderTarget target;
    mesh->drawMode(GL_TRIANGLES);
    if (draw.drawn) {
      EXPECT_THAT(target.centre(), ElementsAre(255, 128, 64, 191)) << "at " << draw.restartIndex;
    } else {
      EXPECT_THAT(target.centre(), ElementsAre(0, 0, 0, 0)) << "at " << draw.restartIndex;
    }
    EXPECT_EQ(glIsEnabled(GL_PRIMITIVE_RESTART) == GL_TRUE, draw.restartIndex != 0);
    // With restarting off, the index the driver still holds has no effect, so it is not checked.
    if (draw.restartIndex != 0) {
      EXPECT_EQ(integerState(GL_PRIMITIVE_RESTART_INDEX), static_cast<GLint>(draw.restartIndex));
    }
  }
}

// An image on unit 3, where a program's sampler may have been pointed before a mesh draws.
class StrayImage {
 public:
  StrayImage() {
    // Green differs from the test picture's orange, so a mesh sampling this image gives itself
    // away.
    const GLubyte green[] = {0, 255, 0, 255};
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, green);
    // The default minifying filter expects mipmaps; with only level 0 the texture would be
    // incomplete and would not sample as green.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // Back to unit 0, so later texture binds do not replace the image on unit 3.
    glActiveTexture(GL_TEXTURE0);
  }
  ~StrayImage() { glDeleteTextures(1, &texture); }
  // A copy would delete the same texture name a second time.
  StrayImage(const StrayImage&) = delete;
  StrayImage& operator=(const StrayImage&) = delete;

  // Points `sampler` of `program` at the stray image's unit.
  static void pointAtIt(const Shader& program, const char* sampler) {
    // glUniform1i acts on the program in use, so this one is made current, and it stays so
    // afterwards.
    glUseProgram(program.program);
    // The 3 is the number of the texture unit, not a texture name, and must match GL_TEXTURE3 in
    // the constructor.
    glUniform1i(glGetUniformLocation(program.program, sampler), 3);
  }

 private:
  GLuint texture = 0;
};

// Whatever unit its program's sampler was left on, a mesh draws its own image, through
// its own mask where it has one and through none after a masked mesh: both the scene's
// draw and the sun's.
TEST_F(MeshTest, DrawsItsOwnImageThroughItsOwnMaskOnly) {
  test::ScratchFiles scratch;
  const std::string image = scratch.path("orange.png");
  // One opaque pixel at 32 bits, in a lossless format, so the exact colour can be expected back
  // and any lower alpha must come from the mask.
  test::savePicture(image, FIF_PNG, 32, 1, 1, [](int, int) {
    return test::Rgba{200, 100, 50, 255};
  });
  const StrayImage stray;
  // Declared ahead of the meshes that point to it, so it is destroyed after them.
  AlphaMask mask;
  mask.setAlpha(64);
  mask.upload();

  Shader scene(kFixtures + "mesh.vert", kFixtures + "mesh_images.frag");
  std::unique_ptr<Mesh> masked = makeScreenTriangle(&scene, image);
  masked->alphaMask = &mask;
  std::unique_ptr<Mesh> plain = makeScreenTriangle(&scene, image);
  // Done after both meshes are built, so only the draw itself can point the sampler back to the
  // right unit.
  StrayImage::pointAtIt(scene, "color_texture");
  {
    RenderTarget target;
    masked->draw();
    EXPECT_THAT(target.centre(), ElementsAre(200, 100, 50, 64)) << "masked";
    // Drawn over the masked mesh in the same target: an alpha of 255 in place of 64 shows that the
    // mask was not carried over.
    plain->draw();
    EXPECT_THAT(target.centre(), ElementsAre(200, 100, 50, 255)) << "after a masked mesh";
  }

  Shader sun(kFixtures + "mesh.vert", kFixtures + "mesh_material.frag");
  std::unique_ptr<Mesh> light = makeScreenTriangle(&sun, image);
  light->alphaMask = &mask;  // the sun's draw reads no mask, even one it holds
  StrayImage::pointAtIt(sun, "material_texture");
  RenderTarget target;
  // Puts the mask to use once more just before the sun's draw, which then covers the same pixels;
  // an alpha of 64 there would mean that it had read the mask.
  masked->draw();
  light->drawTextured();
  EXPECT_THAT(target.centre(), ElementsAre(200, 100, 50, 255)) << "the sun's draw";
}

TEST_F(MeshTest, UpdateFollowsTheBodysMotionState) {
  std::unique_ptr<Mesh> mesh = makeScreenTriangle(shader.get());
  mesh->update(0.016f);
  EXPECT_EQ(mesh->model, glm::mat4(1.0f)) << "a mesh without a body keeps its matrix";

  const float quarterTurn = glm::half_pi<float>();
  btSphereShape shape(1.0f);
  // A quarter turn about y and a shift by three different amounts, so swapped axes or a wrong
  // order of the two would show.
  btDefaultMotionState motionState(
      btTransform(btQuaternion(btVector3(0, 1, 0), quarterTurn), btVector3(1, 2, 3)));
  // Bullet keeps pointers to the motion state and the shape, so both are declared first and
  // outlive the body. Mass 0 makes the body static.
  btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(0.0f, &motionState, &shape));
  mesh->body = &body;
  mesh->update(0.016f);

  // Turns first, then moves, so the translation stays (1, 2, 3). The other way round it would be
  // turned as well, to (3, 2, -1).
  const glm::mat4 expected = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)),
                                         quarterTurn, glm::vec3(0, 1, 0));
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      // glm indexes the column first. A small tolerance is needed because the matrix comes by way
      // of a quaternion and the cosine of a quarter turn is not exactly zero in floats.
      EXPECT_NEAR(mesh->model[column][row], expected[column][row], 1e-6f)
          << "column " << column << ", row " << row;
    }
  }
}

TEST_F(MeshTest, DeletingReleasesEverythingItOwns) {
  std::unique_ptr<Mesh> mesh = makeScreenTriangle(shader.get());
  // The names are copied out now because the mesh that holds them is gone by the time they are
  // checked.
  const std::array<GLuint, 4> buffers = {mesh->positionBuffer, mesh->indexBuffer,
                                         mesh->normalBuffer, mesh->uvBuffer};
  const GLuint vertexArray = mesh->vertexArray;
  const GLuint texture = mesh->materialTexture->texture;
  const GLuint sampler = mesh->materialTexture->sampler;
  // Without this the checks after the reset could pass for names that never were buffers, since
  // glIsBuffer is false for those too.
  for (GLuint buffer : buffers) ASSERT_TRUE(glIsBuffer(buffer));
  ASSERT_TRUE(glIsVertexArray(vertexArray));
  mesh.reset();
  for (GLuint buffer : buffers) EXPECT_FALSE(glIsBuffer(buffer));
  EXPECT_FALSE(glIsVertexArray(vertexArray));
  EXPECT_FALSE(glIsTexture(texture));
  EXPECT_FALSE(glIsSampler(sampler));
}

}  // namespace
}  // namespace hofwelt
