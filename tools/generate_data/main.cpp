// hofwelt_generate_data <output data dir>: writes every model, image and sound the game
// reads from data/, built from code with fixed seeds, so each run gives the same files.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "base/Fatal.h"
#include "base/GameFiles.h"
#include "tools/generate_data/CowModel.h"
#include "tools/generate_data/CowTextures.h"
#include "tools/generate_data/EffectImages.h"
#include "tools/generate_data/GameSounds.h"
#include "tools/generate_data/GlyphAtlas.h"
#include "tools/generate_data/MeadowHeights.h"
#include "tools/generate_data/MeadowTexture.h"
#include "tools/generate_data/OggVorbisFile.h"
#include "tools/generate_data/SkyTextures.h"
#include "tools/generate_data/Tube.h"

namespace hofwelt::datagen {
namespace {

// Writes files under the output directory, making folders as needed; a file that
// cannot be written ends the run with a message naming it.
class DataWriter {
 public:
  explicit DataWriter(std::filesystem::path root) : root_(std::move(root)) {}

  void model(const std::string& name, const TriangleMesh& mesh) const {
    check(writeObj(mesh, path(name)), name);
  }
  void jpeg(const std::string& name, const Image& image) const {
    check(image.saveJpeg(path(name), 90), name);
  }
  void png(const std::string& name, const Image& image) const {
    check(image.savePng(path(name)), name);
  }
  void sound(const std::string& name, const Samples& mono) const {
    const std::vector<unsigned char> bytes = encodeOggVorbis(mono, 1);
    std::ofstream file(path(name), std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    check(static_cast<bool>(file.flush()), name);
  }
  void text(const std::string& name, const std::string& text) const {
    std::ofstream file(path(name), std::ios::binary);
    file << text;
    check(static_cast<bool>(file.flush()), name);
  }

 private:
  std::string path(const std::string& name) const {
    const std::filesystem::path file = root_ / name;
    // A folder that cannot be made shows up as the file that cannot be written.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    return file.string();
  }

  static void check(bool written, const std::string& name) {
    if (!written) fatalError(stderr, "Could not write " + name + "\n");
    std::printf("wrote %s\n", name.c_str());
  }

  std::filesystem::path root_;
};

void writeCow(const DataWriter& out) {
  const auto body = cowBodyParts();
  const auto tail = cowTailParts();
  out.model(files::kCowBodyModel, cowMesh(body));
  out.model(files::kCowTailModel, cowMesh(tail));
  out.jpeg(files::kCowBodyImage.path, paintCowTexture(body, 1024));
  out.jpeg(files::kCowTailImage.path, paintCowTexture(tail, 256));
}

void writeMeadow(const DataWriter& out) {
  const MeadowHeights heights;
  out.png(files::kHeightmapImage.path, heights.image());
  out.jpeg(files::kTerrainSurfaceImage.path, paintMeadow(heights, 2048));
}

void writeSky(const DataWriter& out) {
  for (const SkyFace& face : skyFaces()) out.jpeg(face.file, paintSkyFace(face, 1024));
}

// The sun is seen from about 70 units away; a radius of 3 makes a clear disc there.
void writeSun(const DataWriter& out) {
  const Tube sphere =
      ellipsoid(glm::vec3(0.0f), {0.0f, 1.0f, 0.0f}, 3.0f, {1.0f, 0.0f, 0.0f}, 3.0f, 3.0f);
  out.model(files::kSunModel, tessellate(sphere, 24, 48, {{0.0f, 0.0f}, {1.0f, 1.0f}}));
  out.jpeg(files::kSunImage.path, paintSunSurface(128));
}

void writeEffects(const DataWriter& out) {
  out.png(files::kWaterImage.path, paintDroplet(128));
  out.jpeg(files::kChromaticDistortionImage.path, paintChromaticHalo(256));
}

void writeSounds(const DataWriter& out) {
  for (const GameSound& sound : gameSounds()) out.sound(sound.file, sound.make());
}

void writeFont(const DataWriter& out) {
  const std::optional<GlyphAtlas> atlas = drawGlyphAtlas(kDejaVuSansFile);
  if (!atlas) {
    fatalError(stderr, std::string("Could not draw the glyphs of ") + kDejaVuSansFile +
                           ": tools/install-deps.sh installs fonts-dejavu-core\n");
  }
  out.png(files::kGlyphAtlasImage.path, atlas->image);
  out.text(files::kGlyphMetrics, formatFontMetrics(atlas->metrics));
}

void writeAll(const std::filesystem::path& root) {
  const DataWriter out(root);
  writeCow(out);
  writeMeadow(out);
  writeSky(out);
  writeSun(out);
  writeEffects(out);
  writeSounds(out);
  writeFont(out);
}

}  // namespace
}  // namespace hofwelt::datagen

int main(int argc, char** argv) {
  if (argc != 2) {
    hofwelt::fatalError(stderr, "Usage: hofwelt_generate_data <output data dir>\n");
  }
  hofwelt::datagen::writeAll(argv[1]);
  return 0;
}
