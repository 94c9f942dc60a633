// The abstract base of everything the renderer updates and draws as one unit.
#pragma once

namespace hofwelt::scene {

class SceneObject {
 public:
  virtual ~SceneObject() = default;
  virtual void update(float deltaTime) = 0;
  virtual void draw() = 0;
};

}  // namespace hofwelt::scene
