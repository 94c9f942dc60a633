// The sun: a fixed point light with the sphere that the lens flare sees.
#include "world/Light.h"

#include "app/Globals.h"
#include "render/Mesh.h"
#include "world/ModelFile.h"

namespace hofwelt::scene {

Light::Light(const glm::mat4& model, float intensityRed, float intensityGreen, float intensityBlue,
             float attenuation, float ambientCoefficient)
    : intensities(intensityRed, intensityGreen, intensityBlue),
      attenuation(attenuation),
      ambientCoefficient(ambientCoefficient),
      shader(simpleShader) {
  const ModelFile sunModel("Objects/sun.obj");
  mesh = new Mesh(sunModel.firstMesh(), model, shader);
}

Light::~Light() { delete mesh; }

// The sun stands still.
void Light::update(float) {}

void Light::draw() { mesh->drawTextured(); }

glm::vec3 Light::position() const { return glm::vec3(mesh->model[3]); }

}  // namespace hofwelt::scene
