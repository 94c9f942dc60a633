// hofwelt_generate_icon <output dir>: paints Mirla's head and writes the game's icon
// as hofwelt.png (256 pixels, for Linux desktops) and hofwelt.ico (16 to 256 pixels,
// for the Windows executable), the same bytes on every run.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/Fatal.h"
#include "tools/generate_icon/IcoFile.h"
#include "tools/generate_icon/MirlaHead.h"

namespace hofwelt::datagen {
namespace {

void check(bool written, const std::string& path) {
  if (!written) fatalError(stderr, "Could not write " + path + "\n");
}

std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each size is painted anew rather than scaled down, so small icons stay sharp.
void writeIcons(const std::filesystem::path& dir) {
  std::vector<IconPicture> pictures;
  for (int size : {16, 24, 32, 48, 64, 256}) {
    const std::string path = (dir / ("hofwelt-" + std::to_string(size) + ".png")).string();
    check(paintMirlaHead(size).savePng(path), path);
    pictures.push_back({size, readFile(path)});
    if (size == 256) {
      std::filesystem::rename(path, dir / "hofwelt.png");
      std::printf("wrote %s\n", (dir / "hofwelt.png").string().c_str());
    } else {
      std::filesystem::remove(path);
    }
  }
  const std::string ico = (dir / "hofwelt.ico").string();
  const std::vector<std::uint8_t> bytes = icoFile(pictures);
  std::ofstream out(ico, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  check(static_cast<bool>(out), ico);
  std::printf("wrote %s\n", ico.c_str());
}

}  // namespace
}  // namespace hofwelt::datagen

int main(int argc, char** argv) {
  if (argc != 2) hofwelt::fatalError(stderr, "Usage: hofwelt_generate_icon <output dir>\n");
  hofwelt::datagen::writeIcons(argv[1]);
  return 0;
}
