// The shader files turned into GLSL ES 3.00 for a browser: every program the game builds
// must compile and link as ES with the Khronos reference compiler, and a compiler's
// message must still name the file's own line.
#include "render/ShaderSource.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "base/GameFiles.h"
#include "tests/support/ReadFile.h"
#include "tests/support/ScratchFiles.h"

namespace hofwelt {
namespace {

// Converts the game's GLSL sources, writes the results to a scratch folder and judges them there
// with glslangValidator, run as a separate process whose exit status and captured output come back
// through validate(). The remaining tests compare converted or passed-through text directly and
// need no compiler. A program missing from the table below is not compiled by any test here.
constexpr std::array<files::ShaderSources, 9> kPrograms = {
    files::kMaskShader,       files::kSimpleShader, files::kDebugShader,    files::kLensFlareShader,
    files::kFlareLightShader, files::kSkyboxShader, files::kParticleShader, files::kShadowShader,
    files::kTextShader};

// Runs the reference compiler on files of the scratch folder; returns its output, and
// whether it succeeded.
std::pair<bool, std::string> validate(const test::ScratchFiles& scratch,
                                      const std::string& arguments) {
  const std::string log = scratch.path("validator.log");
  // The cd happens in the shell that system() starts, so the test's own working directory stays
  // put and bare file names resolve in the scratch folder. A validator that cannot be started also
  // counts as failure.
  const int status = std::system(("cd '" + scratch.directory().string() + "' && glslangValidator " +
                                  arguments + " >'" + log + "' 2>&1")
                                     .c_str());
  return {status == 0, test::readFile(log)};
}

// The copy keeps its name because the validator takes the shader stage from the extension.
void writeConverted(const test::ScratchFiles& scratch, const std::string& name) {
  scratch.write(name, glslEs300FromGlsl330(test::readFile(name)));
}

TEST(ShaderSource, EveryProgramCompilesAndLinksAsGlslEs300) {
  const test::ScratchFiles scratch;
  for (const files::ShaderSources& program : kPrograms) {
    writeConverted(scratch, program.vertex);
    writeConverted(scratch, program.fragment);
    const auto [linked, log] =
        validate(scratch, std::string("-l ") + program.vertex + " " + program.fragment);
    EXPECT_TRUE(linked) << program.vertex << " + " << program.fragment << ":\n" << log;
  }
}

TEST(ShaderSource, CompilerMessagesNameTheFilesLines) {
  const test::ScratchFiles scratch;
  const std::string source =
      "#version 330 core\n\nout vec4 colour;\nvoid main() {\n  colour = 1;\n}\n";
  scratch.write("broken.frag", glslEs300FromGlsl330(source));
  const auto [compiled, log] = validate(scratch, "broken.frag");
  EXPECT_FALSE(compiled);
  EXPECT_NE(log.find("0:5:"), std::string::npos) << log;
}

TEST(ShaderSource, VersionLineIsReplacedOrAdded) {
  struct Case {
    std::string source;
    std::string expectedBody;
  };
  const Case cases[] = {
      {"#version 330 core\nvoid main() {}\n", "#line 2\nvoid main() {}\n"},
      {"#version 330\r\nvoid main() {}\r\n", "#line 2\nvoid main() {}\r\n"},
      {"void main() {}\n", "#line 1\nvoid main() {}\n"},
      {"#version 330 core", "#line 2\n"},
  };
  for (const Case& c : cases) {
    const std::string converted = glslEs300FromGlsl330(c.source);
    // Searching backwards from position 0 can match only at the start, making this a prefix check.
    EXPECT_EQ(converted.rfind("#version 300 es\nprecision highp float;", 0), 0u) << converted;
    EXPECT_EQ(converted.substr(converted.find("#line")), c.expectedBody) << c.source;
  }
}

TEST(ShaderSource, DesktopSourcesPassUnchanged) {
  const std::string source = test::readFile(files::kMaskShader.fragment);
  EXPECT_EQ(shaderSourceForContext(source), source);
}

}  // namespace
}  // namespace hofwelt
