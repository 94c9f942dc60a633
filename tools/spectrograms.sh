#!/usr/bin/env bash
# Draws spectrograms (sox) of every sound under data/Sounds into build/screenshots/sounds/,
# to look at beside the screenshots: <name>.png over the whole band, <name>_below_4khz.png up
# to 4 kHz, where a voice's pitch and harmonics show. A moo shows a low fundamental under
# a stack of harmonics, the hiss and a step noise across the band, the birds as sweeps.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$root/build/screenshots/sounds"
mkdir -p "$out"
for sound in "$root"/data/Sounds/*.ogg; do
  name=$(basename "$sound" .ogg)
  sox "$sound" -n spectrogram -t "$name" -o "$out/$name.png"
  sox "$sound" -n rate 8k spectrogram -t "$name up to 4 kHz" -o "$out/${name}_below_4khz.png"
done
echo "spectrograms of the sounds in $out"
