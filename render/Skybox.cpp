#include "render/Skybox.h"

#include "render/Shader.h"
#include "render/SkyboxGeometry.h"
#include "render/Texture.h"

namespace hofwelt {
namespace {

// Clamped and without mipmaps, so that no texel of a face's opposite edge shows at the seams.
void configureFaceSampler(const Texture& face) {
  glSamplerParameteri(face.sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(face.sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(face.sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(face.sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

void pointAttribute(GLuint program, const char* name, GLint size, int floatOffset) {
  const GLuint location = static_cast<GLuint>(glGetAttribLocation(program, name));
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, kSkyboxFloatsPerVertex * sizeof(float),
                        reinterpret_cast<const void*>(floatOffset * sizeof(float)));
}

}  // namespace

Skybox::Skybox() {
  shader = new Shader("skybox_shader.vert", "skybox_shader.frag");
  glUseProgram(shader->program);
  for (int face = 0; face < kSkyboxFaceCount; ++face) {
    faces[face] = new Texture(kSkyboxFaceImages[face], GL_TEXTURE0, Texture::Mipmaps::Skip);
    configureFaceSampler(*faces[face]);
  }
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  vertices = skyboxVertices();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
               vertices.data(), GL_STATIC_DRAW);
  pointAttribute(shader->program, "inPosition", 3, kSkyboxPositionOffset);
  pointAttribute(shader->program, "inCoord", 2, kSkyboxCoordOffset);
}

Skybox::~Skybox() {
  for (Texture* face : faces) delete face;
  delete shader;
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
}

void Skybox::draw() {
  glUseProgram(shader->program);
  // The sky only fills what nearer geometry left uncovered and must not hide what comes later.
  glDepthMask(GL_FALSE);
  glBindVertexArray(vertexArray);
  glActiveTexture(GL_TEXTURE0);
  for (int face = 0; face < kSkyboxFaceCount; ++face) {
    glBindTexture(GL_TEXTURE_2D, faces[face]->texture);
    glBindSampler(0, faces[face]->sampler);
    glDrawArrays(GL_TRIANGLE_STRIP, face * kSkyboxVerticesPerFace, kSkyboxVerticesPerFace);
  }
  glBindSampler(0, 0);
  glDepthMask(GL_TRUE);
}

}  // namespace hofwelt
