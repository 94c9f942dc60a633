// Listens to the game's mix in the page: the master gain of Emscripten's OpenAL feeds an
// analyser for each ear and one for the difference between them, whose levels (RMS over
// the analyser's window of some 90 ms) are sampled once per animation frame.
import { setTimeout as delay } from 'node:timers/promises';

const kPollMilliseconds = 200;
// Moos measured here differ between the ears by twice to four times the meadow's median
// level; the meadow, heard alike by both, by nothing.
const kLeastDifference = 0.5;

// Runs in the page. The difference between the ears is taken in the audio graph, where
// both channels are of the same moment: two analysers read one after the other may
// straddle an update of one of them.
function installInPage() {
  const { audioCtx: context, gain: master } = AL.currentCtx;
  // The splitter takes the channels as they come: a mix that is mono for a while (only
  // sounds without a place playing) would reach it as the left ear alone.
  const stereo = context.createGain();
  stereo.channelCount = 2;
  stereo.channelCountMode = 'explicit';
  stereo.channelInterpretation = 'speakers';
  const splitter = context.createChannelSplitter(2);
  master.connect(stereo);
  stereo.connect(splitter);
  const analyser = () => {
    const node = context.createAnalyser();
    node.fftSize = 4096;
    return node;
  };
  const [left, right, side] = [analyser(), analyser(), analyser()];
  splitter.connect(left, 0);
  splitter.connect(right, 1);
  const rightInverted = context.createGain();
  rightInverted.gain.value = -1;
  splitter.connect(rightInverted, 1);
  splitter.connect(side, 0);
  rightInverted.connect(side);
  const buffer = new Float32Array(left.fftSize);
  const level = (node) => {
    node.getFloatTimeDomainData(buffer);
    return Math.sqrt(buffer.reduce((sum, value) => sum + value * value, 0) / buffer.length);
  };
  const samples = { left: [], right: [], side: [] };
  const sample = () => {
    samples.left.push(level(left));
    samples.right.push(level(right));
    samples.side.push(level(side));
    requestAnimationFrame(sample);
  };
  requestAnimationFrame(sample);
  window.hofweltSoundLevels = samples;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : 0;
}

function mean(values) {
  return values.length ? values.reduce((sum, value) => sum + value, 0) / values.length : 0;
}

export class SoundMeter {
  constructor(game) {
    this.game = game;
  }

  // The levels from sample `from` on: { left, right, side }, where side is the level of
  // the difference between the ears.
  async samples(from = 0) {
    return this.game.page.evaluate((from) => {
      const levels = window.hofweltSoundLevels;
      return Object.fromEntries(Object.entries(levels).map(([name, values]) => [name, values.slice(from)]));
    }, from);
  }

  async sampleCount() {
    return this.game.page.evaluate(() => window.hofweltSoundLevels.left.length);
  }

  // Waits, while the game draws up to `frames` frames, for a sound that one ear hears
  // louder than the other, after sample `from`: a difference between the ears above half
  // the louder ear's median level, which sounds heard alike by both (the meadow, the
  // farmer's own) never make, however loud they grow. The sound's mean level in each
  // ear.
  async waitForSoundAside({ from, frames }) {
    const until = (await this.game.framesShown()) + frames;
    for (;;) {
      const { left, right, side } = await this.samples();
      const threshold = kLeastDifference * median(left.map((value, index) => Math.max(value, right[index])));
      const start = side.findIndex((value, index) => index >= from && value > threshold);
      const end = start < 0 ? -1 : side.findIndex((value, index) => index > start && value <= threshold);
      if (end > 0) {
        return { left: mean(left.slice(start, end)), right: mean(right.slice(start, end)) };
      }
      if ((await this.game.framesShown()) > until) {
        const since = side.slice(from);
        throw new Error(
          `no difference between the ears above ${threshold.toFixed(4)} within ${frames} ` +
            `frames; the largest of ${since.length} samples since: ${Math.max(...since).toFixed(4)}`,
        );
      }
      await delay(kPollMilliseconds);
    }
  }
}

export async function installSoundMeter(game) {
  await game.page.evaluate(installInPage);
  return new SoundMeter(game);
}

// Mirla's voice alone, as the browser places it for the listener: the panners of the
// sources with a place in the world (hers: the meadow, the hose and the steps are placed
// relative to the listener) feed three bands, each measured in both ears once per
// animation frame, with where she stands for the listener: her bearing (degrees from
// straight ahead, ±180 behind) and distance, from the places the game handed to
// Emscripten's OpenAL. Her moo has most of its sound in the lows, which tell when she
// moos; a head's ears tell ahead from behind by the highs against the mids.
const kBands = {
  lows: { below: 1000 },
  mids: { above: 1000, below: 2000 },
  highs: { above: 4000, below: 8000 },
};
// Her voice sounds where its lows reach this RMS level; the panners give nothing else.
const kVoiceHeard = 1e-4;
// A moo ends with this many animation frames of silence.
const kSilentSamples = 5;

function installVoiceMeterInPage(bands) {
  const { audioCtx: context, sources, listener } = AL.currentCtx;
  // Each edge of a band is two second-order filters, 24 dB an octave.
  const band = ({ above, below }) => {
    const filters = [];
    for (const [type, frequency] of [
      ['highpass', above],
      ['lowpass', below],
    ]) {
      if (!frequency) continue;
      for (let order = 0; order < 2; ++order) {
        const filter = context.createBiquadFilter();
        filter.type = type;
        filter.frequency.value = frequency;
        filter.Q.value = Math.SQRT1_2;
        filters.at(-1)?.connect(filter);
        filters.push(filter);
      }
    }
    const splitter = context.createChannelSplitter(2);
    filters.at(-1).connect(splitter);
    const ears = [0, 1].map((channel) => {
      const node = context.createAnalyser();
      node.fftSize = 2048;
      splitter.connect(node, channel);
      return node;
    });
    return { input: filters[0], ears };
  };
  const measured = Object.fromEntries(Object.entries(bands).map(([name, edges]) => [name, band(edges)]));
  const placed = Object.values(sources).filter((source) => !source.relative && source.panner);
  if (placed.length === 0) return 0;
  for (const source of placed) {
    for (const { input } of Object.values(measured)) source.panner.connect(input);
  }
  const buffer = new Float32Array(2048);
  // The mean square of both ears together.
  const power = ({ ears }) =>
    ears.reduce((sum, node) => {
      node.getFloatTimeDomainData(buffer);
      return sum + buffer.reduce((total, value) => total + value * value, 0) / buffer.length;
    }, 0);
  const where = () => {
    const [px, py, pz] = placed[0].position;
    const [lx, ly, lz] = listener.position;
    const [fx, fy, fz] = listener.direction;
    const [ux, uy, uz] = listener.up;
    const [vx, vy, vz] = [px - lx, py - ly, pz - lz];
    // The listener's right: forward × up.
    const [rx, ry, rz] = [fy * uz - fz * uy, fz * ux - fx * uz, fx * uy - fy * ux];
    const ahead = vx * fx + vy * fy + vz * fz;
    const aside = vx * rx + vy * ry + vz * rz;
    return {
      bearing: (Math.atan2(aside, ahead) * 180) / Math.PI,
      distance: Math.hypot(vx, vy, vz),
      // The yaws of the view and of her, as the game counts them: atan2(x, z).
      viewYaw: Math.atan2(fx, fz),
      herYaw: Math.atan2(vx, vz),
    };
  };
  const samples = [];
  const sample = () => {
    const powers = Object.fromEntries(Object.entries(measured).map(([name, band]) => [name, power(band)]));
    samples.push({ ...powers, ...where() });
    requestAnimationFrame(sample);
  };
  requestAnimationFrame(sample);
  window.hofweltVoiceSamples = samples;
  return placed.length;
}

function meanOf(values) {
  return values.reduce((sum, value) => sum + value, 0) / values.length;
}

// The moos in `samples` from index `from` on that have ended: runs of samples in which her
// voice sounds, ended by a few silent ones. A moo under way at `from` is left out: only part of it would be measured.
function moosIn(samples, from) {
  const moos = [];
  let start = -1;
  let silent = 0;
  let index = from;
  while (index < samples.length && Math.sqrt(samples[index].lows) > kVoiceHeard) ++index;
  for (; index < samples.length; ++index) {
    const heard = Math.sqrt(samples[index].lows) > kVoiceHeard;
    if (heard) {
      if (start < 0) start = index;
      silent = 0;
    } else if (start >= 0 && ++silent >= kSilentSamples) {
      moos.push(samples.slice(start, index - silent + 1));
      start = -1;
    }
  }
  return moos;
}

function describeMoo(moo) {
  const mean = (band) => meanOf(moo.map((sample) => sample[band]));
  const bearings = moo.map((sample) => sample.bearing);
  return {
    highsOverMidsDb: 10 * Math.log10(mean('highs') / mean('mids')),
    bearing: meanOf(bearings),
    widestBearing: Math.max(...bearings.map(Math.abs)),
    narrowestBearing: Math.min(...bearings.map(Math.abs)),
    distance: meanOf(moo.map((sample) => sample.distance)),
    samples: moo.length,
  };
}

export class VoiceMeter {
  constructor(game) {
    this.game = game;
  }

  async sampleCount() {
    return this.game.page.evaluate(() => window.hofweltVoiceSamples.length);
  }

  // Where she stands for the listener now: bearing, distance and the two yaws.
  // Waits for the first sample when there is none yet.
  async whereSheStands() {
    await this.game.page.waitForFunction(() => window.hofweltVoiceSamples.length > 0, { timeout: 30000 });
    return this.game.page.evaluate(() => window.hofweltVoiceSamples.at(-1));
  }

  // Waits, while the game draws up to `frames` frames, for a moo that ends after sample
  // `from`; what it measured: her highs over her mids in dB, her mean bearing, the
  // narrowest and widest bearings off straight ahead, and her distance.
  async waitForMoo({ from, frames }) {
    const until = (await this.game.framesShown()) + frames;
    for (;;) {
      const samples = await this.game.page.evaluate((from) => window.hofweltVoiceSamples.slice(from), from);
      const [moo] = moosIn(samples, 0);
      if (moo) return describeMoo(moo);
      if ((await this.game.framesShown()) > until) {
        throw new Error(`no moo of Mirla's within ${frames} frames (${samples.length} samples)`);
      }
      await delay(kPollMilliseconds);
    }
  }
}

export async function installVoiceMeter(game) {
  const placed = await game.page.evaluate(installVoiceMeterInPage, kBands);
  if (placed === 0) throw new Error('no source of the game is placed in the world');
  return new VoiceMeter(game);
}
