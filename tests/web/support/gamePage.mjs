// The game's page in the browser as a case plays it: what it printed, the frames it drew,
// its exit, the canvas's pictures, and mouse and keys. Every wait has a bound, and one
// that runs out fails with what the page showed until then.
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { setTimeout as delay } from 'node:timers/promises';
import { screenshotFolder } from './paths.mjs';
import { meanDifference, wholePicture } from './pictures.mjs';

// A mean difference of half a level per channel, as on the desktop: a turn, a step or
// the spray changes far more, a cow wandering far off or a few last droplets less.
const kPictureNoise = 0.5;
// The view is at rest once pictures five frames apart have stayed the same for twenty.
const kFramesBetweenStillPictures = 5;
const kStillFrames = 20;
// A move of the mouse or a key shows within a few frames.
const kFramesToShowInput = 10;
const kSeconds = 1000;
const kPollMilliseconds = 50;

// Outside the boxes of `outside` ({ left, top, width, height } in pixels), when given.
export function picturesDiffer(first, second, outside = []) {
  return meanDifference(first, second, wholePicture, outside) > kPictureNoise;
}

// The page's state as one object, for the waits and for their messages.
function stateInPage() {
  const game = window.hofwelt ?? {};
  return {
    framesShown: game.framesShown ?? 0,
    exitCode: game.exitCode ?? null,
    paused: game.paused ?? null,
    images: game.images ?? null,
    pointerLocked:
      document.pointerLockElement !== null && document.pointerLockElement === document.getElementById('canvas'),
    status: document.getElementById('status')?.innerText ?? '',
    lines: (document.getElementById('console')?.innerText ?? '').split('\n').filter((l) => l !== ''),
  };
}

function lineIndex(lines, text, from) {
  return lines.findIndex((line, index) => index >= from && line.includes(text));
}

function describe(state) {
  return (
    `framesShown ${state.framesShown}, exitCode ${state.exitCode}, paused ${state.paused}, ` +
    `status "${state.status}"\nconsole (${state.lines.length} lines):\n${state.lines.join('\n')}`
  );
}

export class GamePage {
  constructor(page, decoder) {
    this.page = page;
    this.decoder = decoder;
    this.pointer = { x: 0, y: 0 };
  }

  async state() {
    return this.page.evaluate(stateInPage);
  }

  async consoleLines() {
    return (await this.state()).lines;
  }

  async shown() {
    return describe(await this.state());
  }

  // Polls the page until `predicate(state)` holds; fails after `seconds` naming `what`
  // and what the page showed. The state it held.
  async waitForState(what, predicate, seconds) {
    const deadline = Date.now() + seconds * kSeconds;
    for (;;) {
      const state = await this.state();
      if (predicate(state)) return state;
      if (Date.now() > deadline) throw new Error(`no ${what} within ${seconds} s; ${describe(state)}`);
      await delay(kPollMilliseconds);
    }
  }

  // Waits for a console line holding `text` past the first `from` lines; its index.
  // Fails at once when the game stops without it.
  async waitForLine(text, { from = 0, seconds = 60 } = {}) {
    const state = await this.waitForState(
      `console line "${text}"`,
      ({ lines, exitCode }) => exitCode !== null || lineIndex(lines, text, from) >= 0,
      seconds,
    );
    const index = lineIndex(state.lines, text, from);
    if (index < 0) throw new Error(`the game stopped without "${text}"; ${describe(state)}`);
    return index;
  }

  async framesShown() {
    return (await this.state()).framesShown;
  }

  // Waits until the game has drawn `count` frames more than it had when called; fails at
  // once when it stops. Not for the first frame: the page pauses after it until a click,
  // so a first frame drawn before the call would be waited past (waitForFirstFrame).
  async waitForFrames(count, { seconds = 60 } = {}) {
    const target = (await this.framesShown()) + count;
    await this.waitUntilFramesShown(target, `${count} more frames (to ${target})`, seconds);
  }

  // Waits until the game has drawn its first frame, also when it drew it before the call.
  async waitForFirstFrame({ seconds = 60 } = {}) {
    await this.waitUntilFramesShown(1, 'the first frame', seconds);
  }

  async waitUntilFramesShown(target, what, seconds) {
    const state = await this.waitForState(
      what,
      ({ framesShown, exitCode }) => framesShown >= target || exitCode !== null,
      seconds,
    );
    if (state.framesShown < target) throw new Error(`the game stopped; ${describe(state)}`);
  }

  async waitForExit({ seconds = 60 } = {}) {
    return (await this.waitForState('exit', ({ exitCode }) => exitCode !== null, seconds)).exitCode;
  }

  async canvasBox() {
    return (await this.page.$('#canvas')).boundingBox();
  }

  // What the canvas shows now, its PNG bytes kept beside the pixels.
  async picture() {
    this.box ??= await this.canvasBox();
    const png = Buffer.from(await this.page.screenshot({ clip: this.box, captureBeyondViewport: false }));
    const picture = await this.decoder.decode(png);
    picture.png = png;
    return picture;
  }

  // Saves `picture` as build-web/screenshots/<name>.png.
  async save(picture, name) {
    await mkdir(screenshotFolder, { recursive: true });
    await writeFile(path.join(screenshotFolder, `${name}.png`), picture.png);
  }

  async capture(name) {
    const picture = await this.picture();
    await this.save(picture, name);
    return picture;
  }

  // Takes pictures, each after a frame at least, until one shows what `shown` looks for;
  // fails on one begun `frames` frames or more after the call that does not. The picture
  // last taken is saved as `name`.
  async waitUntilShown(name, shown, { frames = kFramesToShowInput, seconds = 60 } = {}) {
    const until = (await this.framesShown()) + frames;
    const deadline = Date.now() + seconds * kSeconds;
    for (;;) {
      const begunAt = await this.framesShown();
      const picture = await this.picture();
      const done = shown(picture);
      if (done || begunAt >= until || Date.now() > deadline) {
        await this.save(picture, name);
        if (done) return picture;
        throw new Error(`${name}: not shown within ${frames} frames; ${await this.shown()}`);
      }
      await this.waitForFrames(1, { seconds: Math.max(1, (deadline - Date.now()) / kSeconds) });
    }
  }

  // Waits until pictures some frames apart have stayed the same over twenty frames; the
  // last of them. A picture on this machine takes longer than a frame: the frames counted
  // are those the game drew between the pictures.
  async waitForStillPicture({ seconds = 120 } = {}) {
    const deadline = Date.now() + seconds * kSeconds;
    let previousAt = await this.framesShown();
    let previous = await this.picture();
    let stillFor = 0;
    while (stillFor < kStillFrames) {
      if (Date.now() > deadline) throw new Error(`the view never comes to rest; ${await this.shown()}`);
      await this.waitForFrames(kFramesBetweenStillPictures, { seconds });
      const at = await this.framesShown();
      const now = await this.picture();
      stillFor = picturesDiffer(previous, now) ? 0 : stillFor + at - previousAt;
      [previous, previousAt] = [now, at];
    }
    return previous;
  }

  // A click on the canvas's middle, which asks for the pointer lock; the pointer stays
  // there, so that moves from it arrive as relative motion.
  async click() {
    const box = await this.canvasBox();
    this.pointer = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    await this.page.mouse.click(this.pointer.x, this.pointer.y);
  }

  async moveMouseBy(dx, dy) {
    this.pointer = { x: this.pointer.x + dx, y: this.pointer.y + dy };
    await this.page.mouse.move(this.pointer.x, this.pointer.y);
  }

  // Moves the mouse, confirms the turn by the picture within a few frames and waits for
  // the view to come to rest; that picture.
  async turnBy(dx, dy) {
    const before = await this.picture();
    await this.moveMouseBy(dx, dy);
    await this.waitUntilShown('turning', (now) => picturesDiffer(before, now));
    return this.waitForStillPicture();
  }

  async keyDown(key) {
    await this.page.keyboard.down(key);
  }

  async keyUp(key) {
    await this.page.keyboard.up(key);
  }

  // Taps `key` until the last of its switch `lines` printed is `wanted`. A debug key
  // switches in every frame it is down, and a key held until its line shows is let go
  // a frame later: the page's events wait for the game's frame to end. A tap's two events
  // come between two frames, and the game takes it as one press.
  async switchTo(key, wanted, lines, { seconds = 60 } = {}) {
    const deadline = Date.now() + seconds * kSeconds;
    for (;;) {
      const from = (await this.consoleLines()).length;
      await this.page.keyboard.press(key);
      const { lines: printed } = await this.waitForState(
        `line of ${key}`,
        (state) => state.lines.slice(from).some((line) => lines.includes(line)),
        Math.max(1, (deadline - Date.now()) / kSeconds),
      );
      if (printed.findLast((line) => lines.includes(line)) === wanted) return;
      if (Date.now() > deadline) throw new Error(`${key} never switched to "${wanted}"; ${await this.shown()}`);
    }
  }
}

// Opens the page at `origin` with `query` ("800x600", or empty for none); `beforeLoad`,
// when given, runs in the page before any of its scripts.
export async function openGamePage(browser, decoder, origin, { query = '', beforeLoad } = {}) {
  const page = await browser.newPage();
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.goto(`${origin}/index.html${query ? `?${query}` : ''}`, { waitUntil: 'load' });
  await page.bringToFront();
  return new GamePage(page, decoder);
}
