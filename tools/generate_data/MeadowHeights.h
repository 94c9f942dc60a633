// The meadow's heightmap. The game divides each byte by the number of rows and lowers
// the drawn grid by 2.5, while the collision surface is centred between the lowest and
// the highest height; the two coincide when (lowest + highest byte) / rows is 5. With
// 65 rows that is 325: bytes 70 .. 255 give hills 2.85 units high, and odd rows and
// columns keep the drawn grid only half a unit beside the colliding one.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "tools/generate_data/Image.h"

namespace hofwelt::datagen {

constexpr int kMeadowRows = 65;
constexpr int kMeadowColumns = 65;
constexpr int kLowestByte = 70;
constexpr int kHighestByte = 255;
// Level ground from the farmer's start (1, 1, 1) to the cow's (10, 1, 4), at y = -0.1:
// just under the farmer's capsule (bottom -0.05) and below the cow's box (bottom 0.5).
constexpr int kPlateauByte = 156;

class MeadowHeights {
 public:
  MeadowHeights();

  // Grid row i (world z), column j (world x); row 0 is the bottom line of the picture.
  int byteAt(int row, int column) const { return bytes_[row * kMeadowColumns + column]; }
  // The height of the drawn surface over a point of the grid, rows and columns as reals.
  float heightAt(float row, float column) const;

  // A grey, opaque picture, read back as 32 bits per pixel with equal channels.
  Image image() const;

 private:
  std::vector<std::uint8_t> bytes_;
};

// World (x, z) of the collision grid's vertex (row, column): Bullet centres the field.
glm::vec2 collisionGridPoint(float row, float column);
// World (x, z) of the drawn grid's vertex (row, column), half a unit towards -x and -z.
glm::vec2 drawnGridPoint(float row, float column);

}  // namespace hofwelt::datagen
