// A minute of the game's frames spent spraying the meadow, the particle store full and
// the holes' mask uploaded every frame: the page's memory must not grow with it.
import assert from 'node:assert/strict';
import { webCase } from './support/fixture.mjs';

// The spray fills the particle store within its particles' life of two seconds; ten
// seconds of frames let the page reach its working size.
const kSettleSeconds = 10;
const kSprayedSeconds = 60;
// The wasm memory only grows, in steps of many megabytes: any step is growth. The
// JavaScript heap, measured after a collection, grew by 74 to 78 KiB over the minute in
// three runs here (from some 2 MiB); a leak of a kilobyte a frame passes this bound
// within the minute's 300 frames or more.
const kHeapToleranceBytes = 256 * 1024;

// The memory of the game's module and the JavaScript heap after a garbage collection.
async function memory(game, session) {
  await session.send('HeapProfiler.collectGarbage');
  const { metrics } = await session.send('Performance.getMetrics');
  const wasmBytes = await game.page.evaluate(() =>
    typeof wasmMemory !== 'undefined' ? wasmMemory.buffer.byteLength : HEAP8.length,
  );
  return { wasmBytes, heapBytes: metrics.find(({ name }) => name === 'JSHeapUsedSize').value };
}

// The mean of the frame times the page measured lately, in milliseconds.
async function meanFrameMilliseconds(game) {
  const times = await game.page.evaluate(() => [...window.hofwelt.frameMilliseconds]);
  assert.ok(times.length > 0, 'the page measured no frame times');
  return times.reduce((sum, time) => sum + time, 0) / times.length;
}

// Holds Space for `seconds` of frames at the rate measured just before.
async function sprayFor(game, seconds) {
  const frames = Math.ceil((seconds * 1000) / (await meanFrameMilliseconds(game)));
  await game.waitForFrames(frames, { seconds: 4 * seconds + 120 });
  return frames;
}

webCase(
  'Endurance.SprayingForAMinuteKeepsThePagesMemory',
  async (game) => {
    const session = await game.page.createCDPSession();
    await session.send('Performance.enable');
    await game.turnBy(0, 120); // down at the ground, where the jet cuts holes
    await game.keyDown('Space');
    try {
      await sprayFor(game, kSettleSeconds);
      const settled = await memory(game, session);
      const frames = await sprayFor(game, kSprayedSeconds);
      const end = await memory(game, session);
      console.log(`after settling ${JSON.stringify(settled)}, after ${frames} frames ${JSON.stringify(end)}`);
      assert.equal(end.wasmBytes, settled.wasmBytes, 'the wasm memory grew');
      const heapGrowth = end.heapBytes - settled.heapBytes;
      assert.ok(heapGrowth <= kHeapToleranceBytes, `the JavaScript heap grew by ${heapGrowth} bytes`);
    } finally {
      await game.keyUp('Space');
    }
  },
  { seconds: 900 },
);
