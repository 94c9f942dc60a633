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
    return this.game.page.evaluate(
      (from) => {
        const levels = window.hofweltSoundLevels;
        return Object.fromEntries(Object.entries(levels).map(([name, values]) => [name, values.slice(from)]));
      },
      from,
    );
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
