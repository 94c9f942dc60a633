// The sun: a fixed point light with the sphere that the lens flare sees.
#include "world/Light.h"

#include <algorithm>
#include <vector>

#include "app/Globals.h"
#include "base/GameFiles.h"
#include "render/Mesh.h"
#include "render/ModelFile.h"

namespace hofwelt::scene {
namespace {

// The radius is measured on vertices already moved to world space, so the model matrix's scale
// counts: a unit sphere scaled by 3 about its centre gives 3, and an empty list gives 0. The light
// stores no position of its own but reads it from its mesh, which also does the drawing.
float farthestVertexDistance(const std::vector<float>& positions, const glm::mat4& model,
                             const glm::vec3& centre) {
  float farthest = 0.0f;
  for (std::size_t i = 0; i + 2 < positions.size(); i += 3) {
    const glm::vec3 vertex(model *
                           glm::vec4(positions[i], positions[i + 1], positions[i + 2], 1.0f));
    farthest = std::max(farthest, glm::distance(vertex, centre));
  }
  return farthest;
}

}  // namespace

Light::Light(const glm::mat4& model, float intensityRed, float intensityGreen, float intensityBlue,
             float attenuation, float ambientCoefficient)
    : intensities(intensityRed, intensityGreen, intensityBlue),
      attenuation(attenuation),
      ambientCoefficient(ambientCoefficient),
      shader(simpleShader) {
  const ModelFile sunModel(files::kSunModel);
  mesh = new Mesh(sunModel.firstMesh(), model, shader);
  // Needs the mesh to exist, as position() reads through it. The radius is taken once, so
  // rescaling the mesh later would leave it stale.
  boundingRadius = farthestVertexDistance(mesh->positions, model, position());
}

Light::~Light() { delete mesh; }

// The sun stands still.
void Light::update(float) {}

void Light::draw() { mesh->drawTextured(); }

// GLM matrices are indexed by column, and the fourth holds the translation.
glm::vec3 Light::position() const { return glm::vec3(mesh->model[3]); }

}  // namespace hofwelt::scene
