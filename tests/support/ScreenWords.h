// The game's words as the picture should show them, laid out by the game's own layout on
// the font the game ships, and whether a picture shows them there: the letters' cores
// bright against the dark outline round them, which no sky, meadow or cow is shaped like.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Captions.h"
#include "render/TextLayout.h"
#include "tests/support/Picture.h"

namespace hofwelt::test {

// The picture the game keeps unless a test gives another size.
inline const glm::ivec2 kGamePicture(800, 800);

// The blocks the game shows after `facts` (one frame of them) at its start.
std::vector<TextBlock> captionsAfter(const CaptionFacts& facts);

// The layout of `blocks` on a picture of `picture` pixels, with the project's metrics,
// which every build ships; fails the test when they do not parse, and lays out nothing.
TextLayout wordsLayout(const std::vector<TextBlock>& blocks,
                       const glm::ivec2& picture = kGamePicture);

// The quads of block `block` alone, drawn whole.
std::vector<GlyphQuad> quadsOf(std::vector<TextBlock> blocks, CaptionBlock block,
                               const glm::ivec2& picture = kGamePicture);

// How much brighter the picture is where the atlas covers the quads' glyphs than just
// round them, where the outline lies: some 150 and more where the words are drawn, near
// 0 where they are not.
double wordContrast(const Picture& picture, const std::vector<GlyphQuad>& quads);

// Drawn whole, or gone.
inline constexpr double kWordsShown = 100.0;
inline constexpr double kWordsGone = 30.0;
bool showsWords(const Picture& picture, const std::vector<GlyphQuad>& quads);
bool showsNoWords(const Picture& picture, const std::vector<GlyphQuad>& quads);

// fractionOf, counting only the pixels outside every box (picture pixels from the
// lower-left corner, as the layout gives them).
double fractionOutside(const Picture& picture, const Region& region,
                       const std::vector<PixelBox>& boxes,
                       const std::function<bool(const Rgb&)>& predicate);

// meanDifference over the whole of two pictures of one size, counting only the pixels
// outside every box.
double meanDifferenceOutside(const Picture& a, const Picture& b,
                             const std::vector<PixelBox>& boxes);

}  // namespace hofwelt::test
