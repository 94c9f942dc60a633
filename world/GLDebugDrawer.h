// Bullet's debug drawing on OpenGL 3.3: line segments are collected and drawn in one
// batch; every other request and every warning is acknowledged with "..." on the console.
#pragma once

#include <GL/glew.h>
#include <LinearMath/btIDebugDraw.h>

#include <vector>

namespace hofwelt {
class Shader;
}

namespace hofwelt::scene {

class GLDebugDrawer : public btIDebugDraw {
 public:
  // Leaves its vertex array bound.
  explicit GLDebugDrawer(Shader* shader);
  ~GLDebugDrawer() override;
  GLDebugDrawer(const GLDebugDrawer&) = delete;
  GLDebugDrawer& operator=(const GLDebugDrawer&) = delete;

  void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
  void drawLine(const btVector3& from, const btVector3& to, const btVector3& fromColor,
                const btVector3& toColor) override;
  void drawSphere(const btVector3& p, btScalar radius, const btVector3& color) override;
  void drawTriangle(const btVector3& v0, const btVector3& v1, const btVector3& v2,
                    const btVector3& color, btScalar alpha) override;
  void drawContactPoint(const btVector3& pointOnB, const btVector3& normalOnB, btScalar distance,
                        int lifeTime, const btVector3& color) override;
  void reportErrorWarning(const char* warningString) override;
  void draw3dText(const btVector3& location, const char* textString) override;
  void setDebugMode(int mode) override;
  int getDebugMode() const override;

  // Draws the collected lines with the current program, which must be the drawer's own
  // with its "view_proj" set, then discards them. At most 2500 lines a batch are drawn.
  // Named by the game's design; the game never calls it, as no frame draws the lines.
  virtual void renderLines();

  // Bullet's own sphere and triangle overloads stay callable next to the overrides.
  using btIDebugDraw::drawSphere;
  using btIDebugDraw::drawTriangle;

  int debugMode = 0;
  Shader* shader = nullptr;  // not owned
  GLuint vertexBuffer = 0;
  std::vector<float> lineVertices;  // x, y, z of each line end, in arrival order
  GLuint vertexArray = 0;
  bool hasLines = false;

 private:
  // Returns the number of vertices uploaded.
  GLsizei uploadLines();
  void appendLine(const btVector3& from, const btVector3& to);
};

}  // namespace hofwelt::scene
