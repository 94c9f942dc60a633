// Mirla's shape: the body and the tail as sets of tubes in the cow's model space (head
// along +x, y up, hooves at y = -0.5, centred on her physics box), each tube with its
// place in the texture atlas and the material painted there.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "tools/generate_data/TriangleMesh.h"
#include "tools/generate_data/Tube.h"

namespace hofwelt::datagen {

enum class CowMaterial { Hide, Muzzle, Udder, Horn, Eye, Tuft };

struct CowPart {
  Tube tube;
  int rings;
  int segments;
  AtlasRect rect;  // the area painted for this part; its mesh uses a margin-shrunk copy
  CowMaterial material;
};

// The point the game swings the tail about; the tail hangs from it at the body's rear.
constexpr glm::vec3 kTailRoot{-0.56772f, 0.32638f, -0.01316f};

std::vector<CowPart> cowBodyParts();
std::vector<CowPart> cowTailParts();

// The rect a part's texture coordinates span: the painted rect less a margin that keeps
// neighbouring parts from bleeding into each other in the smaller mipmap levels.
AtlasRect uvRect(const AtlasRect& painted);

TriangleMesh cowMesh(const std::vector<CowPart>& parts);

}  // namespace hofwelt::datagen
