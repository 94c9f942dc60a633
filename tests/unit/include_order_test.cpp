// The game's layers include one another only in the order the build declares
// (layers.txt, written by cmake/Layers.cmake), no two modules of one folder include each
// other around a loop, and the README states the same order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace hofwelt {
namespace {

using testing::IsEmpty;

struct Layer {
  std::string name;
  std::vector<std::string> uses;
  std::vector<std::string> files;  // relative to the project
};

// The headers of the game each file includes, by the file's path.
using Includes = std::map<std::string, std::vector<std::string>>;

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> result;
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}

// One line a layer: name|layers it uses|its files.
std::vector<Layer> readLayers(std::istream& in) {
  std::vector<Layer> layers;
  for (std::string line; std::getline(in, line);) {
    const std::size_t first = line.find('|');
    const std::size_t second = line.find('|', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    layers.push_back({line.substr(0, first), words(line.substr(first + 1, second - first - 1)),
                      words(line.substr(second + 1))});
  }
  return layers;
}

std::vector<std::string> quotedIncludes(std::istream& source) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> headers;
  std::smatch match;
  for (std::string line; std::getline(source, line);) {
    if (std::regex_search(line, match, include)) headers.push_back(match[1]);
  }
  return headers;
}

// "file -> header" for every include from a layer into one it does not name, or into no
// layer at all (a test's or a tool's header).
std::vector<std::string> includesAgainstOrder(const std::vector<Layer>& layers,
                                              const Includes& includes) {
  std::map<std::string, const Layer*> layerOf;
  for (const Layer& layer : layers) {
    for (const std::string& file : layer.files) layerOf[file] = &layer;
  }
  std::vector<std::string> wrong;
  for (const auto& [file, headers] : includes) {
    const auto from = layerOf.find(file);
    if (from == layerOf.end()) continue;
    const Layer& layer = *from->second;
    for (const std::string& header : headers) {
      const auto to = layerOf.find(header);
      const bool allowed = to != layerOf.end() &&
                           (to->second == &layer ||
                            std::count(layer.uses.begin(), layer.uses.end(), to->second->name) > 0);
      if (!allowed) wrong.push_back(file + " -> " + header);
    }
  }
  return wrong;
}

// "render/Mesh" for render/Mesh.h and render/Mesh.cpp.
std::string moduleOf(const std::string& file) { return file.substr(0, file.rfind('.')); }

std::string folderOf(const std::string& file) { return file.substr(0, file.find('/')); }

// One loop among the modules of a folder, as "A -> B -> A"; empty when there is none.
std::string moduleLoop(const Includes& includes) {
  std::map<std::string, std::set<std::string>> edges;
  for (const auto& [file, headers] : includes) {
    for (const std::string& header : headers) {
      if (folderOf(header) == folderOf(file) && moduleOf(header) != moduleOf(file)) {
        edges[moduleOf(file)].insert(moduleOf(header));
      }
    }
  }
  std::map<std::string, int> state;  // 1 on the path being walked, 2 done
  std::vector<std::string> path;
  std::string loop;
  const std::function<bool(const std::string&)> walk = [&](const std::string& module) {
    state[module] = 1;
    path.push_back(module);
    for (const std::string& next : edges[module]) {
      if (state[next] == 1) {
        for (auto step = std::find(path.begin(), path.end(), next); step != path.end(); ++step) {
          loop += *step + " -> ";
        }
        loop += next;
        return true;
      }
      if (state[next] == 0 && walk(next)) return true;
    }
    path.pop_back();
    state[module] = 2;
    return false;
  };
  for (const auto& edge : edges) {
    if (state[edge.first] == 0 && walk(edge.first)) break;
  }
  return loop;
}

// The README's table under "Includes between the folders": each layer with the layers it
// may include, as the backquoted names of its first and last columns.
std::map<std::string, std::set<std::string>> readmeOrder(std::istream& readme) {
  static const std::regex quoted("`([a-z]+)`");
  std::map<std::string, std::set<std::string>> order;
  bool inSection = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("#", 0) == 0) inSection = line == "### Includes between the folders";
    if (!inSection || line.rfind("| `", 0) != 0) continue;
    const std::string name = line.substr(3, line.find('`', 3) - 3);
    const std::string lastColumn = line.substr(line.rfind('|', line.size() - 2));
    std::set<std::string>& uses = order[name];
    for (std::sregex_iterator match(lastColumn.begin(), lastColumn.end(), quoted), end;
         match != end; ++match) {
      uses.insert((*match)[1]);
    }
  }
  return order;
}

std::vector<Layer> declaredLayers() {
  std::ifstream in(HOFWELT_BUILD_DIR "/layers.txt");
  return readLayers(in);
}

Includes includesOfTheGame(const std::vector<Layer>& layers) {
  Includes includes;
  for (const Layer& layer : layers) {
    for (const std::string& file : layer.files) {
      std::ifstream source(std::string(HOFWELT_SOURCE_DIR) + "/" + file);
      includes[file] = quotedIncludes(source);
    }
  }
  return includes;
}

class IncludeOrderTest : public testing::Test {
 protected:
  void SetUp() override {
    layers = declaredLayers();
    ASSERT_GE(layers.size(), 7u)
        << "layers.txt lists base, globals, render, audio, world, frame, app";
  }

  std::vector<Layer> layers;
};

TEST_F(IncludeOrderTest, EveryIncludeOfTheGameRunsAlongTheDeclaredOrder) {
  const Includes includes = includesOfTheGame(layers);
  EXPECT_GT(includes.size(), 100u) << "the game's files were found";
  EXPECT_THAT(includesAgainstOrder(layers, includes), IsEmpty());
}

TEST_F(IncludeOrderTest, NoModulesOfOneFolderIncludeEachOtherAroundALoop) {
  EXPECT_EQ(moduleLoop(includesOfTheGame(layers)), "");
}

// Declared lowest first, so the order itself has no loop.
TEST_F(IncludeOrderTest, EachLayerUsesOnlyLayersDeclaredBeforeIt) {
  std::set<std::string> below;
  for (const Layer& layer : layers) {
    for (const std::string& used : layer.uses) {
      EXPECT_EQ(below.count(used), 1u) << layer.name << " uses " << used;
    }
    below.insert(layer.name);
  }
}

TEST_F(IncludeOrderTest, TheReadmeStatesTheDeclaredOrder) {
  std::ifstream readme(HOFWELT_SOURCE_DIR "/README.md");
  std::map<std::string, std::set<std::string>> declared;
  for (const Layer& layer : layers) declared[layer.name] = {layer.uses.begin(), layer.uses.end()};
  EXPECT_EQ(readmeOrder(readme), declared);
}

// The checks themselves, on a small tree where render and audio stand side by side.
class IncludeCheckTest : public testing::Test {
 protected:
  const std::vector<Layer> layers = {
      {"base", {}, {"base/Files.h", "base/Files.cpp"}},
      {"render", {"base"}, {"render/Mesh.h", "render/Mesh.cpp", "render/Image.h"}},
      {"audio", {"base"}, {"audio/Stage.h", "audio/Stage.cpp"}},
  };
};

TEST_F(IncludeCheckTest, AnIncludeUpwardsOrSidewaysIsCaughtAndOneDownwardsIsNot) {
  const Includes includes = {
      {"render/Mesh.cpp", {"render/Mesh.h", "render/Image.h", "base/Files.h"}},
      {"render/Image.h", {"audio/Stage.h"}},
      {"base/Files.cpp", {"base/Files.h", "render/Mesh.h"}},
      {"audio/Stage.cpp", {"tests/support/Near.h"}},
      {"tests/unit/x_test.cpp", {"audio/Stage.h", "render/Mesh.h"}},
  };
  EXPECT_THAT(includesAgainstOrder(layers, includes),
              testing::UnorderedElementsAre("render/Image.h -> audio/Stage.h",
                                            "base/Files.cpp -> render/Mesh.h",
                                            "audio/Stage.cpp -> tests/support/Near.h"));
}

TEST_F(IncludeCheckTest, ALoopInsideAFolderIsCaughtThroughAnyOfItsFiles) {
  Includes includes = {
      {"render/Mesh.h", {"render/Image.h"}},
      {"render/Mesh.cpp", {"render/Mesh.h"}},
      {"render/Image.cpp", {"render/Image.h", "base/Files.h"}},
  };
  EXPECT_EQ(moduleLoop(includes), "");
  includes["render/Image.cpp"].push_back("render/Mesh.h");
  EXPECT_EQ(moduleLoop(includes), "render/Image -> render/Mesh -> render/Image");
}

TEST_F(IncludeCheckTest, TheReadmeTableIsReadWithWhatEachLayerMayInclude) {
  std::istringstream readme(
      "## Layout\n| `base` | nothing |\n### Includes between the folders\n\n"
      "| layer | files | may include |\n|---|---|---|\n"
      "| `base` | `base/` | nothing of the game |\n"
      "| `render` | `render/` | `base` |\n"
      "| `audio` | `audio/`, reading `base/` | `base` |\n\n## Next\n| `app` | `x` |\n");
  const std::map<std::string, std::set<std::string>> expected = {
      {"base", {}}, {"render", {"base"}}, {"audio", {"base"}}};
  EXPECT_EQ(readmeOrder(readme), expected);
}

}  // namespace
}  // namespace hofwelt
