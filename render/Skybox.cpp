/*
 * Draws the sky as six textured strips out of one vertex buffer. The constructor loads a texture
 * for each face, sets its sampler object and describes the interleaved records to the vertex
 * array; it needs a current context and builds the program first, because the attributes are found
 * by name in it. Each draw then only binds a face's texture and sampler and issues its four
 * vertices.
 */
#include "render/Skybox.h"

#include "base/GameFiles.h"
#include "render/BufferObject.h"
#include "render/GlState.h"
#include "render/Shader.h"
#include "render/SkyboxGeometry.h"
#include "render/Texture.h"
#include "render/TextureBinding.h"
#include "render/TextureUnits.h"
#include "render/VertexAttribute.h"

namespace hofwelt {
namespace {

// Clamped and without mipmaps, so that no texel of a face's opposite edge shows at the seams.
void configureFaceSampler(const Texture& face) {
  // Set on the sampler object, whose values replace the texture's own while it is bound to the
  // unit; draw() therefore binds both.
  glSamplerParameteri(face.sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(face.sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(face.sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(face.sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

// One of the floats of each interleaved vertex record.
AttributeLayout recordField(GLint components, int floatOffset) {
  const auto stride = static_cast<GLsizei>(kSkyboxFloatsPerVertex * sizeof(float));
  // Offsets are counted in floats and become bytes here: the coordinate at float 3 starts at byte
  // 12 of a 32-byte record.
  return {components, GL_FLOAT, GL_FALSE, stride, floatOffset * sizeof(float)};
}

static_assert(files::kSkyFaceImages.size() == kSkyboxFaceCount, "one image a face");

}  // namespace

Skybox::Skybox() {
  shader = new Shader(files::kSkyboxShader.vertex, files::kSkyboxShader.fragment);
  for (int face = 0; face < kSkyboxFaceCount; ++face) {
    const files::Image& image = files::kSkyFaceImages[face];
    faces[face] = new Texture(image.path, textureUnit(kColorImageUnit), image.mipmaps);
    configureFaceSampler(*faces[face]);
  }
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  vertices = skyboxVertices();
  vertexBuffer = createStaticBuffer(GL_ARRAY_BUFFER, vertices);
  pointNamedAttribute(shader->program, "inPosition", vertexBuffer,
                      recordField(3, kSkyboxPositionOffset));
  pointNamedAttribute(shader->program, "inCoord", vertexBuffer, recordField(2, kSkyboxCoordOffset));
}

Skybox::~Skybox() {
  for (Texture* face : faces) delete face;
  delete shader;
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
}

void Skybox::draw() {
  glState.useProgram(shader->program);
  // The sky only fills what nearer geometry left uncovered and must not hide what comes later.
  glState.setDepthWrites(false);
  glBindVertexArray(vertexArray);
  // One call a face, as each has its own image and its strip must not run on into the next; face 2
  // draws vertices 8 to 11.
  for (int face = 0; face < kSkyboxFaceCount; ++face) {
    bindTextureToUnit(kColorImageUnit, faces[face]->texture);
    glBindSampler(kColorImageUnit, faces[face]->sampler);
    glDrawArrays(GL_TRIANGLE_STRIP, face * kSkyboxVerticesPerFace, kSkyboxVerticesPerFace);
  }
  // A sampler left bound would override the filters and wrapping of whatever texture this unit
  // holds next.
  glBindSampler(kColorImageUnit, 0);
}

}  // namespace hofwelt
