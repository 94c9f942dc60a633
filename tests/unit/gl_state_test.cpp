// The renderer's record of the state it has set, on the real driver: after any run of
// requests the driver holds what was asked for last, and a forgotten record sets again
// what was changed behind its back.
#include "render/GlState.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/GameFiles.h"
#include "render/Shader.h"
#include "tests/support/GlTestContext.h"

namespace hofwelt {
namespace {

// What the driver says about primitive restart: 0 when it is off.
GLuint driverRestartIndex() {
  // GL keeps the last restart index while restart is switched off, so the switch is asked first.
  // After 7 and then 0 the index query could still give 7, though nothing restarts.
  if (!glIsEnabled(GL_PRIMITIVE_RESTART)) return 0;
  return static_cast<GLuint>(test::integerState(GL_PRIMITIVE_RESTART_INDEX));
}

class GlStateTest : public test::GlTest {};

TEST_F(GlStateTest, DriverHoldsTheRestartIndexAskedForLast) {
  // The runs cover turning on, turning off, repeating, changing the index while on, and coming
  // back to an earlier one. None may be empty, since the check below reads the last entry.
  const std::vector<std::vector<GLuint>> runs = {
      {7}, {7, 0}, {0, 7}, {7, 7}, {7, 9}, {7, 0, 7}, {0, 0}, {9, 7, 0, 0, 9},
  };
  for (const std::vector<GLuint>& run : runs) {
    // Forgetting clears the record but leaves the driver as the run before left it. The run {0, 0}
    // starts with the driver still at 7 from {7, 0, 7}, so its first 0 must really switch restart
    // off and not count as already met.
    glState.forget();
    for (GLuint index : run) glState.setPrimitiveRestart(index);
    EXPECT_EQ(driverRestartIndex(), run.back())
        << "run of " << run.size() << " ending " << run.back();
  }
  // The last run ends at 9, which would otherwise stay on in the context and cut index lists drawn
  // later.
  glState.setPrimitiveRestart(0);
}

// Names come back: a framebuffer made after a bound one was deleted may get its name,
// and must still be bound when asked for.
TEST_F(GlStateTest, FramebufferWithTheNameOfADeletedBoundOneIsBound) {
  GLuint first = 0;
  glGenFramebuffers(1, &first);
  glState.bindFramebuffer(first);
  // Deleting a bound framebuffer makes GL fall back to 0, and the record has to follow. If it
  // still held the old name, a new framebuffer given that name would look bound already and its
  // bind could be skipped.
  glState.deleteFramebuffer(first);
  EXPECT_EQ(test::integerState(GL_DRAW_FRAMEBUFFER_BINDING), 0);
  GLuint second = 0;
  glGenFramebuffers(1, &second);
  glState.bindFramebuffer(second);
  EXPECT_EQ(test::integerState(GL_DRAW_FRAMEBUFFER_BINDING), static_cast<GLint>(second));
  // One bindFramebuffer call has to move both targets, for drawing and for reading.
  EXPECT_EQ(test::integerState(GL_READ_FRAMEBUFFER_BINDING), static_cast<GLint>(second));
  glState.deleteFramebuffer(second);
}

// One reading of the driver's pass state, taken from GL and not from the record. driverPassState
// fills it by position, so the order of the members must match the order of its list.
struct DriverPassState {
  GLint drawFramebuffer, readFramebuffer;
  GLint viewportWidth, viewportHeight;
  bool scissorTest, depthTest, depthWrites, backFaceCulling, blending, wireframe;
};

DriverPassState driverPassState() {
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Room for two values, front and back. Wireframe counts as on only when both are lines.
  GLint modes[2] = {};
  glGetIntegerv(GL_POLYGON_MODE, modes);
  return {test::integerState(GL_DRAW_FRAMEBUFFER_BINDING),
          test::integerState(GL_READ_FRAMEBUFFER_BINDING),
          viewport[2],
          viewport[3],
          glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE,
          glIsEnabled(GL_DEPTH_TEST) == GL_TRUE,
          test::integerState(GL_DEPTH_WRITEMASK) == GL_TRUE,
          glIsEnabled(GL_CULL_FACE) == GL_TRUE,
          glIsEnabled(GL_BLEND) == GL_TRUE,
          modes[0] == GL_LINE && modes[1] == GL_LINE};
}

// Whatever the draws of the pass before changed, a pass begins with exactly the state of
// its one value: its target and viewport, no scissor, and each flag on or off.
TEST_F(GlStateTest, APassBeginsWithTheWholeStateOfItsValue) {
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  const GLint target = static_cast<GLint>(framebuffer);
  // The first pass starts from an empty record, so nothing it asks for can be taken as already
  // set.
  glState.forget();
  const unsigned everyFlag = kDepthTest | kDepthWrites | kBackFaceCulling | kBlending | kWireframe;

  // Turning every flag on first means the next pass, with no flags, has to turn each one off.
  glState.beginPass({framebuffer, {5, 6}, everyFlag});
  DriverPassState state = driverPassState();
  EXPECT_EQ(state.drawFramebuffer, target);
  EXPECT_EQ(state.readFramebuffer, target);
  EXPECT_EQ(state.viewportWidth, 5);
  EXPECT_EQ(state.viewportHeight, 6);
  EXPECT_FALSE(state.scissorTest);
  EXPECT_TRUE(state.depthTest && state.depthWrites && state.backFaceCulling && state.blending &&
              state.wireframe);

  glState.setScissor(PixelBox{{1, 2}, {3, 4}});  // as a draw narrows its pass
  // Target, size and all five flags differ from the pass before, and the scissor just set must go
  // too. Anything beginPass left alone would show as the old value.
  glState.beginPass({0, {7, 8}, 0});
  state = driverPassState();
  EXPECT_EQ(state.drawFramebuffer, 0);
  EXPECT_EQ(state.readFramebuffer, 0);
  EXPECT_EQ(state.viewportWidth, 7);
  EXPECT_EQ(state.viewportHeight, 8);
  EXPECT_FALSE(state.scissorTest);
  EXPECT_FALSE(state.depthTest || state.depthWrites || state.backFaceCulling || state.blending ||
               state.wireframe);

  // A mixed value after an all-off one: two flags come on while three stay off, so a flag wired to
  // its neighbour's switch is noticed.
  glState.beginPass({framebuffer, {5, 6}, kDepthTest | kWireframe});
  state = driverPassState();
  EXPECT_TRUE(state.depthTest && state.wireframe);
  EXPECT_FALSE(state.depthWrites || state.backFaceCulling || state.blending);
  glState.deleteFramebuffer(framebuffer);
  // Leaves the window's framebuffer bound with depth writes on, as in a fresh context. With them
  // off, even a clear of the depth buffer would do nothing.
  glState.beginPass({0, {7, 8}, kDepthWrites});
}

// One kind of state and how to test it: set it through glState, undo it with plain GL calls, and
// ask the driver whether the set value is there.
struct StateKind {
  const char* name;
  std::function<void()> setThroughRecord;  // to a value other than the context's default
  std::function<void()> changeBehindIt;    // back to the default, without the record
  std::function<bool()> holdsRecordedValue;
};

TEST_F(GlStateTest, ForgottenRecordSetsAgainWhatChangedBehindIt) {
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  // Lives to the end of the test, because the program row below makes its program current.
  const Shader shader(files::kSimpleShader.vertex, files::kSimpleShader.fragment);
  const GLuint program = shader.program;
  // Blending has two rows with the same request, one undoing the switch and one the blend factors,
  // so setBlending(true) must restore both. Depth writes are asked for as off, since a fresh
  // context has them on.
  const StateKind kinds[] = {
      {"blending", [] { glState.setBlending(true); }, [] { glDisable(GL_BLEND); },
       [] { return glIsEnabled(GL_BLEND) == GL_TRUE; }},
      {"depth writes", [] { glState.setDepthWrites(false); }, [] { glDepthMask(GL_TRUE); },
       [] { return test::integerState(GL_DEPTH_WRITEMASK) == GL_FALSE; }},
      {"restart", [] { glState.setPrimitiveRestart(5); }, [] { glDisable(GL_PRIMITIVE_RESTART); },
       [] { return driverRestartIndex() == 5; }},
      {"viewport",
       [] {
         glState.setViewport({3, 4});
       },
       [] { glViewport(0, 0, 10, 10); },
       [] {
         GLint viewport[4] = {};
         glGetIntegerv(GL_VIEWPORT, viewport);
         return viewport[2] == 3 && viewport[3] == 4;
       }},
      {"scissor",
       [] {
         // The first pair is the corner and the second the size, so GL reports the box as 1, 2, 3,
         // 4.
         glState.setScissor(PixelBox{{1, 2}, {3, 4}});
       },
       [] { glDisable(GL_SCISSOR_TEST); },
       [] {
         GLint box[4] = {};
         glGetIntegerv(GL_SCISSOR_BOX, box);
         return glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE && box[0] == 1 && box[1] == 2 &&
                box[2] == 3 && box[3] == 4;
       }},
      {"blend function", [] { glState.setBlending(true); }, [] { glBlendFunc(GL_ONE, GL_ZERO); },
       [] {
         return test::integerState(GL_BLEND_SRC_RGB) == GL_SRC_ALPHA &&
                test::integerState(GL_BLEND_DST_RGB) == GL_ONE_MINUS_SRC_ALPHA;
       }},
      {"depth test", [] { glState.setDepthTest(true); }, [] { glDisable(GL_DEPTH_TEST); },
       [] { return glIsEnabled(GL_DEPTH_TEST) == GL_TRUE; }},
      {"back-face culling", [] { glState.setBackFaceCulling(true); },
       [] {
         glDisable(GL_CULL_FACE);
         // With the culled face turned to the front as well, switching culling on again is not
         // enough: the request must also set the back face.
         glCullFace(GL_FRONT);
       },
       [] {
         return glIsEnabled(GL_CULL_FACE) == GL_TRUE &&
                test::integerState(GL_CULL_FACE_MODE) == GL_BACK;
       }},
      {"wireframe", [] { glState.setWireframe(true); },
       [] { glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); },
       [] {
         // The mode of the front and of the back faces: two values.
         GLint modes[2] = {};
         glGetIntegerv(GL_POLYGON_MODE, modes);
         return modes[0] == GL_LINE && modes[1] == GL_LINE;
       }},
      {"program", [program] { glState.useProgram(program); }, [] { glUseProgram(0); },
       [program] { return test::integerState(GL_CURRENT_PROGRAM) == static_cast<GLint>(program); }},
      {"read framebuffer", [framebuffer] { glState.bindReadFramebuffer(framebuffer); },
       [] { glBindFramebuffer(GL_READ_FRAMEBUFFER, 0); },
       [framebuffer] {
         return test::integerState(GL_READ_FRAMEBUFFER_BINDING) == static_cast<GLint>(framebuffer);
       }},
      {"framebuffer", [framebuffer] { glState.bindFramebuffer(framebuffer); },
       [] { glBindFramebuffer(GL_FRAMEBUFFER, 0); },
       [framebuffer] {
         return test::integerState(GL_DRAW_FRAMEBUFFER_BINDING) ==
                    static_cast<GLint>(framebuffer) &&
                test::integerState(GL_READ_FRAMEBUFFER_BINDING) == static_cast<GLint>(framebuffer);
       }},
  };
  for (const StateKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    // Drops what the kind before left in the record, so that this first request reaches the
    // driver.
    glState.forget();
    kind.setThroughRecord();
    // Shows that the request works at all. Without this, a failure further down could not be laid
    // on the forgetting.
    EXPECT_TRUE(kind.holdsRecordedValue());
    kind.changeBehindIt();
    // The step under test: the record still holds the value the driver has just lost, and a
    // request for that same value could be skipped if it were not forgotten.
    glState.forget();
    kind.setThroughRecord();
    EXPECT_TRUE(kind.holdsRecordedValue());
    // Undoes the state again, so that one kind does not carry over into the next.
    kind.changeBehindIt();
  }
  // Deleted with a plain GL call that glState does not see, so the record is forgotten afterwards
  // and keeps no name or setting from this test.
  glDeleteFramebuffers(1, &framebuffer);
  glState.forget();
}

}  // namespace
}  // namespace hofwelt
