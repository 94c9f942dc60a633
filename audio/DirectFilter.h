// A low-pass filter on the direct path of sources, from OpenAL's effects extension,
// whose functions the library hands out at run time.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

namespace hofwelt::audio {

class DirectFilter {
 public:
  // Makes the filter in the current context when `device` has the effects extension;
  // without it (Emscripten's OpenAL, say) the filter stays unmade and filters nothing.
  void create(ALCdevice* device);
  // Deletes the filter; called while its context is still current.
  void release();

  // Lets `source`'s direct path keep `highs` of its level at 5 kHz, and falling above;
  // the source takes the filter's values as they are now.
  void apply(ALuint source, float highs) const;

 private:
  LPALGENFILTERS genFilters = nullptr;
  LPALDELETEFILTERS deleteFilters = nullptr;
  LPALFILTERI filteri = nullptr;
  LPALFILTERF filterf = nullptr;
  ALuint filter = 0;  // 0 while unmade
};

}  // namespace hofwelt::audio
