// Collects Bullet's debug lines and draws them with the debug program in one call.
#include "world/GLDebugDrawer.h"

#include <algorithm>
#include <iostream>

#include "render/Shader.h"
#include "render/VertexAttribute.h"

namespace hofwelt::scene {

namespace {

// Segments are buffered in memory as they arrive and reach OpenGL only through renderLines, which
// uploads the batch, draws it and empties it. The hasLines flag is raised by every append and
// lowered after a draw, so an empty batch costs no upload or draw call. Construction and
// destruction both call OpenGL, so its context must be current for each.
constexpr std::size_t kMaximumUploadBytes = 60000;  // 5000 vertices, 2500 lines
constexpr std::size_t kBytesPerVertex = 3 * sizeof(float);

// Only lines are drawn; anything else is merely acknowledged.
void acknowledge() { std::cout << "..." << std::endl; }

}  // namespace

GLDebugDrawer::GLDebugDrawer(Shader* shader) : shader(shader) {
  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  uploadLines();
}

GLDebugDrawer::~GLDebugDrawer() {
  // The name is still 0 if no line was ever uploaded; OpenGL ignores deleting 0.
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
}

void GLDebugDrawer::appendLine(const btVector3& from, const btVector3& to) {
  lineVertices.insert(lineVertices.end(), {from.x(), from.y(), from.z(), to.x(), to.y(), to.z()});
  hasLines = true;
}

// The colour is dropped, since the vertices carry positions only.
void GLDebugDrawer::drawLine(const btVector3& from, const btVector3& to, const btVector3&) {
  appendLine(from, to);
}

void GLDebugDrawer::drawLine(const btVector3& from, const btVector3& to, const btVector3&,
                             const btVector3&) {
  appendLine(from, to);
}

void GLDebugDrawer::drawSphere(const btVector3&, btScalar, const btVector3&) { acknowledge(); }

void GLDebugDrawer::drawTriangle(const btVector3&, const btVector3&, const btVector3&,
                                 const btVector3&, btScalar) {
  acknowledge();
}

void GLDebugDrawer::drawContactPoint(const btVector3&, const btVector3&, btScalar, int,
                                     const btVector3&) {
  acknowledge();
}

void GLDebugDrawer::reportErrorWarning(const char*) { acknowledge(); }

void GLDebugDrawer::draw3dText(const btVector3&, const char*) { acknowledge(); }

void GLDebugDrawer::setDebugMode(int mode) { debugMode = mode; }

int GLDebugDrawer::getDebugMode() const { return debugMode; }

GLsizei GLDebugDrawer::uploadLines() {
  if (!hasLines) return 0;
  if (vertexBuffer == 0) glGenBuffers(1, &vertexBuffer);
  // The limit is a whole number of 24-byte lines, so a cut never splits one. With 3000 lines,
  // 72000 bytes are cut to 60000, giving 5000 vertices.
  const std::size_t bytes = std::min(lineVertices.size() * sizeof(float), kMaximumUploadBytes);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), lineVertices.data(),
               GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return static_cast<GLsizei>(bytes / kBytesPerVertex);
}

void GLDebugDrawer::renderLines() {
  glBindVertexArray(vertexArray);
  const GLsizei vertexCount = uploadLines();
  if (!hasLines) return;
  const GLint location = pointNamedAttribute(shader->program, "position", vertexBuffer, {3});
  glDrawArrays(GL_LINES, 0, vertexCount);
  // A negative location means the program has no such attribute; cast to unsigned it would be an
  // invalid index.
  if (location >= 0) glDisableVertexAttribArray(static_cast<GLuint>(location));
  glBindVertexArray(0);
  // This also discards lines beyond the upload limit; they are not carried over to the next batch.
  lineVertices.clear();
  hasLines = false;
}

}  // namespace hofwelt::scene
