// Listens to the page: the sound starts with the click, and Mirla's moo comes from where
// she stands, louder in the ear on her side.
import assert from 'node:assert/strict';
import { webCase } from './support/fixture.mjs';
import { lookAroundForMirla, mirlaIn, showsMirla } from './support/findingMirla.mjs';
import { mouseSensitivity, pixelsToCentre, pixelsToTurn, startYaw, yawTowardsMirla } from './support/gameScript.mjs';
import { installSoundMeter } from './support/soundMeter.mjs';

// Moos come every 4 to 9 s of the world's time, which runs a physics step a frame:
// twice the longest wait at 60 frames a second.
const kFramesForAMoo = 1080;
// As on the desktop, the near ear is taken to be louder by a quarter at least.
const kNearOverFar = 1.25;
// Sixty decibels below full scale: the meadow measures some 0.004 to 0.02 here.
const kHeard = 0.001;

webCase('Sound.AudioRunsAfterTheClickAndTheMeadowIsHeard', async (game) => {
  const state = await game.page.evaluate(() => AL.currentCtx.audioCtx.state);
  assert.equal(state, 'running');
  const meter = await installSoundMeter(game);
  await game.waitForFrames(30);
  const { left, right } = await meter.samples();
  const loudest = Math.max(...left, ...right);
  assert.ok(loudest > kHeard, `silent: the loudest level in 30 frames is ${loudest}`);
});

function assertLouderOn(side, moo) {
  const [near, far] = side === 'left' ? [moo.left, moo.right] : [moo.right, moo.left];
  assert.ok(near > kNearOverFar * far, `she stands on the ${side}: left ${moo.left}, right ${moo.right}`);
}

// She wanders while the farmer waits for her moo: turned a quarter from her, it counts
// when, turned back, he sees her within an eighth of a turn of where he looked (the near
// ear stays louder by a quarter until she comes within some ten degrees of his view or
// its back).
const kWandered = Math.PI / 4;
const kTries = 4;

// The levels of her next moo with the view turned `turn` radians to the left of her, as
// the picture finds her; looks saved as <name>-<try>.
async function mooTurnedFromHer(game, meter, turn, name) {
  for (let attempt = 0; attempt < kTries; ++attempt) {
    const look = `${name}-${attempt}`;
    const seen = await lookAroundForMirla(game, look);
    if (!seen) continue;
    const toHer = pixelsToCentre(mirlaIn(seen).column, seen.width);
    if (toHer !== 0) await game.turnBy(toHer, 0);
    await game.turnBy(pixelsToTurn(0, turn), 0);
    const moo = await meter.waitForSoundAside({ from: await meter.sampleCount(), frames: kFramesForAMoo });
    const back = await game.turnBy(pixelsToTurn(0, -turn), 0);
    await game.save(back, `${look}-after`);
    if (!showsMirla(back)) continue;
    const wandered = pixelsToCentre(mirlaIn(back).column, back.width) * mouseSensitivity;
    console.log(`${name}, try ${attempt}: she wandered ${wandered.toFixed(3)} rad`);
    if (Math.abs(wandered) <= kWandered) return moo;
  }
  throw new Error(`${name}: she wandered off, or out of sight, in each of ${kTries} tries`);
}

webCase(
  'Sound.MirlaIsLouderOnHerSide',
  async (game) => {
    const meter = await installSoundMeter(game);
    await game.turnBy(pixelsToTurn(startYaw, yawTowardsMirla()), 0);
    // Turned to the right, she is on the farmer's left.
    assertLouderOn('left', await mooTurnedFromHer(game, meter, -Math.PI / 2, 'web-sound-mirla-on-the-left'));
    assertLouderOn('right', await mooTurnedFromHer(game, meter, Math.PI / 2, 'web-sound-mirla-on-the-right'));
  },
  { seconds: 900 },
);
