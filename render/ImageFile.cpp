#include "render/ImageFile.h"

#include <FreeImage.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "base/FileBytes.h"
#include "render/MipmapRows.h"

namespace hofwelt {
namespace {

// No driver the game runs on takes a larger texture, and a few bytes of a compressed
// file claiming more would have the decoder fill gigabytes.
constexpr unsigned kLargestSide = 16384;

// The game's pictures are PNG and JPEG files, decoded by libpng and libjpeg. FreeImage's
// own readers of other formats fail badly on damaged files (a run-length TGA header makes
// one write through a null pointer, 52 bytes of GIF unpack to 263 million pixels), so
// those formats are not read at all.
bool isReadFormat(FREE_IMAGE_FORMAT format) { return format == FIF_PNG || format == FIF_JPEG; }

std::uint32_t bigEndian32(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// libpng allocates and clears the length a chunk claims before reading it, so 300 bytes
// claiming a 2 GiB text chunk would stall the game for seconds. A chunk (length, type,
// data, checksum) running past the end of the file marks it as damaged; whatever follows
// the closing chunk is never read.
bool pngChunksFitTheFile(const std::uint8_t* bytes, std::size_t size) {
  constexpr std::size_t kSignatureBytes = 8;
  constexpr std::size_t kChunkFrameBytes = 12;
  for (std::size_t offset = kSignatureBytes; offset < size;) {
    if (size - offset < kChunkFrameBytes) return false;
    const std::size_t chunkBytes = kChunkFrameBytes + bigEndian32(bytes + offset);
    if (chunkBytes > size - offset) return false;
    if (std::memcmp(bytes + offset + 4, "IEND", 4) == 0) return true;
    offset += chunkBytes;
  }
  return false;
}

bool isReadableFile(FREE_IMAGE_FORMAT format, const std::uint8_t* bytes, std::size_t size) {
  return isReadFormat(format) && (format != FIF_PNG || pngChunksFitTheFile(bytes, size));
}

// Null when the bytes are not a file of a read format or do not decode.
FIBITMAP* decodeFromMemory(const std::uint8_t* bytes, std::size_t size, int flags) {
  prepareImageDecoding();
  // An empty block would open a stream for writing; FreeImage sizes streams in 32 bits.
  if (size == 0 || size > std::numeric_limits<DWORD>::max()) return nullptr;
  FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(bytes), static_cast<DWORD>(size));
  const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(memory, 0);
  FIBITMAP* bitmap = isReadableFile(format, bytes, size)
                         ? FreeImage_LoadFromMemory(format, memory, flags)
                         : nullptr;
  FreeImage_CloseMemory(memory);
  return bitmap;
}

// FreeImage may pad each scan line; the copy drops the padding so rows are tightly packed.
ImageData copyPixels(FIBITMAP* bitmap) {
  ImageData image;
  image.width = static_cast<int>(FreeImage_GetWidth(bitmap));
  image.height = static_cast<int>(FreeImage_GetHeight(bitmap));
  const BYTE* bits = FreeImage_GetBits(bitmap);
  if (image.empty() || !bits) return {};
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
  const std::size_t pitch = FreeImage_GetPitch(bitmap);
  image.pixels.resize(rowBytes * static_cast<std::size_t>(image.height));
  for (std::size_t row = 0; row < static_cast<std::size_t>(image.height); ++row) {
    std::memcpy(image.pixels.data() + row * rowBytes, bits + row * pitch, rowBytes);
  }
  return image;
}

// Takes ownership of the decoded bitmap, which may be null.
ImageData convertTo32Bits(FIBITMAP* decoded) {
  if (!decoded) return {};
  FIBITMAP* converted = FreeImage_ConvertTo32Bits(decoded);
  FreeImage_Unload(decoded);
  if (!converted) return {};
  ImageData image = copyPixels(converted);
  FreeImage_Unload(converted);
  return image;
}

}  // namespace

// FreeImage counts its initialisations in a plain integer, so it is initialised once
// here, under the guard of a function-local static, however many threads decode. Asked
// to look for plug-ins on Windows, it makes the program's folder the working directory
// of the whole process while it searches, and a file read meanwhile on another thread is
// then taken from there; the game's formats are built in.
void prepareImageDecoding() {
  static const bool ready = [] {
    FreeImage_Initialise(TRUE);
    return true;
  }();
  (void)ready;
}

// Files are decoded from memory too, so the game reads its images exactly as the fuzz
// tests feed them.
ImageData readImageData(const std::string& path, Mipmaps mipmaps) {
  const std::vector<std::uint8_t> bytes = readFileBytes(path).value_or(std::vector<std::uint8_t>{});
  return withMipmapChain(decodeImage32(bytes.data(), bytes.size()), mipmaps);
}

ImageData withMipmapChain(ImageData image, Mipmaps mipmaps) {
  if (mipmaps == Mipmaps::Build) addMipmapChain(image);
  return image;
}

ImageData decodeImage32(const std::uint8_t* bytes, std::size_t size) {
  const ImageSize claimed = claimedImageSize(bytes, size);
  if (claimed.width == 0 || claimed.height == 0 || claimed.width > kLargestSide ||
      claimed.height > kLargestSide) {
    return {};
  }
  return convertTo32Bits(decodeFromMemory(bytes, size, 0));
}

ImageSize claimedImageSize(const std::uint8_t* bytes, std::size_t size) {
  FIBITMAP* header = decodeFromMemory(bytes, size, FIF_LOAD_NOPIXELS);
  if (!header) return {};
  const ImageSize claimed{FreeImage_GetWidth(header), FreeImage_GetHeight(header)};
  FreeImage_Unload(header);
  return claimed;
}

}  // namespace hofwelt
