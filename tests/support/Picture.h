// Screenshots and render targets as plain pixel arrays, with the few measures the
// picture tests need.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hofwelt::test {

struct Rgb {
  double red = 0, green = 0, blue = 0;
  double brightness() const { return (red + green + blue) / 3.0; }
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // top row first, 3 bytes per pixel

  bool empty() const { return width <= 0 || height <= 0; }
  Rgb at(int x, int y) const;  // y = 0 is the top row
};

// A rectangle in fractions of the picture: left, top, right, bottom in 0..1.
struct Region {
  double left, top, right, bottom;
};

Picture loadPicture(const std::string& path);
// Saves `picture` as a PNG file; fails the test when it cannot be written.
void savePicture(const Picture& picture, const std::string& path);
Rgb meanColor(const Picture& picture, const Region& region);
double fractionOf(const Picture& picture, const Region& region,
                  const std::function<bool(const Rgb&)>& predicate);
// Where the pixels of a region that pass a predicate lie: how many, their mean column
// and row, and the first and last row that holds one. Columns and rows are -1 when none
// does.
struct Spot {
  long pixels = 0;
  double column = -1.0, row = -1.0;
  int top = -1, bottom = -1;

  int rowsSpanned() const { return pixels > 0 ? bottom - top + 1 : 0; }
};
Spot spotOf(const Picture& picture, const Region& region,
            const std::function<bool(const Rgb&)>& predicate);
// Mean absolute difference per channel (0..255) between two pictures of one size.
double meanDifference(const Picture& a, const Picture& b, const Region& region);
// Fraction of the pixels where some channel of `a` and `b` differs by more than
// `levels`; 1 when the pictures differ in size.
double fractionDifferingBy(const Picture& a, const Picture& b, int levels);
// Sizes in pixels of the separate patches (4-connected) whose pixels all pass
// `predicate`, largest first; patches smaller than `minimumSize` are left out.
std::vector<long> patchSizes(const Picture& picture,
                             const std::function<bool(const Rgb&)>& predicate, long minimumSize);

// The scene's colours as the picture tests tell them apart.
bool isSkyBlue(const Rgb& c);
bool isMeadowGreen(const Rgb& c);
// White hide, as Mirla's spots show it; the meadow has no large white areas.
bool isWhiteHide(const Rgb& c);
// Black hide: her dark patches are colourless, where the darkest meadow stays green.
bool isBlackHide(const Rgb& c);

}  // namespace hofwelt::test
