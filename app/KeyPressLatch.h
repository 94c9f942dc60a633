// Remembers which keys went down since the last frame, so that a key tapped and released
// between two frames (easy when a frame takes 100 ms) still acts once.
#pragma once

#include <bitset>

namespace hofwelt {

class KeyPressLatch {
 public:
  void press(int key);
  bool pressed(int key) const;  // went down since the last clear
  void clear();

 private:
  static constexpr int keyCount = 512;  // covers every GLFW key code
  std::bitset<keyCount> keys;
};

}  // namespace hofwelt
