/*
 * Maps a key code to one change of the render settings and hands back the line that reports it,
 * leaving the printing to the caller.
 */
#include "app/DebugKeys.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <sstream>

namespace hofwelt {
namespace {

// Flips the setting in place first, so the line chosen describes the new state.
const char* toggle(bool& setting, const char* enabledLine, const char* disabledLine) {
  setting = !setting;
  return setting ? enabledLine : disabledLine;
}

const char* mipmapLine(int mode) {
  switch (mode) {
    case -1:
      return "mipmap off";
    case 0:
      return "mipmap nearest neighbour";
    default:
      return "mipmap bilinear";
  }
}

}  // namespace

// The frame loop walks this array, so a key handled in applyDebugKey also needs its entry here.
const int debugKeys[6] = {GLFW_KEY_F2, GLFW_KEY_F3, GLFW_KEY_F4,
                          GLFW_KEY_F5, GLFW_KEY_F8, GLFW_KEY_F9};

// -1 gives 0 and 0 gives 1; from 1 the sum 2 exceeds 1 and wraps to -1.
int nextMipmapMode(int mode) { return mode + 1 > 1 ? -1 : mode + 1; }

const char* applyDebugKey(RenderSettings& settings, int key) {
  switch (key) {
    case GLFW_KEY_F2:
      return toggle(settings.printFrameRate, "enable frameRate", "disable frameRate");
    case GLFW_KEY_F3:
      return toggle(settings.wireframe, "enable wireframe mode", "disable wireframe mode");
    case GLFW_KEY_F4:
      return toggle(settings.bilinearSampling, "texture sampling bilinear",
                    "texture sampling nearest neighbour");
    case GLFW_KEY_F5:
      settings.mipmapMode = nextMipmapMode(settings.mipmapMode);
      return mipmapLine(settings.mipmapMode);
    case GLFW_KEY_F8:
      return toggle(settings.frustumCulling, "enable frustumCulling", "disable frustumCulling");
    case GLFW_KEY_F9:
      return toggle(settings.transparency, "enable transparency", "disable transparency");
    default:
      return nullptr;
  }
}

std::string frameRateLine(int frameCount) {
  std::ostringstream line;
  // The 1000.0 keeps the division in floating point: 60 frames give 16.6667.
  line << "frameRate: " << 1000.0 / frameCount;
  return line.str();
}

}  // namespace hofwelt
