/*
 * Ties each sound file name to the function that makes its samples, so that a caller can loop over
 * one table.
 */
#include "tools/generate_data/GameSounds.h"

#include "base/GameFiles.h"
#include "tools/generate_data/CowVoice.h"
#include "tools/generate_data/HoseSound.h"
#include "tools/generate_data/MeadowSound.h"
#include "tools/generate_data/StepSound.h"

namespace hofwelt::datagen {

// The table is built on the first call and shared afterwards; it holds function pointers, so no
// sound is rendered here.
const std::array<GameSound, 5>& gameSounds() {
  static const std::array<GameSound, 5> sounds = {{{files::kHoseSound, hoseHiss},
                                                   {files::kMooSound, mooSound},
                                                   {files::kHappyMooSound, happyMooSound},
                                                   {files::kStepSound, grassStep},
                                                   {files::kMeadowSound, meadowAmbience}}};
  return sounds;
}

}  // namespace hofwelt::datagen
