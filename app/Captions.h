// What the game says on the picture, and for how long: the goal and the keys from the
// first frame until some seconds of play or the first step (and again while F1 is held),
// Mirla's line while the farmer touches her and a few seconds after, each debug key's
// switch for a moment, and with F2 on the frame time the console last printed. Plain
// values in, the blocks to lay out with their opacities out.
#pragma once

#include <string>
#include <vector>

#include "render/TextLayout.h"

namespace hofwelt {

// What one frame tells the words.
struct CaptionFacts {
  float seconds = 0.0f;       // how far the game's clock went on in this frame
  bool walked = false;        // the farmer stands elsewhere than at his start
  bool helpHeld = false;      // F1 is down
  bool touching = false;      // the win test found him touching Mirla
  std::string switchLine;     // what a debug key printed in this frame; empty for nothing
  std::string frameRateLine;  // the frame time printed in this frame; empty for nothing
  bool frameRateOn = false;   // F2's switch
};

// The blocks, always all of them and in this order; a hidden one has opacity 0.
enum CaptionBlock : std::size_t {
  kGoalBlock,
  kKeysBlock,
  kWinBlock,
  kSwitchBlock,
  kFrameRateBlock
};

inline constexpr const char* kGoalLine = "Find Mirla, your cow. Listen for her moo.";
inline constexpr const char* kWinLine = "Mirla wurde gefunden!!! - Spiel gewonnen.";
inline constexpr float kIntroSeconds = 6.0f;      // of play before the goal and keys fade
inline constexpr float kWinLingerSeconds = 3.0f;  // after the last touch
inline constexpr float kSwitchSeconds = 2.0f;     // a debug key's line stays
inline constexpr float kFadeSeconds = 1.0f;       // each block fades out over

// The keys block: the moves, the hose, F1, and the platform's keys to start and stop
// (base/WindowPlatform.h).
std::string keysText(const char* startAndStop);

class Captions {
 public:
  void advance(const CaptionFacts& facts);
  std::vector<TextBlock> blocks() const;

 private:
  float now = 0.0f;
  bool walkedBefore = false;
  float introUntil = kIntroSeconds;
  float winUntil = -kFadeSeconds;
  float switchUntil = -kFadeSeconds;
  std::string switchLine;
  std::string frameRateLine;
};

}  // namespace hofwelt
