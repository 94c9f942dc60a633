// Plays the page as a player does: the first picture, capturing the mouse and turning,
// walking, spraying the meadow, finding Mirla, the debug keys and pausing with Escape.
// Screenshots stay in build-web/screenshots.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { rasterisers } from './support/browser.mjs';
import { startPlaying, webCase } from './support/fixture.mjs';
import { lookAroundForMirla, walkIntoMirla } from './support/findingMirla.mjs';
import { picturesDiffer } from './support/gamePage.mjs';
import { pixelsToTurn, startYaw, yawTowardsMirla } from './support/gameScript.mjs';
import { desktopScreenshotFolder } from './support/paths.mjs';
import {
  fractionDifferingBy,
  fractionOf,
  fractionOfBox,
  isLetterWhite,
  isMeadowGreen,
  isOutlineDark,
  isSkyBlue,
  meanDifference,
  wholePicture,
} from './support/pictures.mjs';

const kWinLine = 'Mirla wurde gefunden!!! - Spiel gewonnen.';
const kClickToPlay = 'click to play';
const kSky = { left: 0, top: 0, right: 1, bottom: 0.3 };
const kMeadow = { left: 0, top: 0.7, right: 1, bottom: 1 };

// The desktop's first frame on llvmpipe, as drivers_test leaves it, and beside it the
// boxes of its words: the goal, the desktop's keys and the page's keys, one a line.
const kDesktopFirstFrame = path.join(desktopScreenshotFolder, 'first-frame-default-driver.png');
const kDesktopWordBoxes = path.join(desktopScreenshotFolder, 'first-frame-default-driver-words.txt');

async function desktopWordBoxes() {
  const text = await readFile(kDesktopWordBoxes, 'utf8').catch(() => {
    throw new Error(`${kDesktopWordBoxes} is missing: the Linux end-to-end tests (drivers_test) leave it`);
  });
  const [goal, desktopKeys, pageKeys] = text
    .trim()
    .split('\n')
    .map((line) => {
      const [left, top, width, height] = line.split(' ').map(Number);
      return { left, top, width, height };
    });
  return { goal, desktopKeys, pageKeys };
}

// Frames between two looks at the words while they may still fade.
const kFramesToSettle = 10;

// Letters and their outline both show in a box.
function showsWords(picture, box) {
  return fractionOfBox(picture, box, isLetterWhite) > 0.05 && fractionOfBox(picture, box, isOutlineDark) > 0.05;
}
// The desktop's tolerance between two drivers (drivers_test): two levels in 99.9 % of the
// pixels. SwiftShader's picture measured 0.01 % of its pixels beyond two levels from
// llvmpipe's, and 0.003 % beyond eight.
const kLevelTolerance = 2;
const kMostPixelsDiffering = 0.001;

// On both rasterisers: llvmpipe through ANGLE, which the other cases draw with, and
// SwiftShader, which a browser without a GPU falls back to.
for (const rasteriser of rasterisers) {
  webCase(
    `Play.FirstFrameShowsSkyAboveLitMeadowAsOnTheDesktop/${rasteriser}`,
    async (game, { decoder }) => {
      const picture = await game.capture(`web-first-frame-${rasteriser}`);
      assert.ok(fractionOf(picture, kSky, isSkyBlue) > 0.8, 'no sky above');
      assert.ok(fractionOf(picture, kMeadow, isMeadowGreen) > 0.8, 'no lit meadow below');
      const desktopPng = await readFile(kDesktopFirstFrame).catch(() => {
        throw new Error(`${kDesktopFirstFrame} is missing: the Linux end-to-end tests (drivers_test) leave it`);
      });
      const desktop = await decoder.decode(desktopPng);
      // The page's keys are not the desktop's: the words are left out of the comparison.
      const words = await desktopWordBoxes();
      const differing = fractionDifferingBy(desktop, picture, kLevelTolerance, [
        words.goal,
        words.desktopKeys,
        words.pageKeys,
      ]);
      assert.ok(
        differing <= kMostPixelsDiffering,
        `${(differing * 100).toFixed(3)} % of the pixels differ from the desktop's by more than ` +
          `${kLevelTolerance} levels (mean difference ${meanDifference(desktop, picture).toFixed(2)})`,
      );
    },
    { rasteriser },
  );
}

// The goal and the page's keys where the desktop's layout puts them, gone once the farmer
// walks: their letters leave while he walks, and once he stands still the boxes hold
// still too, the fade over, with neither letters nor outline left.
webCase('Play.FirstFrameShowsTheGoalAndTheKeysUntilTheFirstSteps', async (game) => {
  const words = await desktopWordBoxes();
  const boxes = [words.goal, words.pageKeys];
  const first = await game.capture('web-words-first-frame');
  assert.ok(showsWords(first, words.goal), 'no goal at the top');
  assert.ok(showsWords(first, words.pageKeys), 'no keys at the lower left');
  const noneOf = (picture, predicate) => boxes.every((box) => fractionOfBox(picture, box, predicate) < 0.002);
  await game.keyDown('KeyW');
  try {
    await game.waitUntilShown('web-words-fading', (now) => noneOf(now, isLetterWhite), { frames: 600 });
  } finally {
    await game.keyUp('KeyW');
  }
  const region = (picture, box) => ({
    left: box.left / picture.width,
    top: box.top / picture.height,
    right: (box.left + box.width) / picture.width,
    bottom: (box.top + box.height) / picture.height,
  });
  let before = await game.picture();
  for (let frames = 0; ; frames += kFramesToSettle) {
    assert.ok(frames < 600, 'the words never finish fading');
    await game.waitForFrames(kFramesToSettle);
    const now = await game.picture();
    const still = boxes.every((box) => meanDifference(before, now, region(now, box)) < 0.5);
    if (still && noneOf(now, isLetterWhite) && noneOf(now, isOutlineDark)) {
      await game.save(now, 'web-words-after-some-steps');
      break;
    }
    before = now;
  }
});

webCase(
  'Play.ClickCapturesTheMouseWhichTurnsTheView',
  async (game) => {
    await game.waitForFirstFrame();
    await game.waitForState(`"${kClickToPlay}"`, ({ status }) => status.includes(kClickToPlay), 30);
    await startPlaying(game);
    assert.equal((await game.state()).status.trim(), '', 'the status still shows');
    const ahead = await game.capture('before-turning');
    const turned = await game.turnBy(200, 0);
    await game.save(turned, 'turned-right');
    assert.ok(picturesDiffer(ahead, turned), 'the view did not turn');
    // Mirla stands behind the farmer at the start: nothing else moves in the view but the
    // goal and the keys, which fade after some seconds of play.
    const back = await game.turnBy(-200, 0);
    await game.save(back, 'turned-back');
    const words = await desktopWordBoxes();
    const fading = [words.goal, words.pageKeys];
    assert.ok(
      !picturesDiffer(ahead, back, fading),
      `turned back, the view differs by ${meanDifference(ahead, back, wholePicture, fading)} outside the words`,
    );
  },
  { play: false },
);

// Browsers other than the tests' headless one grant the pointer lock only in answer to a
// gesture of the player's, or (in a frame that forbids it, say) not at all; a refusal
// comes both as the pointerlockerror event and as a rejected promise.
function pointerLockGrantedOnlyIf(granted) {
  const requestPointerLock = Element.prototype.requestPointerLock;
  Element.prototype.requestPointerLock = function (...options) {
    if (granted()) return requestPointerLock.apply(this, options);
    queueMicrotask(() => document.dispatchEvent(new Event('pointerlockerror')));
    return Promise.reject(new DOMException('A user gesture is required to request Pointer Lock.', 'NotAllowedError'));
  };
}

const kNotCaptured = 'The browser did not let the game capture the mouse';
const kScriptFailed = "The page's script failed";

// Whether the page stands as it should before the player's click: waiting for it, nothing
// refused or failed yet.
function waitsForTheClick({ status, lines }) {
  return status.includes(kClickToPlay) && !lines.some((line) => line.includes(kNotCaptured));
}

const kPointerLockRules = [
  {
    name: 'OnlyForAGesture',
    // The headless browser counts its page as activated from the start, so the stand-in
    // takes the click being handled for the gesture.
    granted: () => window.event?.type === 'click',
    async afterClick(game) {
      await game.waitForState('pointer lock on the canvas', ({ pointerLocked }) => pointerLocked, 30);
    },
  },
  {
    name: 'Never',
    granted: () => false,
    async afterClick(game) {
      await game.waitForLine(kNotCaptured, { seconds: 30 });
    },
  },
];

for (const rule of kPointerLockRules) {
  webCase(
    `Play.ClickAsksForTheMouseAndTheGamePlaysEitherWay/${rule.name}`,
    async (game) => {
      await game.waitForFirstFrame();
      const before = await game.waitForState(`"${kClickToPlay}"`, ({ status }) => status.includes(kClickToPlay), 30);
      assert.ok(waitsForTheClick(before), await game.shown());
      await game.click();
      await rule.afterClick(game);
      await game.waitForFrames(30);
      const { status, lines, paused } = await game.state();
      assert.ok(!paused && !status.includes(kScriptFailed), await game.shown());
      assert.ok(!lines.some((line) => line.includes(kScriptFailed)), await game.shown());
    },
    { beforeLoad: `(${pointerLockGrantedOnlyIf})(${rule.granted})`, play: false },
  );
}

webCase('Play.WHeldWalks', async (game) => {
  const before = await game.capture('before-walking');
  await game.keyDown('KeyW');
  try {
    await game.waitUntilShown('walking', (now) => picturesDiffer(before, now));
  } finally {
    await game.keyUp('KeyW');
  }
});

webCase('Play.SprayingTheGroundCutsHolesIntoTheMeadow', async (game) => {
  await game.turnBy(0, 120); // down at the ground a few units ahead
  const before = await game.capture('ground-before-spraying');
  const nearCentre = { left: 0.35, top: 0.35, right: 0.65, bottom: 0.65 };
  await game.keyDown('Space');
  let spraying;
  try {
    spraying = await game.waitUntilShown('ground-while-spraying', (now) => picturesDiffer(before, now));
  } finally {
    await game.keyUp('Space');
  }
  // The particles live two seconds and fall out of sight; the holes stay.
  const after = await game.waitForStillPicture();
  await game.save(after, 'ground-after-spraying');
  assert.ok(meanDifference(before, spraying, nearCentre) > 3, 'no water in front of the camera');
  assert.ok(meanDifference(before, after, nearCentre) > 3, 'no holes where the jet hit');
});

// Round to where she started, some ten units off, and on until she shows; then at her,
// steered by her hide.
webCase('Play.WalkingIntoMirlaWins', async (game) => {
  await game.turnBy(pixelsToTurn(startYaw, yawTowardsMirla()), 0);
  assert.ok(await lookAroundForMirla(game, 'facing-mirla'), 'Mirla nowhere in view');
  assert.ok(await walkIntoMirla(game, kWinLine), `never touched Mirla; ${await game.shown()}`);
});

const kDebugKeys = ['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9'];

// Records, after the page's own listeners, whether each key's default action was
// prevented.
function recordKeyDefaults() {
  window.hofweltKeyDefaults = {};
  window.addEventListener('keydown', (event) => {
    window.hofweltKeyDefaults[event.code] = event.defaultPrevented;
  });
}

webCase('Play.DebugKeysReachTheGameAndNotTheBrowser', async (game) => {
  await game.page.evaluate(recordKeyDefaults);
  await game.switchTo('F2', 'enable frameRate', ['enable frameRate', 'disable frameRate']);
  await game.waitForLine('frameRate: ', { from: (await game.consoleLines()).length });
  for (const key of kDebugKeys) await game.page.keyboard.press(key);
  const prevented = await game.page.evaluate(() => window.hofweltKeyDefaults);
  assert.deepEqual(prevented, Object.fromEntries(kDebugKeys.map((key) => [key, true])));
});

// Counts `frames` of the page's own animation frames, in the page.
function animationFrames(frames) {
  return new Promise((resolve) => {
    const step = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => step(left - 1)));
    step(frames);
  });
}

webCase('Play.EscapePausesUntilTheNextClick', async (game) => {
  await game.page.keyboard.press('Escape');
  await game.waitForState(
    'pause',
    ({ pointerLocked, paused, status }) => !pointerLocked && paused && status.includes(kClickToPlay),
    30,
  );
  const pausedAt = await game.framesShown();
  await game.page.evaluate(animationFrames, 30);
  assert.equal(await game.framesShown(), pausedAt, 'the game drew while paused');
  await startPlaying(game);
  assert.equal((await game.state()).paused, false);
});

// The player leaves the tab for a few seconds of the page's clock: long beside the game's
// one line a second, and nothing the game may count.
const kSecondsAway = 5;
const kFrameRateLines = ['enable frameRate', 'disable frameRate'];

function frameRateLinesIn(lines) {
  return lines.filter((line) => line.startsWith('frameRate: ')).length;
}

// Waits until the page has been hidden for `seconds` of its own clock.
async function stayAway(game, seconds) {
  const hiddenAt = await game.page.evaluate(() => (document.hidden ? performance.now() : null));
  assert.notEqual(hiddenAt, null, 'the tab did not hide');
  await game.page.waitForFunction((until) => performance.now() >= until, { polling: 100 }, hiddenAt + seconds * 1000);
}

// The game's own F2 line comes once a second of its clock: a clock that jumped by the time
// away would print a line in each of the frames after the click until it caught up.
webCase('Play.HiddenTabStopsTheGamesClockForTheTimeAway', async (game) => {
  await game.switchTo('F2', 'enable frameRate', kFrameRateLines);
  await game.waitForLine('frameRate: ', { from: (await game.consoleLines()).length });
  const otherTab = await game.page.browser().newPage();
  await otherTab.bringToFront();
  await stayAway(game, kSecondsAway);
  await game.page.bringToFront();
  await game.waitForState(`"${kClickToPlay}"`, ({ paused, status }) => paused && status.includes(kClickToPlay), 30);
  const linesBefore = frameRateLinesIn(await game.consoleLines());
  const playingFrom = await game.page.evaluate(() => performance.now());
  await startPlaying(game);
  const played = ((await game.page.evaluate(() => performance.now())) - playingFrom) / 1000;
  const printed = frameRateLinesIn(await game.consoleLines()) - linesBefore;
  assert.ok(
    printed <= Math.ceil(played) + 1,
    `${printed} frameRate lines in the ${played.toFixed(1)} s since the click, after ${kSecondsAway} s away`,
  );
});
