// The browser build's figures, the web counterpart of hofwelt_frame_bench: what the page
// downloads (raw and gzip -9, per kind), the time from opening it to its first frame, and
// the frame times standing still and spraying, in headless Chromium drawing with
// SwiftShader, as a browser on a machine without a GPU does, or through ANGLE on the X
// display's llvmpipe. Prints a table and writes the figures as JSON.
//
//   node bench/web_frames.mjs [page folder] [--frames N] [--warmup N] [--json PATH]
//                             [--screenshot PNG] [--rasteriser NAME] [--startups N]
//
// The page folder defaults to the web cases' (build-web/page, or HOFWELT_WEB_PAGE), the
// JSON to build-web/bench-web.json;
// --screenshot saves the canvas at the end of the spraying; --rasteriser is swiftshader
// (the default) or llvmpipe; --startups N measures only the start-up instead, in N fresh
// browsers one after the other, and reports each and their medians.
import { readFile, writeFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { setTimeout as delay } from 'node:timers/promises';
import { gzipSync } from 'node:zlib';
import { launchBrowser, rasterisers } from '../tests/web/support/browser.mjs';
import { startPlaying } from '../tests/web/support/fixture.mjs';
import { openGamePage } from '../tests/web/support/gamePage.mjs';
import { pageFolder, root } from '../tests/web/support/paths.mjs';
import { openPictureDecoder } from '../tests/web/support/pictureDecoder.mjs';
import { serveFolder } from '../tests/web/support/server.mjs';

const kUsage =
  'usage: node bench/web_frames.mjs [page folder] [--frames N] [--warmup N] [--json PATH] [--screenshot PNG]\n' +
  '                                 [--rasteriser swiftshader|llvmpipe] [--startups N]';
// The spray's particles live two seconds of the game's clock, and a page draws at most
// one frame per refresh (60 a second): after 120 frames their number has settled. At
// most 160 are spawned a frame, so a slow page holds fewer than a 60 Hz one.
const kDefaults = { frames: 300, warmup: 120 };
// Bounds of the waits: a frame may take far longer on a loaded machine, yet the run must
// end when the page has stopped drawing.
const kStartSeconds = 300;
const kSecondsPerFrame = 2;
const kPollMilliseconds = 100;
// Looking this far down, the jet hits the ground a few units ahead, where it cuts holes.
const kPixelsDownToTheGround = 120;
const kMaxFrames = 100000;

class UsageError extends Error {}

function secondsFor(frames) {
  return kStartSeconds + frames * kSecondsPerFrame;
}

function parseCount(flag, text, minimum) {
  const value = Number(text);
  if (!/^\d+$/.test(text ?? '') || value < minimum || value > kMaxFrames) {
    throw new UsageError(`bad value for ${flag}: ${text ?? '(none)'}`);
  }
  return value;
}

function parseArguments(argv) {
  const options = {
    folder: pageFolder,
    json: path.join(root, 'build-web', 'bench-web.json'),
    screenshot: null,
    rasteriser: 'swiftshader',
    startups: 0,
    ...kDefaults,
  };
  let folderGiven = false;
  for (let index = 0; index < argv.length; ++index) {
    const argument = argv[index];
    if (argument === '--frames') options.frames = parseCount(argument, argv[++index], 1);
    else if (argument === '--warmup') options.warmup = parseCount(argument, argv[++index], 0);
    else if (argument === '--startups') options.startups = parseCount(argument, argv[++index], 1);
    else if (argument === '--rasteriser') {
      options.rasteriser = argv[++index];
      if (!rasterisers.includes(options.rasteriser)) {
        throw new UsageError(`bad value for --rasteriser: ${options.rasteriser ?? '(none)'}`);
      }
    } else if (argument === '--json' || argument === '--screenshot') {
      const value = argv[++index];
      if (!value) throw new UsageError(`missing value after ${argument}`);
      options[argument.slice(2)] = path.resolve(value);
    } else if (argument.startsWith('--') || folderGiven) {
      throw new UsageError(`unknown argument ${argument}`);
    } else {
      options.folder = path.resolve(argument);
      folderGiven = true;
    }
  }
  if (!existsSync(path.join(options.folder, 'index.html'))) {
    throw new UsageError(`no page in ${options.folder}: build it with tools/build-web.sh`);
  }
  for (const output of [options.json, options.screenshot].filter(Boolean)) {
    if (!existsSync(path.dirname(output))) throw new UsageError(`no folder for ${output}`);
  }
  return options;
}

// Which part of the download a file of the page is: the game's program, the image
// decoder its workers run, its data, or the page around them.
function kindOf(file) {
  if (file.startsWith('data/')) return 'data';
  if (file === 'hofwelt.js' || file === 'hofwelt.wasm') return 'program';
  if (file === 'hofwelt-images.js' || file === 'hofwelt-images.wasm') return 'decoder';
  return 'page';
}

// Each file's size, raw and gzip -9, and their sums per kind and in total.
async function downloadSizes(folder, files) {
  const kinds = {};
  const total = { files: 0, rawBytes: 0, gzipBytes: 0 };
  const sizes = [];
  for (const file of [...files].sort()) {
    const bytes = await readFile(path.join(folder, file));
    const size = { file, kind: kindOf(file), rawBytes: bytes.length, gzipBytes: gzipSync(bytes, { level: 9 }).length };
    const kind = (kinds[size.kind] ??= { files: 0, rawBytes: 0, gzipBytes: 0 });
    for (const sum of [kind, total]) {
      sum.files += 1;
      sum.rawBytes += size.rawBytes;
      sum.gzipBytes += size.gzipBytes;
    }
    sizes.push(size);
  }
  return { download: { ...kinds, total }, files: sizes };
}

// Runs in the page before its scripts: notes when the program's compilation starts and
// when its instance is ready, which no performance entry tells.
function timeWasmInstantiation() {
  const times = { wasmStartedAt: null, wasmReadyAt: null };
  window.hofweltBench = times;
  for (const name of ['compileStreaming', 'compile', 'instantiateStreaming', 'instantiate']) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (...args) {
      times.wasmStartedAt ??= performance.now();
      return original.apply(this, args).then((result) => {
        if (name.startsWith('instantiate')) times.wasmReadyAt = performance.now();
        return result;
      });
    };
  }
}

// Runs in the page: the files it fetched from its own server, the document included, as
// paths below the page's folder.
function filesLoadedInPage() {
  const fetched = performance
    .getEntriesByType('resource')
    .filter((entry) => new URL(entry.name).origin === location.origin && entry.responseStatus === 200);
  // Each once: a browser may ask for a file twice (the icon, say).
  return [...new Set(['index.html', ...fetched.map((entry) => new URL(entry.name).pathname.slice(1))])];
}

// Runs in the page once it drew: the start-up's steps in ms from navigation start.
function startupInPage() {
  const resources = performance.getEntriesByType('resource');
  const ofFile = (name) => resources.find((entry) => new URL(entry.name).pathname === `/${name}`);
  const data = resources.filter((entry) => new URL(entry.name).pathname.startsWith('/data/'));
  const [navigation] = performance.getEntriesByType('navigation');
  return {
    documentFetchedAt: navigation.responseEnd,
    pageLoadedAt: navigation.loadEventEnd,
    programScriptFetchedAt: ofFile('hofwelt.js')?.responseEnd ?? null,
    wasmFetchedAt: ofFile('hofwelt.wasm')?.responseEnd ?? null,
    wasmStartedAt: window.hofweltBench.wasmStartedAt,
    wasmReadyAt: window.hofweltBench.wasmReadyAt,
    dataFetchStartedAt: Math.min(...data.map((entry) => entry.startTime)),
    dataFetchedAt: Math.max(...data.map((entry) => entry.responseEnd)),
    firstFrameAt: window.hofwelt.firstFrameAt,
  };
}

function describeStartup(startup) {
  const inputsReadyAt = Math.max(startup.wasmReadyAt, startup.dataFetchedAt);
  return {
    ...startup,
    wasmCompileMilliseconds: startup.wasmReadyAt - startup.wasmStartedAt,
    dataFetchMilliseconds: startup.dataFetchedAt - startup.dataFetchStartedAt,
    // From the program and its data at hand to the first frame: the game's own start-up,
    // its file reads in line, the wait for the images decoded beside it, and drawing the
    // frame.
    gameStartupMilliseconds: startup.firstFrameAt - inputsReadyAt,
  };
}

// Runs in the page: from now on keeps the page's time of every frame the game draws,
// checking for new ones at each animation frame.
function collectFrameTimesInPage() {
  const game = window.hofwelt;
  const collected = { times: [], stopped: false };
  let seen = game.framesShown;
  window.hofweltBenchFrames = collected;
  const check = () => {
    const fresh = game.framesShown - seen;
    seen = game.framesShown;
    if (fresh > 0) collected.times.push(...game.frameMilliseconds.slice(-fresh));
    if (!collected.stopped) requestAnimationFrame(check);
  };
  requestAnimationFrame(check);
}

function collectedCountInPage() {
  return window.hofweltBenchFrames.times.length;
}

function stopCollectingInPage(count) {
  window.hofweltBenchFrames.stopped = true;
  return window.hofweltBenchFrames.times.slice(0, count);
}

// The page's times of the next `count` frames the game draws; fails when it stops, pauses
// or draws too slowly for the bound, saying how far it got.
async function nextFrameTimes(game, count) {
  await game.page.evaluate(collectFrameTimesInPage);
  const bound = secondsFor(count);
  const deadline = Date.now() + bound * 1000;
  for (;;) {
    const collected = await game.page.evaluate(collectedCountInPage);
    if (collected >= count) return game.page.evaluate(stopCollectingInPage, count);
    const { exitCode, paused } = await game.state();
    if (exitCode !== null || paused || Date.now() > deadline) {
      throw new Error(`${collected} of ${count} frames timed within ${bound} s: ${await game.shown()}`);
    }
    await delay(kPollMilliseconds);
  }
}

function statistics(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const rank = (share) => sorted[Math.min(sorted.length - 1, Math.ceil(share * sorted.length) - 1)];
  const mean = sorted.reduce((sum, time) => sum + time, 0) / sorted.length;
  return { frames: sorted.length, median: rank(0.5), p95: rank(0.95), mean, max: sorted.at(-1) };
}

async function measureFrames(game, options) {
  await game.waitForFrames(options.warmup, { seconds: secondsFor(options.warmup) });
  return statistics(await nextFrameTimes(game, options.frames));
}

async function measureSpraying(game, options) {
  await game.turnBy(0, kPixelsDownToTheGround);
  await game.keyDown('Space');
  try {
    const figures = await measureFrames(game, options);
    if (options.screenshot) await (await game.page.$('#canvas')).screenshot({ path: options.screenshot });
    return figures;
  } finally {
    await game.keyUp('Space');
  }
}

function rendererInPage() {
  const context = document.createElement('canvas').getContext('webgl2');
  const info = context?.getExtension('WEBGL_debug_renderer_info');
  return info ? context.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'unknown';
}

async function measure(browser, server, options) {
  const decoder = await openPictureDecoder(browser);
  const game = await openGamePage(browser, decoder, server.origin, { beforeLoad: timeWasmInstantiation });
  await game.waitForFirstFrame({ seconds: secondsFor(1) });
  const startup = describeStartup(await game.page.evaluate(startupInPage));
  const loaded = await game.page.evaluate(filesLoadedInPage);
  await startPlaying(game);
  const idle = await measureFrames(game, options);
  const spray = await measureSpraying(game, options);
  return {
    browser: await browser.version(),
    renderer: await game.page.evaluate(rendererInPage),
    startup,
    frames: { idle, spray },
    ...(await downloadSizes(options.folder, loaded)),
  };
}

// One start-up in a fresh browser: its steps, as startupInPage and describeStartup give them.
async function measureStartup(server, options) {
  const browser = await launchBrowser(options.rasteriser);
  try {
    const decoder = await openPictureDecoder(browser.browser);
    const game = await openGamePage(browser.browser, decoder, server.origin, { beforeLoad: timeWasmInstantiation });
    await game.waitForFirstFrame({ seconds: secondsFor(1) });
    return describeStartup(await game.page.evaluate(startupInPage));
  } finally {
    await browser.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The start-up `count` times, each in a fresh browser, and the median of every step.
async function measureStartups(server, options) {
  const startups = [];
  for (let run = 0; run < options.startups; ++run) {
    const startup = await measureStartup(server, options);
    console.log(`start-up ${run + 1}: ${describeSteps(startup)}`);
    startups.push(startup);
  }
  const medians = Object.fromEntries(
    Object.keys(startups[0]).map((step) => [step, median(startups.map((s) => s[step]))]),
  );
  return { startups, medians };
}

const kilobytes = (bytes) => (bytes / 1024).toFixed(1).padStart(9);
const milliseconds = (value) => value.toFixed(1).padStart(8);

function describeSteps(s) {
  return (
    `first frame ${s.firstFrameAt.toFixed(0)} ms after navigation start: document fetched at ` +
    `${s.documentFetchedAt.toFixed(0)}, program fetched at ` +
    `${s.wasmFetchedAt.toFixed(0)}, compiled and instantiated at ${s.wasmReadyAt.toFixed(0)} ` +
    `(${s.wasmCompileMilliseconds.toFixed(0)} ms from the start of its compilation), data fetched ` +
    `${s.dataFetchStartedAt.toFixed(0)} to ${s.dataFetchedAt.toFixed(0)}, game start-up and first ` +
    `frame ${s.gameStartupMilliseconds.toFixed(0)} ms`
  );
}

function printFigures(figures) {
  console.log(`${figures.browser}, ${figures.renderer}`);
  console.log(
    `load average ${figures.loadAverage.start.join(' ')} at start, ${figures.loadAverage.end.join(' ')} at end`,
  );
  console.log('download     files    raw KiB   gzip-9 KiB');
  for (const [kind, sum] of Object.entries(figures.download)) {
    console.log(
      `${kind.padEnd(12)} ${String(sum.files).padStart(5)}  ${kilobytes(sum.rawBytes)}    ${kilobytes(sum.gzipBytes)}`,
    );
  }
  console.log(describeSteps(figures.startup));
  console.log('frame times in ms  frames   median      p95     mean      max');
  for (const [name, stats] of Object.entries(figures.frames)) {
    console.log(
      `${name.padEnd(18)} ${String(stats.frames).padStart(6)} ${milliseconds(stats.median)} ` +
        `${milliseconds(stats.p95)} ${milliseconds(stats.mean)} ${milliseconds(stats.max)}`,
    );
  }
}

const loadAverage = () => os.loadavg().map((load) => +load.toFixed(2));

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const loadAtStart = loadAverage();
  const server = await serveFolder(options.folder);
  if (options.startups > 0) {
    try {
      const measured = await measureStartups(server, options);
      const figures = {
        page: options.folder,
        rasteriser: options.rasteriser,
        ...measured,
        loadAverage: { start: loadAtStart, end: loadAverage() },
      };
      console.log(`median of ${options.startups}: ${describeSteps(measured.medians)}`);
      console.log(
        `load average ${figures.loadAverage.start.join(' ')} at start, ${figures.loadAverage.end.join(' ')} at end`,
      );
      await writeFile(options.json, `${JSON.stringify(figures, null, 2)}\n`);
      console.log(`figures written to ${options.json}`);
    } finally {
      await server.close();
    }
    return;
  }
  let browser;
  try {
    browser = await launchBrowser(options.rasteriser);
    const measured = await measure(browser.browser, server, options);
    const figures = {
      page: options.folder,
      warmupFrames: options.warmup,
      ...measured,
      loadAverage: { start: loadAtStart, end: loadAverage() },
    };
    printFigures(figures);
    await writeFile(options.json, `${JSON.stringify(figures, null, 2)}\n`);
    console.log(`figures written to ${options.json}`);
  } finally {
    await Promise.all([browser?.close(), server.close()]);
  }
}

main().catch((error) => {
  console.error(error instanceof UsageError ? `${error.message}\n${kUsage}` : `web benchmark failed: ${error.message}`);
  process.exitCode = error instanceof UsageError ? 2 : 1;
});
