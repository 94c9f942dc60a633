// Screenshots as plain pixel arrays and the measures the picture cases take of them, the
// same as the desktop's (tests/support/Picture.cpp), so that one set of thresholds
// judges both builds.

export class Picture {
  // `rgb`: 3 bytes a pixel, top row first.
  constructor(width, height, rgb) {
    this.width = width;
    this.height = height;
    this.rgb = rgb;
  }

  at(x, y) {
    const offset = (y * this.width + x) * 3;
    const red = this.rgb[offset];
    const green = this.rgb[offset + 1];
    const blue = this.rgb[offset + 2];
    return { red, green, blue, brightness: (red + green + blue) / 3 };
  }
}

// A rectangle in fractions of the picture: left, top, right, bottom in 0..1.
export const wholePicture = { left: 0, top: 0, right: 1, bottom: 1 };

function forEachPixel(picture, region, visit) {
  const left = Math.trunc(region.left * picture.width);
  const right = Math.trunc(region.right * picture.width);
  const top = Math.trunc(region.top * picture.height);
  const bottom = Math.trunc(region.bottom * picture.height);
  for (let y = top; y < bottom; ++y) {
    for (let x = left; x < right; ++x) visit(x, y);
  }
}

export function fractionOf(picture, region, predicate) {
  let hits = 0;
  let count = 0;
  forEachPixel(picture, region, (x, y) => {
    if (predicate(picture.at(x, y))) ++hits;
    ++count;
  });
  return count ? hits / count : 0;
}

function sameSize(a, b) {
  return a.width === b.width && a.height === b.height;
}

// Whether pixel (x, y) lies in one of the boxes ({ left, top, width, height } in pixels).
function inAnyBox(boxes, x, y) {
  return boxes.some((box) => x >= box.left && x < box.left + box.width && y >= box.top && y < box.top + box.height);
}

// Mean absolute difference per channel (0..255) in `region`, outside every box of
// `outside`; 255 for pictures of two sizes.
export function meanDifference(a, b, region = wholePicture, outside = []) {
  if (!sameSize(a, b)) return 255;
  let sum = 0;
  let count = 0;
  forEachPixel(a, region, (x, y) => {
    if (inAnyBox(outside, x, y)) return;
    const offset = (y * a.width + x) * 3;
    for (let channel = offset; channel < offset + 3; ++channel) {
      sum += Math.abs(a.rgb[channel] - b.rgb[channel]);
    }
    count += 3;
  });
  return count ? sum / count : 0;
}

// The fraction of the pixels outside every box of `outside` where some channel differs by
// more than `levels`; 1 for pictures of two sizes.
export function fractionDifferingBy(a, b, levels, outside = []) {
  if (!sameSize(a, b) || a.width === 0 || a.height === 0) return 1;
  let differing = 0;
  let counted = 0;
  for (let y = 0; y < a.height; ++y) {
    for (let x = 0; x < a.width; ++x) {
      if (inAnyBox(outside, x, y)) continue;
      ++counted;
      const pixel = (y * a.width + x) * 3;
      for (let channel = pixel; channel < pixel + 3; ++channel) {
        if (Math.abs(a.rgb[channel] - b.rgb[channel]) > levels) {
          ++differing;
          break;
        }
      }
    }
  }
  return counted > 0 ? differing / counted : 1;
}

// The fraction of the pixels of a box ({ left, top, width, height } in pixels) that pass
// `predicate`.
export function fractionOfBox(picture, box, predicate) {
  let passing = 0;
  for (let y = box.top; y < box.top + box.height; ++y) {
    for (let x = box.left; x < box.left + box.width; ++x) if (predicate(picture.at(x, y))) ++passing;
  }
  return box.width * box.height > 0 ? passing / (box.width * box.height) : 0;
}

// The scene's colours as the picture tests tell them apart.
export const isSkyBlue = (c) => c.blue > c.red + 15 && c.blue > 90;
export const isMeadowGreen = (c) => c.green > c.red && c.green > c.blue && c.green > 40;
// Mirla's black hide: no meadow, sky, cloud, flower, drop or hole in the meadow is
// colourless and that dark (white tells nothing: clouds, flowers and drops are as white
// as her spots).
export function isBlackHide(c) {
  const darkest = Math.min(c.red, c.green, c.blue);
  const brightest = Math.max(c.red, c.green, c.blue);
  return brightest < 30 && brightest - darkest < 8;
}

// How many pixels in `region` pass `predicate`, and their mean column (-1 when none does).
export function spotOf(picture, region, predicate) {
  let columns = 0;
  let pixels = 0;
  forEachPixel(picture, region, (x, y) => {
    if (!predicate(picture.at(x, y))) return;
    columns += x;
    ++pixels;
  });
  return { pixels, column: pixels ? columns / pixels : -1 };
}
// The words' letters are a warm white, where clouds, the sun's glare and Mirla's spots are
// as blue as they are red or bluer; their outline is dark and blue.
export const isLetterWhite = (c) => c.red >= 215 && c.green >= 205 && c.blue <= c.red - 20;
export const isOutlineDark = (c) => c.brightness < 90 && c.blue > c.red + 5;
