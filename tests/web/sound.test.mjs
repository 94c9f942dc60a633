// Listens to the page: the sound starts with the click, and Mirla's moo comes from where
// she stands, louder in the ear on her side, which swaps when the farmer turns round.
import assert from 'node:assert/strict';
import { webCase } from './support/fixture.mjs';
import { pixelsToTurn, sideOfMirla, startYaw } from './support/gameScript.mjs';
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

webCase(
  'Sound.MirlaIsLouderOnHerSide',
  async (game) => {
    const meter = await installSoundMeter(game);
    const first = await meter.waitForSoundAside({ from: 0, frames: kFramesForAMoo });
    assertLouderOn(sideOfMirla(startYaw), first);
    await game.turnBy(pixelsToTurn(startYaw, startYaw + Math.PI), 0);
    const second = await meter.waitForSoundAside({ from: await meter.sampleCount(), frames: kFramesForAMoo });
    assertLouderOn(sideOfMirla(startYaw + Math.PI), second);
  },
  { seconds: 900 },
);
