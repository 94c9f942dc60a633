// Scene assembly and teardown on the real driver and Bullet: teardown releases what
// assembly made, GL objects and physics bodies alike, and leaves the window to its owner;
// assembly reads its models, images and sounds from the read-ahead.
#include <GL/glew.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/Globals.h"
#include "app/Scene.h"
#include "render/FrameBuffer.h"
#include "render/Mesh.h"
#include "render/Shader.h"
#include "tests/support/GlTestContext.h"
#include "world/Terrain.h"

namespace hofwelt {
namespace {

using SceneTest = test::GlTest;

TEST_F(SceneTest, TeardownReleasesWhatAssemblyMadeAndLeavesTheWindow) {
  assembleScene();
  assembleSoundStage();
  const GLuint sceneProgram = maskShader->program;
  const GLuint sceneImage = sceneFrameBuffer->colorTexture;
  const GLuint meadowVertices = terrain->mesh->positionBuffer;

  teardownScene();

  const void* const globals[] = {farmer,           cow,
                                 terrain,          sun,
                                 skybox,           shadowMap,
                                 lensFlare,        screenText,
                                 sceneFrameBuffer, lightSourceFrameBuffer,
                                 cameraMatrices,   maskShader,
                                 simpleShader,     debugShader,
                                 lensFlareShader,  physicsWorld,
                                 groundBody,       waterJet,
                                 soundCues,        soundStage};
  for (const void* released : globals) EXPECT_EQ(released, nullptr);
  EXPECT_FALSE(glIsProgram(sceneProgram));
  EXPECT_FALSE(glIsTexture(sceneImage));
  EXPECT_FALSE(glIsBuffer(meadowVertices));
  EXPECT_NE(window, nullptr) << "the window belongs to the code that opened it";

  teardownScene();  // nothing is left to release twice
}

// A model, image or sound that an object reads but the file table leaves out would be read
// on the GL thread, adding its decoding to the wait for the first frame.
TEST_F(SceneTest, AssemblyTakesEveryFileReadAheadAndReadsNoOtherItself) {
  const std::unique_ptr<FileReadAhead> readAhead = readSceneFilesAhead();
  assembleScene();
  assembleSoundStage();
  EXPECT_THAT(readAhead->readOnTheSpot(), testing::IsEmpty());
  EXPECT_THAT(readAhead->neverTaken(), testing::IsEmpty());
  teardownScene();
}

}  // namespace
}  // namespace hofwelt
