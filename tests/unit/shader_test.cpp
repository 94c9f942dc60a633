// Building programs from source files on the real driver, and the fatal paths with their
// exact messages.
#include "render/Shader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "base/GameFiles.h"
#include "render/GlState.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/ReadFile.h"
#include "tests/support/ScratchFiles.h"

namespace hofwelt {
namespace {

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// Builds programs through Shader's constructor on a live GL context, then checks them by querying
// the driver instead of relying on what Shader reports. The helpers repeat the GL calls by hand to
// obtain what a test compares with: a log, the source text or a sampler's unit. The death tests
// construct a Shader in a child process and match its exit code 1 and what it wrote to stderr.
const std::string kFixtures = HOFWELT_SOURCE_DIR "/tests/fixtures/render/";
const std::string kVertex = kFixtures + "mesh.vert";
const std::string kFragment = kFixtures + "mesh.frag";

// Expects text with bare LF endings: "a\nb" becomes "a\r\nb", but a line that already ends in CRLF
// would come out with two carriage returns.
std::string withCrLf(const std::string& text) {
  std::string converted;
  for (char character : text) {
    if (character == '\n') converted += '\r';
    converted += character;
  }
  return converted;
}

// A failed query leaves the value at 0, which is GL_FALSE, so it reads as not linked where GL_TRUE
// is expected.
GLint programParameter(GLuint program, GLenum parameter) {
  GLint value = 0;
  glGetProgramiv(program, parameter, &value);
  return value;
}

// The driver's own log for a source, to compare with what the game prints.
std::string driverCompileLog(const std::string& path, GLenum type) {
  const std::string source = test::readFile(path);
  const GLchar* text = source.c_str();
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The driver's length counts the closing null and is 0 when there is no log. The extra element
  // keeps the buffer non-empty and terminated even then, and the conversion to std::string on
  // return stops at the first null.
  std::vector<GLchar> log(static_cast<std::size_t>(length) + 1, '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  glDeleteShader(shader);
  return log.data();
}

// Compile status is not looked at here, so both stages must compile for the log to be about
// linking alone.
std::string driverLinkLog(const std::string& vertexPath, const std::string& fragmentPath) {
  const std::string vertexSource = test::readFile(vertexPath);
  const std::string fragmentSource = test::readFile(fragmentPath);
  const GLchar* vertexText = vertexSource.c_str();
  const GLchar* fragmentText = fragmentSource.c_str();
  const GLuint program = glCreateProgram();
  const GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
  const GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
  glShaderSource(vertex, 1, &vertexText, nullptr);
  glShaderSource(fragment, 1, &fragmentText, nullptr);
  glCompileShader(vertex);
  glCompileShader(fragment);
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  const GLint length = programParameter(program, GL_INFO_LOG_LENGTH);
  std::vector<GLchar> log(static_cast<std::size_t>(length) + 1, '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  // Deleting the program first detaches its stages, so the two deletions after it take effect at
  // once instead of waiting for the program to go.
  glDeleteProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  return log.data();
}

class ShaderTest : public test::GlTest {};

TEST_F(ShaderTest, LinksBothStagesAndKeepsThemAttached) {
  Shader shader(kVertex, kFragment);
  EXPECT_EQ(programParameter(shader.program, GL_LINK_STATUS), GL_TRUE);
  // Zeroed because 0 names no shader: a stage that is not attached leaves its slot at 0 and fails
  // the comparison.
  GLuint attached[2] = {};
  glGetAttachedShaders(shader.program, 2, nullptr, attached);
  EXPECT_EQ(attached[0], shader.vertexShader);
  EXPECT_EQ(attached[1], shader.fragmentShader);
  // The location is -1 unless the linker kept the attribute active, so mesh.vert must go on using
  // "position", not just declare it.
  EXPECT_NE(glGetAttribLocation(shader.program, "position"), -1);
}

// Reads back what glShaderSource was handed, not the file, so a line added or altered on the way
// to the driver shows up.
std::string sourceGiven(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &length);
  std::vector<GLchar> source(static_cast<std::size_t>(length) + 1, '\0');
  glGetShaderSource(shader, length, nullptr, source.data());
  return source.data();
}

// The desktop's GLSL 3.30 is what the files are written in: a driver gets each of the
// game's files as it is, so that its messages and its pictures are the files' own.
TEST_F(ShaderTest, DriverGetsEveryGameFileAsWritten) {
  for (const files::ShaderSources& program : files::kShaderPrograms) {
    Shader shader(program.vertex, program.fragment);
    EXPECT_EQ(sourceGiven(shader.vertexShader), test::readFile(program.vertex)) << program.vertex;
    EXPECT_EQ(sourceGiven(shader.fragmentShader), test::readFile(program.fragment))
        << program.fragment;
  }
}

TEST_F(ShaderTest, CrLfSourcesBuildTheSameProgramAsLfSources) {
  test::ScratchFiles scratch;
  const std::string vertexPath = scratch.write("crlf.vert", withCrLf(test::readFile(kVertex)));
  const std::string fragmentPath = scratch.write("crlf.frag", withCrLf(test::readFile(kFragment)));
  // Were the carriage returns lost in writing or reading, the test would compare LF with LF and
  // prove nothing.
  ASSERT_THAT(test::readFile(vertexPath), HasSubstr("\r\n"));

  Shader lf(kVertex, kFragment);
  Shader crlf(vertexPath, fragmentPath);
  EXPECT_EQ(programParameter(crlf.program, GL_LINK_STATUS), GL_TRUE);
  EXPECT_EQ(programParameter(crlf.program, GL_ACTIVE_ATTRIBUTES),
            programParameter(lf.program, GL_ACTIVE_ATTRIBUTES));
  EXPECT_EQ(programParameter(crlf.program, GL_ACTIVE_UNIFORMS),
            programParameter(lf.program, GL_ACTIVE_UNIFORMS));
}

// A missing sampler returns -1, which matches no expected unit, so the caller's check fails too.
// The guard avoids a GL error from querying location -1.
GLint samplerUnit(GLuint program, const char* sampler) {
  const GLint location = glGetUniformLocation(program, sampler);
  EXPECT_NE(location, -1) << sampler << " is not an active uniform";
  GLint unit = -1;
  if (location != -1) glGetUniformiv(program, location, &unit);
  return unit;
}

// The GLSL of OpenGL 3.3 cannot fix a sampler's unit, and every sampler starts on unit 0:
// the game's programs come out of construction reading the mask from unit 1 and the
// depth map from unit 2, where the renderer binds them, and the state record knows which
// program construction left current.
TEST_F(ShaderTest, GameProgramsReadMaskAndDepthMapFromTheirUnits) {
  struct Case {
    const char* name;  // base name of the two source files in data/
    std::vector<std::pair<const char*, GLint>> samplerUnits;
  };
  const Case cases[] = {
      {"mask_shader", {{"color_texture", 0}, {"alphaMask", 1}, {"shadowMap", 2}}},
      {"shadow", {{"alphaMask", 1}}},
  };
  Shader inUse(kVertex, kFragment);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same program is made current before and after construction. If construction switched
    // programs behind the record's back, a record still naming this one could skip the second
    // call, and the driver's answer would differ.
    glState.useProgram(inUse.program);
    const std::string base = std::string(HOFWELT_DATA_DIR "/") + c.name;
    Shader shader(base + ".vert", base + ".frag");
    glState.useProgram(inUse.program);
    EXPECT_EQ(test::integerState(GL_CURRENT_PROGRAM), static_cast<GLint>(inUse.program));
    for (const auto& [sampler, unit] : c.samplerUnits) {
      EXPECT_EQ(samplerUnit(shader.program, sampler), unit) << sampler;
    }
  }
}

// A program deleted while in use lives on only until another is used, and its name may
// come back for the next program, which must still be made current.
TEST_F(ShaderTest, ProgramBuiltAfterTheOneInUseWasDeletedBecomesCurrent) {
  auto* deleted = new Shader(kVertex, kFragment);
  glState.useProgram(deleted->program);
  delete deleted;
  // If both programs are named 3, a record still holding 3 could take the next useProgram for a
  // repeat and leave the new program unused.
  Shader shader(kVertex, kFragment);
  glState.useProgram(shader.program);
  EXPECT_EQ(test::integerState(GL_CURRENT_PROGRAM), static_cast<GLint>(shader.program));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderTest, DeletingReleasesProgramAndStages) {
  auto* shader = new Shader(kVertex, kFragment);
  const GLuint program = shader->program;
  const GLuint vertex = shader->vertexShader;
  const GLuint fragment = shader->fragmentShader;
  delete shader;
  // GL keeps a deleted program's name while it is current, and a deleted stage's name while it is
  // attached, so these checks also need both ties to be gone.
  EXPECT_FALSE(glIsProgram(program));
  EXPECT_FALSE(glIsShader(vertex));
  EXPECT_FALSE(glIsShader(fragment));
}

using ShaderDeathTest = ShaderTest;

// Both files are missing, so the one path printed shows which is read first. EndsWith allows
// nothing after the path, not even a newline.
TEST_F(ShaderDeathTest, MissingVertexFileIsReportedBeforeTheFragmentFile) {
  const std::string vertexPath = kFixtures + "no_such.vert";
  const std::string fragmentPath = kFixtures + "no_such.frag";
  EXPECT_EXIT(
      Shader(vertexPath, fragmentPath), ::testing::ExitedWithCode(1),
      AllOf(EndsWith("Could not load shaderFile: " + vertexPath), Not(HasSubstr(fragmentPath))));
}

TEST_F(ShaderDeathTest, MissingFragmentFileIsReported) {
  const std::string fragmentPath = kFixtures + "no_such.frag";
  EXPECT_EXIT(Shader(kVertex, fragmentPath), ::testing::ExitedWithCode(1),
              EndsWith("Could not load shaderFile: " + fragmentPath));
}

TEST_F(ShaderDeathTest, CompileErrorPrintsTheDriverLogUnchanged) {
  const std::string fragmentPath = kFixtures + "percent_in_log.frag";
  const std::string log = driverCompileLog(fragmentPath, GL_FRAGMENT_SHADER);
  // The log must quote these conversions for the test to mean anything: printed as a format
  // string, they would be replaced and the text would no longer match.
  ASSERT_THAT(log, HasSubstr("%d and %s"));
  EXPECT_EXIT(Shader(kVertex, fragmentPath), ::testing::ExitedWithCode(1),
              HasSubstr("error while glGetShaderiv\n" + log));
}

TEST_F(ShaderDeathTest, LinkErrorPrintsTheDriverLog) {
  const std::string fragmentPath = kFixtures + "calls_undefined_function.frag";
  const std::string log = driverLinkLog(kVertex, fragmentPath);
  // An empty log would be found in any output after the heading, so the log must first be shown to
  // name the function.
  ASSERT_THAT(log, HasSubstr("neverDefined"));
  EXPECT_EXIT(Shader(kVertex, fragmentPath), ::testing::ExitedWithCode(1),
              HasSubstr("error while glGetProgramiv\n" + log));
}

}  // namespace
}  // namespace hofwelt
