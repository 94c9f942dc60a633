// Listens to the page: the sound output opens after the first frame and starts with the
// click, and Mirla's moo comes from where she stands, louder in the ear on her side, and
// with other highs behind the farmer than ahead, as the browser's HRTF places her.
import assert from 'node:assert/strict';
import { webCase } from './support/fixture.mjs';
import { lookAroundForMirla, mirlaIn, showsMirla } from './support/findingMirla.mjs';
import { mouseSensitivity, pixelsToCentre, pixelsToTurn, startYaw, yawTowardsMirla } from './support/gameScript.mjs';
import { installSoundMeter, installVoiceMeter } from './support/soundMeter.mjs';

// Moos come every 4 to 9 s of the world's time, which runs a physics step a frame:
// twice the longest wait at 60 frames a second.
const kFramesForAMoo = 1080;
// As on the desktop, the near ear is taken to be louder by a quarter at least.
const kNearOverFar = 1.25;
// Sixty decibels below full scale: the meadow measures some 0.004 to 0.02 here.
const kHeard = 0.001;

async function assertMeadowHeard(game) {
  const meter = await installSoundMeter(game);
  await game.waitForFrames(30);
  const { left, right } = await meter.samples();
  const loudest = Math.max(...left, ...right);
  assert.ok(loudest > kHeard, `silent: the loudest level in 30 frames is ${loudest}`);
}

webCase('Sound.AudioRunsAfterTheClickAndTheMeadowIsHeard', async (game) => {
  const state = await game.page.evaluate(() => AL.currentCtx.audioCtx.state);
  assert.equal(state, 'running');
  await assertMeadowHeard(game);
});

// Stands in for a browser that makes every AudioContext suspended and starts one only when
// the page resumes it after the player's click (the headless one starts each at once, its
// page counted as activated from the start, so the stand-in takes the click for the
// gesture). It notes how many frames the page had shown as each context was made.
function soundStartedOnlyWhenResumedAfterAClick() {
  let clicked = false;
  window.addEventListener(
    'click',
    (event) => {
      clicked ||= event.isTrusted;
    },
    true,
  );
  window.hofweltSoundOpenedAfterFrames = [];
  window.AudioContext = class extends window.AudioContext {
    #started = false;
    constructor(...options) {
      super(...options);
      super.suspend();
      window.hofweltSoundOpenedAfterFrames.push(window.hofwelt.framesShown);
    }
    get state() {
      return this.#started ? super.state : 'suspended';
    }
    async resume() {
      if (!clicked) return;
      await super.resume();
      this.#started = true;
    }
  };
}

// Holds back the browser's animation frames after the game's first until the player's
// click, as a loaded machine may: the click then comes before the game's next frame.
function framesHeldAfterTheFirstUntilAClick() {
  const requestFrame = window.requestAnimationFrame.bind(window);
  let held = [];
  window.addEventListener(
    'click',
    () => {
      const waiting = held ?? [];
      held = null;
      for (const callback of waiting) requestFrame(callback);
    },
    true,
  );
  window.requestAnimationFrame = (callback) => {
    if (held && window.hofwelt?.framesShown >= 1) held.push(callback);
    else requestFrame(callback);
  };
}

// Polled on a timer: a frame held back never comes.
const kPolled = { polling: 100, timeout: 30000 };

async function waitInPage(game, what, predicate) {
  try {
    await game.page.waitForFunction(predicate, kPolled);
  } catch (error) {
    const sound = await game.page.evaluate(() => AL.currentCtx?.audioCtx.state ?? 'none opened');
    throw new Error(`no ${what}: ${error.message}; the sound: ${sound}; ${await game.shown()}`);
  }
}

async function soundOpenedAfterFrames(game) {
  return game.page.evaluate(() => window.hofweltSoundOpenedAfterFrames);
}

// The game opens its sound output after its first frame is shown, while the page waits for
// the click, or (when the click comes sooner) before the frame after it; either way the
// sound runs after the click and the meadow is heard.
const kClickOrders = [
  {
    name: 'ClickAfterTheOutputOpens',
    standIns: [soundStartedOnlyWhenResumedAfterAClick],
    async beforeClick(game) {
      await waitInPage(game, 'sound output opened', () => window.hofweltSoundOpenedAfterFrames.length > 0);
      const state = await game.page.evaluate(() => AL.currentCtx.audioCtx.state);
      assert.equal(state, 'suspended', 'the stand-in started the sound before the click');
    },
  },
  {
    name: 'ClickBeforeTheOutputOpens',
    standIns: [soundStartedOnlyWhenResumedAfterAClick, framesHeldAfterTheFirstUntilAClick],
    async beforeClick(game) {
      assert.deepEqual(await soundOpenedAfterFrames(game), [], 'the output opened before the click');
    },
  },
];

for (const order of kClickOrders) {
  webCase(
    `Sound.OutputOpensAfterTheFirstFrameAndRunsAfterTheClick/${order.name}`,
    async (game) => {
      await game.waitForFirstFrame();
      await order.beforeClick(game);
      await game.click();
      await waitInPage(game, 'sound running after the click', () => AL.currentCtx?.audioCtx.state === 'running');
      assert.deepEqual(await soundOpenedAfterFrames(game), [1], 'made before the first frame, or more than once');
      await assertMeadowHeard(game);
    },
    { beforeLoad: order.standIns.map((standIn) => `(${standIn})();`).join('\n'), play: false },
  );
}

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

// Ahead is within this many degrees of straight ahead, behind within as many of straight
// behind. Her highs (4 to 8 kHz) over her mids (1 to 2 kHz) measured 3.6 dB more ahead
// than behind here through Chromium's HRTF, and 0.03 dB more with the equal-power panning
// the browser's OpenAL takes unless asked, which gives every bearing the same.
const kConeDegrees = 30;
const kLeastHighsDifferenceDb = 1.5;
// Two moos a quarter apart in distance or less count as heard at the same distance.
const kSameDistance = 0.25;
// She may wander out of the cone while she moos; the farmer aims again, a few times.
const kMoosTried = 8;

function wrapped(angle) {
  return Math.atan2(Math.sin(angle), Math.cos(angle));
}

// A turn is confirmed by the picture, which a turn of a few pixels may hardly change; she
// stands close enough to where she is wanted within this many degrees.
const kAimedDegrees = 10;

// Turns the farmer so that she stands at `bearing` degrees (0 ahead, 180 behind).
async function aimAt(game, meter, bearing) {
  const { viewYaw, herYaw } = await meter.whereSheStands();
  const turn = wrapped(herYaw - (bearing * Math.PI) / 180 - viewYaw);
  if (Math.abs(turn) <= (kAimedDegrees * Math.PI) / 180) return;
  await game.turnBy(pixelsToTurn(viewYaw, viewYaw + turn), 0);
}

function inCone(moo, side) {
  return side === 'ahead' ? moo.widestBearing <= kConeDegrees : moo.narrowestBearing >= 180 - kConeDegrees;
}

function sameDistance(first, second) {
  return Math.abs(first.distance - second.distance) <= kSameDistance * Math.max(first.distance, second.distance);
}

webCase(
  'Sound.MirlaSoundsOtherBehindThanAhead',
  async (game) => {
    const meter = await installVoiceMeter(game);
    const heard = { ahead: null, behind: null };
    const tried = [];
    let side = 'behind';
    for (let moos = 0; moos < kMoosTried; ++moos) {
      await aimAt(game, meter, side === 'ahead' ? 0 : 180);
      const moo = await meter.waitForMoo({ from: await meter.sampleCount(), frames: kFramesForAMoo });
      tried.push({ side, ...moo });
      if (!inCone(moo, side)) continue;
      heard[side] = moo;
      side = side === 'ahead' ? 'behind' : 'ahead';
      if (heard.ahead && heard.behind && sameDistance(heard.ahead, heard.behind)) break;
    }
    const report = JSON.stringify(tried, (key, value) => (typeof value === 'number' ? +value.toFixed(2) : value));
    console.log(`her moos: ${report}`);
    assert.ok(
      heard.ahead && heard.behind && sameDistance(heard.ahead, heard.behind),
      `no pair of moos ahead and behind at the same distance: ${report}`,
    );
    const difference = heard.ahead.highsOverMidsDb - heard.behind.highsOverMidsDb;
    assert.ok(
      difference >= kLeastHighsDifferenceDb,
      `her highs over her mids ahead ${heard.ahead.highsOverMidsDb.toFixed(2)} dB, behind ` +
        `${heard.behind.highsOverMidsDb.toFixed(2)} dB`,
    );
  },
  { seconds: 900 },
);
