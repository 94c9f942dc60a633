// Counts the frames a game presents in its window, from the X server's reports of damage
// to the window's contents: every frame swapped in changes them. Waits that count frames
// instead of seconds hold on a slow machine as on a fast one.
#pragma once

#include <chrono>

struct _XDisplay;

namespace hofwelt::test {

class PresentedFrames {
 public:
  explicit PresentedFrames(unsigned long window);
  ~PresentedFrames();
  PresentedFrames(const PresentedFrames&) = delete;
  PresentedFrames& operator=(const PresentedFrames&) = delete;

  // Waits until at least `count` frames have been presented after the frames already
  // counted; false when the timeout passes first. Frames presented between two reads of
  // the reports count as one, so the wait may last longer than `count` frames, never
  // shorter.
  bool waitFor(int count, std::chrono::milliseconds timeout);

 private:
  int takeReports();

  _XDisplay* display = nullptr;
  unsigned long damage = 0;
  int eventBase = 0;
};

}  // namespace hofwelt::test
