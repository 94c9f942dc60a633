/*
 * Keeps one bit per key code, set by press and wiped by clear.
 */
#include "app/KeyPressLatch.h"

namespace hofwelt {
namespace {

// GLFW reports an unknown key as -1, which std::bitset would answer with an exception.
bool isKeyCode(int key, int keyCount) { return key >= 0 && key < keyCount; }

}  // namespace

void KeyPressLatch::press(int key) {
  if (isKeyCode(key, keyCount)) keys.set(static_cast<std::size_t>(key));
}

bool KeyPressLatch::pressed(int key) const {
  return isKeyCode(key, keyCount) && keys.test(static_cast<std::size_t>(key));
}

void KeyPressLatch::clear() { keys.reset(); }

}  // namespace hofwelt
