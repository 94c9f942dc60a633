/*
 * Loads, saves and measures pictures held as packed RGB bytes. The region measures share one pixel
 * walk and differ in what they accumulate, while the whole-picture measures run over the bytes or
 * a grid of visited flags. Rows run from the top in memory, so both loading and saving flip them
 * against FreeImage's order. A file that cannot be loaded gives an empty picture instead of a test
 * failure, so the caller has to check for it.
 */
#include "tests/support/Picture.h"

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

#include "render/ImageFile.h"
#include "tests/support/PictureFile.h"

namespace hofwelt::test {
namespace {

// Visits row by row from the top, left to right within a row; spotOf relies on this order. Nothing
// is clamped, so the fractions must stay within 0..1 or the visitor gets pixels outside the
// picture.
template <typename Visit>
void forEachPixel(const Picture& picture, const Region& region, Visit visit) {
  // Edges are cut down to whole pixels and the right and bottom ones are excluded: 0.25 to 0.5 of
  // 10 columns gives 2, 3 and 4. Regions that share an edge therefore share no pixel.
  const int left = static_cast<int>(region.left * picture.width);
  const int right = static_cast<int>(region.right * picture.width);
  const int top = static_cast<int>(region.top * picture.height);
  const int bottom = static_cast<int>(region.bottom * picture.height);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) visit(x, y);
  }
}

}  // namespace

Rgb Picture::at(int x, int y) const {
  // Rows have no padding: in a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
  // The coordinates are not checked.
  const std::size_t offset = (static_cast<std::size_t>(y) * width + x) * 3;
  return {double(rgb[offset]), double(rgb[offset + 1]), double(rgb[offset + 2])};
}

Picture loadPicture(const std::string& path) {
  Picture picture;
  prepareImageDecoding();
  const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
  if (format == FIF_UNKNOWN) return picture;
  FIBITMAP* loaded = FreeImage_Load(format, path.c_str(), 0);
  if (!loaded) return picture;
  // The conversion returns a new bitmap, so the loaded one is released at once, whether or not it
  // succeeded.
  FIBITMAP* converted = FreeImage_ConvertTo24Bits(loaded);
  FreeImage_Unload(loaded);
  if (!converted) return picture;
  picture.width = static_cast<int>(FreeImage_GetWidth(converted));
  picture.height = static_cast<int>(FreeImage_GetHeight(converted));
  picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
  for (int y = 0; y < picture.height; ++y) {
    // FreeImage keeps the bottom row first; pictures here keep the top row first.
    const BYTE* row = FreeImage_GetScanLine(converted, picture.height - 1 - y);
    for (int x = 0; x < picture.width; ++x) {
      std::uint8_t* pixel = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
      // FreeImage's channel order depends on the platform, hence its index constants instead of 0,
      // 1, 2.
      pixel[0] = row[x * 3 + FI_RGBA_RED];
      pixel[1] = row[x * 3 + FI_RGBA_GREEN];
      pixel[2] = row[x * 3 + FI_RGBA_BLUE];
    }
  }
  FreeImage_Unload(converted);
  return picture;
}

void savePicture(const Picture& picture, const std::string& path) {
  // FreeImage keeps the bottom row first.
  savePicture(path, FIF_PNG, 24, picture.width, picture.height, [&picture](int x, int y) {
    const Rgb pixel = picture.at(x, picture.height - 1 - y);
    return Rgba{static_cast<std::uint8_t>(pixel.red), static_cast<std::uint8_t>(pixel.green),
                static_cast<std::uint8_t>(pixel.blue), 255};
  });
}

Rgb meanColor(const Picture& picture, const Region& region) {
  Rgb sum;
  long count = 0;
  forEachPixel(picture, region, [&](int x, int y) {
    const Rgb pixel = picture.at(x, y);
    sum.red += pixel.red;
    sum.green += pixel.green;
    sum.blue += pixel.blue;
    ++count;
  });
  // A region too small to hold a pixel gives black instead of a division by zero.
  if (count == 0) return sum;
  return {sum.red / count, sum.green / count, sum.blue / count};
}

double fractionOf(const Picture& picture, const Region& region,
                  const std::function<bool(const Rgb&)>& predicate) {
  long hits = 0, count = 0;
  forEachPixel(picture, region, [&](int x, int y) {
    hits += predicate(picture.at(x, y)) ? 1 : 0;
    ++count;
  });
  return count ? double(hits) / count : 0.0;
}

Spot spotOf(const Picture& picture, const Region& region,
            const std::function<bool(const Rgb&)>& predicate) {
  Spot spot;
  double columns = 0, rows = 0;
  forEachPixel(picture, region, [&](int x, int y) {
    if (!predicate(picture.at(x, y))) return;
    columns += x;
    rows += y;
    // Rows arrive in rising order, so the first hit fixes the top and the latest one the bottom:
    // hits in rows 4, 4 and 7 give top 4, bottom 7 and mean row 5.
    if (spot.pixels++ == 0) spot.top = y;
    spot.bottom = y;
  });
  if (spot.pixels > 0) {
    spot.column = columns / spot.pixels;
    spot.row = rows / spot.pixels;
  }
  return spot;
}

double meanDifference(const Picture& a, const Picture& b, const Region& region) {
  // The largest difference possible, so pictures of unequal size fail a check for likeness.
  if (a.width != b.width || a.height != b.height) return 255.0;
  double sum = 0;
  long count = 0;
  forEachPixel(a, region, [&](int x, int y) {
    const Rgb p = a.at(x, y), q = b.at(x, y);
    sum += std::fabs(p.red - q.red) + std::fabs(p.green - q.green) + std::fabs(p.blue - q.blue);
    // Three channels per pixel: one pixel differing by 3, 0 and 6 gives 9 / 3 = 3.
    count += 3;
  });
  return count ? sum / count : 0.0;
}

double fractionDifferingBy(const Picture& a, const Picture& b, int levels) {
  // Testing for an empty picture also keeps the final division from being 0 / 0.
  if (a.width != b.width || a.height != b.height || a.empty()) return 1.0;
  long differing = 0;
  for (std::size_t pixel = 0; pixel < a.rgb.size(); pixel += 3) {
    for (std::size_t channel = pixel; channel < pixel + 3; ++channel) {
      if (std::abs(int(a.rgb[channel]) - int(b.rgb[channel])) > levels) {
        ++differing;
        // One channel is enough; going on could count the same pixel up to three times.
        break;
      }
    }
  }
  return double(differing) / (double(a.width) * a.height);
}

std::vector<long> patchSizes(const Picture& picture,
                             const std::function<bool(const Rgb&)>& predicate, long minimumSize) {
  const auto index = [&](int x, int y) { return static_cast<std::size_t>(y) * picture.width + x; };
  std::vector<bool> seen(static_cast<std::size_t>(picture.width) * picture.height, false);
  std::vector<long> sizes;
  std::vector<std::pair<int, int>> open;
  // Flood fill with an explicit stack, so a large patch cannot exhaust the call stack. Pixels are
  // marked when first looked at, passing or not, so none is pushed or counted twice.
  const auto visit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height || seen[index(x, y)]) return;
    seen[index(x, y)] = true;
    if (predicate(picture.at(x, y))) open.emplace_back(x, y);
  };
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (seen[index(x, y)]) continue;
      long size = 0;
      visit(x, y);
      while (!open.empty()) {
        const auto [px, py] = open.back();
        open.pop_back();
        ++size;
        visit(px + 1, py);
        visit(px - 1, py);
        visit(px, py + 1);
        visit(px, py - 1);
      }
      if (size >= minimumSize) sizes.push_back(size);
    }
  }
  // Sorting through reverse iterators puts the largest first.
  std::sort(sizes.rbegin(), sizes.rend());
  return sizes;
}

bool isSkyBlue(const Rgb& c) { return c.blue > c.red + 15 && c.blue > 90; }
bool isMeadowGreen(const Rgb& c) { return c.green > c.red && c.green > c.blue && c.green > 40; }
bool isWhiteHide(const Rgb& c) {
  // Red and green are each held against blue, so they may differ from one another by almost 50:
  // 150, 110, 130 still passes.
  return c.brightness() > 110 && std::fabs(c.red - c.blue) < 25 && std::fabs(c.green - c.blue) < 25;
}
bool isBlackHide(const Rgb& c) {
  const double darkest = std::min({c.red, c.green, c.blue});
  const double brightest = std::max({c.red, c.green, c.blue});
  // The spread tells black from dark green: 20, 24, 27 passes with 7, but 10, 20, 12 fails with
  // 10.
  return brightest < 30 && brightest - darkest < 8;
}

}  // namespace hofwelt::test
