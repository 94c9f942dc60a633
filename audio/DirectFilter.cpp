// The effects extension's low-pass filter, made once and set on a source's direct path.
#include "audio/DirectFilter.h"

namespace hofwelt::audio {
namespace {

template <typename Function>
Function lookUp(const char* name) {
  return reinterpret_cast<Function>(alGetProcAddress(name));
}

}  // namespace

void DirectFilter::create(ALCdevice* device) {
  if (!alcIsExtensionPresent(device, "ALC_EXT_EFX")) return;
  genFilters = lookUp<LPALGENFILTERS>("alGenFilters");
  deleteFilters = lookUp<LPALDELETEFILTERS>("alDeleteFilters");
  filteri = lookUp<LPALFILTERI>("alFilteri");
  filterf = lookUp<LPALFILTERF>("alFilterf");
  // With even one function missing, filter stays 0, and apply and release then do nothing.
  if (!genFilters || !deleteFilters || !filteri || !filterf) return;
  genFilters(1, &filter);
  filteri(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
}

void DirectFilter::release() {
  // A filter other than 0 means deleteFilters was found, so the pointer needs no check here.
  if (filter != 0) deleteFilters(1, &filter);
  filter = 0;
}

void DirectFilter::apply(ALuint source, float highs) const {
  if (filter == 0) return;
  // The gain is set before attaching, because the source takes the values at that moment; a later
  // change reaches it only by attaching again.
  filterf(filter, AL_LOWPASS_GAINHF, highs);
  alSourcei(source, AL_DIRECT_FILTER, static_cast<ALint>(filter));
}

}  // namespace hofwelt::audio
