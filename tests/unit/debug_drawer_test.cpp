/*
 * Checks that the debug drawer collects lines as plain floats and hands them to OpenGL in one
 * batch. drawLine appends six floats per line, and renderLines uploads them, draws them and
 * empties the list, so each batch is drawn once. The tests watch this through the drawer's own
 * fields, a primitive query and the size of the uploaded buffer. Other requests either print a
 * short acknowledgement or, for shapes that Bullet breaks up itself, arrive as lines.
 */
#include "world/GLDebugDrawer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/Shader.h"
#include "tests/fixtures/world/WorldFixture.h"

namespace hofwelt::scene {
namespace {

const btVector3 kRed(1, 0, 0);
const btVector3 kBlue(0, 0, 1);

class GLDebugDrawerTest : public test::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    shader.reset(test::gameShader("debug_shader"));
    drawer = std::make_unique<GLDebugDrawer>(shader.get());
    // glUniformMatrix4fv writes to the program in use, so the shader has to be current first.
    glUseProgram(shader->program);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glUniformMatrix4fv(glGetUniformLocation(shader->program, "view_proj"), 1, GL_FALSE, identity);
  }

  void TearDown() override {
    glUseProgram(0);
    // The drawer was given a bare pointer to the shader, so it is released first, and both go
    // before the base fixture is torn down.
    drawer.reset();
    shader.reset();
    GlTest::TearDown();
  }

  void addLines(int count) {
    for (int line = 0; line < count; ++line) {
      // The lines fan out from the origin, each ending 0.1 further along x, so none of them
      // repeats another.
      drawer->drawLine(btVector3(0, 0, 0), btVector3(0.1f * line, 1, 0), kRed);
    }
  }

  // Renders the pending batch and reports how many lines OpenGL assembled.
  GLuint renderedLines() {
    GLuint query = 0;
    glGenQueries(1, &query);
    // This query counts primitives before clipping, so lines far outside the view, such as one
    // ending at (4, 5, 6), are counted too.
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    drawer->renderLines();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint primitives = 0;
    // Asking for the result waits until OpenGL has finished the draw, so the count is complete.
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
    glDeleteQueries(1, &query);
    return primitives;
  }

  GLint uploadedBytes() {
    GLint size = 0;
    glBindBuffer(GL_ARRAY_BUFFER, drawer->vertexBuffer);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return size;
  }

  std::unique_ptr<Shader> shader;
  std::unique_ptr<GLDebugDrawer> drawer;
};

TEST_F(GLDebugDrawerTest, StartsEmptyWithItsVertexArrayBound) {
  GLint bound = 0;
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), drawer->vertexArray);
  EXPECT_NE(drawer->vertexArray, 0u);
  // No vertex buffer exists yet; only the vertex array is made on construction.
  EXPECT_EQ(drawer->vertexBuffer, 0u);
  EXPECT_FALSE(drawer->hasLines);
  EXPECT_EQ(drawer->getDebugMode(), 0);
  drawer->setDebugMode(btIDebugDraw::DBG_DrawWireframe);
  EXPECT_EQ(drawer->getDebugMode(), 1);
}

TEST_F(GLDebugDrawerTest, TwoLinesAreDrawnOnceRegardlessOfColour) {
  drawer->drawLine(btVector3(1, 2, 3), btVector3(4, 5, 6), kRed);
  drawer->drawLine(btVector3(-1, -2, -3), btVector3(7, 8, 9), kRed, kBlue);
  EXPECT_TRUE(drawer->hasLines);
  EXPECT_EQ(drawer->lineVertices, (std::vector<float>{1, 2, 3, 4, 5, 6, -1, -2, -3, 7, 8, 9}));

  EXPECT_EQ(renderedLines(), 2u);
  // Two lines are four points of three 4-byte floats: 4 * 3 * 4 = 48. Colours add nothing to the
  // upload.
  EXPECT_EQ(uploadedBytes(), 48);
  EXPECT_TRUE(drawer->lineVertices.empty());
  EXPECT_FALSE(drawer->hasLines);

  // The batch was emptied by the first call, so a second one has nothing to draw.
  EXPECT_EQ(renderedLines(), 0u);
}

TEST_F(GLDebugDrawerTest, ABatchBeyondTheBufferDrawsTheFirst2500LinesAndDropsAll) {
  addLines(3000);
  EXPECT_EQ(drawer->lineVertices.size(), 3000u * 6);
  EXPECT_EQ(renderedLines(), 2500u);
  // 2500 lines of six 4-byte floats fill the 60000 bytes. The other 500 lines are dropped, not
  // kept for the next batch, as the single line below shows.
  EXPECT_EQ(uploadedBytes(), 60000);
  EXPECT_TRUE(drawer->lineVertices.empty());
  addLines(1);
  EXPECT_EQ(renderedLines(), 1u);
}

TEST_F(GLDebugDrawerTest, AProgramWithoutPositionDrawsWithoutError) {
  Shader blind(HOFWELT_SOURCE_DIR "/tests/fixtures/world/no_position.vert",
               HOFWELT_DATA_DIR "/debug_shader.frag");
  // Swaps the program after construction, so renderLines must work with a shader the drawer was
  // not built with and still empty the batch.
  drawer->shader = &blind;
  glUseProgram(blind.program);
  addLines(2);
  drawer->renderLines();
  EXPECT_FALSE(drawer->hasLines);
}

TEST_F(GLDebugDrawerTest, EverythingButLinesIsOnlyAcknowledged) {
  const btVector3 origin(0, 0, 0);
  const std::vector<std::function<void()>> requests = {
      [&] { drawer->reportErrorWarning("overflow in AABB, object removed from simulation"); },
      [&] { drawer->draw3dText(origin, "text"); },
      [&] { drawer->drawContactPoint(origin, btVector3(0, 1, 0), 0.1f, 1, kRed); },
      [&] { drawer->drawSphere(origin, 2.0f, kRed); },
      [&] { drawer->drawTriangle(origin, btVector3(1, 0, 0), btVector3(0, 1, 0), kRed, 1.0f); },
  };
  for (std::size_t request = 0; request < requests.size(); ++request) {
    // Capturing anew for each request ties the printed text to that one call.
    testing::internal::CaptureStdout();
    requests[request]();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "...\n") << "request " << request;
    EXPECT_FALSE(drawer->hasLines) << "request " << request;
  }
}

TEST_F(GLDebugDrawerTest, ShapesDrawnByBulletBecomeLines) {
  testing::internal::CaptureStdout();
  // These overloads differ from the ones that only print: Bullet's base class splits the shapes
  // into drawLine calls.
  drawer->drawSphere(1.0f, btTransform::getIdentity(), kRed);
  drawer->drawAabb(btVector3(0, 0, 0), btVector3(1, 1, 1), kRed);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(drawer->hasLines);
  // The box alone gives 12 edges of six floats, so a larger count shows that the sphere added
  // lines as well.
  EXPECT_GT(drawer->lineVertices.size(), 12u * 6);
}

}  // namespace
}  // namespace hofwelt::scene
