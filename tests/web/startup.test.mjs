// The page as it opens: its start-up lines and canvas size from the address, and how it
// ends when it cannot run (a bad size, a missing model, no WebGL 2) or plays on (a broken
// sound), with the desktop's messages on the page; and an error its own script does not
// catch, shown on the page.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { webCase } from './support/fixture.mjs';
import { pageFolder } from './support/paths.mjs';

const kDefaultSizeLine = 'Screen Width and Height are set to default, since no params via cli!';
const kClickToPlay = 'click to play';

// The picture is opaque: the game's canvas asks the browser for no alpha channel, which it
// would composite onto the page every frame.
async function canvasHasAlpha(game) {
  return game.page.evaluate(() => Module.ctx.getContextAttributes().alpha);
}

async function canvasSize(game) {
  return game.page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return { width: canvas.width, height: canvas.height };
  });
}

// The page's own words on the picture once the game stopped.
function assertStoppedStatus(state) {
  assert.ok(state.status.includes('The game stopped'), `status "${state.status}"`);
}

// An address that is not a size is one argument, which keeps the default as on the
// desktop; one with a broken escape (% without two hex digits) too, taken as written.
const kSizes = [
  { name: 'DefaultSize', query: '', width: 800, height: 800, defaultLine: true },
  { name: 'GivenSize/1024x768', query: '1024x768', width: 1024, height: 768, defaultLine: false },
  { name: 'NoSizeKeepsTheDefault/abc', query: 'abc', width: 800, height: 800, defaultLine: true },
  { name: 'NoSizeKeepsTheDefault/%zz', query: '%zz', width: 800, height: 800, defaultLine: true },
];

for (const size of kSizes) {
  webCase(
    `Startup.${size.name}`,
    async (game) => {
      // The start-up lines are all out once the game draws.
      await game.waitForFirstFrame();
      const lines = await game.consoleLines();
      assert.ok(lines.includes('Working Directory: /'), lines.join('\n'));
      assert.equal(lines.includes(kDefaultSizeLine), size.defaultLine, lines.join('\n'));
      assert.deepEqual(await canvasSize(game), { width: size.width, height: size.height });
      assert.equal(await canvasHasAlpha(game), false);
      await game.waitForState(`"${kClickToPlay}"`, ({ status }) => status.includes(kClickToPlay), 30);
    },
    { query: size.query, play: false },
  );
}

// What the page hands the game as its command line for an address's query, the page's
// counterpart of the desktop's argv: the size's two numbers split at the first "x", each
// escape decoded, a broken one kept as written, no query no argument.
const kAddressArguments = [
  { search: '', expected: [] },
  { search: '?', expected: [] },
  { search: '?800x600', expected: ['800', '600'] },
  { search: '?800x600x2', expected: ['800', '600x2'] },
  { search: '?x', expected: ['', ''] },
  { search: '?1024X768', expected: ['1024X768'] },
  { search: '?%38%30%30x%36%30%30', expected: ['800', '600'] },
  { search: '?800%20x%20600', expected: ['800 ', ' 600'] },
  { search: '?M%C3%BChle', expected: ['Mühle'] },
  { search: '?%zz', expected: ['%zz'] },
  { search: '?800x%zz', expected: ['800', '%zz'] },
];

webCase(
  'Page.AddressGivesTheGameItsArguments',
  async (game) => {
    const given = await game.page.evaluate(
      (cases) => cases.map(({ search }) => argumentsFromAddress(search)),
      kAddressArguments,
    );
    for (const [index, { search, expected }] of kAddressArguments.entries()) {
      assert.deepEqual(given[index], expected, `for "${search}"`);
    }
  },
  { play: false },
);

// A broken escape in a size gives the message the same letters give without the %.
const kBadSizes = [
  { query: 'abcx600', line: 'first commend line arg. should be int', absent: 'second commend' },
  { query: '800xabc', line: 'second commend line arg. should be int', absent: 'first commend' },
  { query: '%zzx600', line: 'first commend line arg. should be int', absent: 'second commend' },
  { query: '800x%zz', line: 'second commend line arg. should be int', absent: 'first commend' },
];

for (const bad of kBadSizes) {
  webCase(
    `Startup.BadSizeStopsWithTheGamesMessage/${bad.query}`,
    async (game) => {
      assert.equal(await game.waitForExit(), 1, await game.shown());
      const state = await game.state();
      assert.ok(state.lines.includes(bad.line), await game.shown());
      assert.ok(!state.lines.some((line) => line.includes(bad.absent)), await game.shown());
      assertStoppedStatus(state);
    },
    { query: bad.query, play: false },
  );
}

// A model is read before the game's window opens, a shader as the scene is assembled,
// once the page's images are in: a fatal error stops the page from either.
const kMissingFiles = [
  {
    name: 'ModelStopsTheGameNamingIt',
    file: 'Objects/cow_body.obj',
    line: 'Could not load model: Objects/cow_body.obj',
  },
  { name: 'ShaderStopsTheGameNamingIt', file: 'mask_shader.frag', line: 'Could not load shaderFile: mask_shader.frag' },
];

for (const missing of kMissingFiles) {
  webCase(
    `MissingData.${missing.name}`,
    async (game) => {
      assert.equal(await game.waitForExit(), 1, await game.shown());
      const state = await game.state();
      assert.ok(state.lines.includes(missing.line), await game.shown());
      assert.equal(state.framesShown, 0, await game.shown());
      assertStoppedStatus(state);
    },
    { serve: { missing: [`data/${missing.file}`] }, play: false },
  );
}

webCase(
  'MissingData.ProgramIsNamedOnThePage',
  async (game) => {
    const named = "The game's program, hofwelt.wasm, could not be loaded";
    const state = await game.waitForState(
      'the program named on the picture and in the panel',
      ({ status, lines }) => status.includes(named) && lines.some((line) => line.includes(named)),
      60,
    );
    assert.equal(state.framesShown, 0, await game.shown());
  },
  { serve: { missing: ['hofwelt.wasm'] }, play: false },
);

// The same noise in every run, so that a failure can be repeated.
function noise(length) {
  let seed = 9;
  return Buffer.from(
    Array.from({ length }, () => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return seed >> 16;
    }),
  );
}

webCase(
  'HostileData.BrokenSoundIsNamedOnceAndTheGamePlaysOn',
  async (game) => {
    const damaged = 'Sound file missing or broken, it stays silent: Sounds/moo.ogg';
    await game.waitForLine(damaged);
    await game.waitForFrames(30);
    const state = await game.state();
    assert.equal(state.exitCode, null, await game.shown());
    const named = state.lines.filter((line) => line.includes('Sounds/moo.ogg'));
    assert.deepEqual(named, [damaged], await game.shown());
  },
  { serve: { replaced: { 'data/Sounds/moo.ogg': noise(4096) } } },
);

// The image files the page serves, which its workers decode for the game.
function servedImageFiles() {
  const list = readFileSync(path.join(pageFolder, 'data', 'files.txt'), 'utf8');
  return list.split('\n').filter((file) => /\.(png|jpe?g)$/i.test(file));
}

// Stands in for a page that may not start workers.
function withoutWorkers() {
  window.Worker = class {
    constructor() {
      throw new Error('this page may not start workers');
    }
  };
}

// The bytes the page's script holds outside the game's memory once a garbage collection
// has run: array buffers, the decoded images among them until the game takes them.
async function pageBufferBytes(game) {
  const session = await game.page.createCDPSession();
  await session.send('HeapProfiler.collectGarbage');
  const { backingStorageSize } = await session.send('Runtime.getHeapUsage');
  await session.detach();
  return backingStorageSize;
}

// The page's workers decode every image, and the game takes each from them, after which
// the page lets them go; where the page cannot start workers, or a worker reads nothing
// from a file, the game decodes it itself and says what the desktop says of a broken file.
const kImageDecodings = [
  {
    name: 'InWorkers',
    decoded: (served) => served,
    async check(game, state) {
      const held = await pageBufferBytes(game);
      assert.ok(held < state.images.bytes / 2, `the page holds ${held} bytes of ${state.images.bytes} decoded`);
    },
  },
  { name: 'WithoutWorkers', beforeLoad: withoutWorkers, decoded: () => 0 },
  {
    name: 'BrokenFileNamedByTheGame',
    serve: { replaced: { 'data/Fonts/glyphs.png': noise(4096) } },
    decoded: (served) => served - 1,
    line: 'Glyph file missing or broken, the game plays on without words: Fonts/glyphs.png',
  },
];

for (const decoding of kImageDecodings) {
  webCase(
    `Startup.ImagesDecodedBesideTheGame/${decoding.name}`,
    async (game) => {
      await game.waitForFirstFrame();
      const state = await game.state();
      const decoded = decoding.decoded(servedImageFiles().length);
      assert.equal(state.exitCode, null, await game.shown());
      assert.equal(state.images.decoded, decoded, await game.shown());
      assert.equal(state.images.taken, decoded, await game.shown());
      const errors = state.lines.filter((line) => line.includes('fail') || line.includes('broken'));
      assert.deepEqual(errors, decoding.line ? [decoding.line] : [], await game.shown());
      await decoding.check?.(game, state);
    },
    { serve: decoding.serve, beforeLoad: decoding.beforeLoad, play: false },
  );
}

// Stands in for a browser or driver without WebGL 2.
function withoutWebGl2() {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
  };
}

// The page's own words, on the picture and in the console.
const kNoWebGl2 = 'This browser offers no WebGL 2, which Hofwelt needs to draw.';

webCase(
  'Startup.NoWebGl2SaysSoOnThePage',
  async (game) => {
    const state = await game.waitForState(
      'word on the page',
      ({ status, lines }) => status.includes(kNoWebGl2) && lines.some((line) => line.includes(kNoWebGl2)),
      60,
    );
    assert.equal(state.framesShown, 0, await game.shown());
  },
  { beforeLoad: withoutWebGl2, play: false },
);

// Errors nothing catches, raised by a script of the page's own (an inline one: the browser
// hides the errors of a script from elsewhere, the test's own evaluations among them):
// thrown from a timer, and a promise rejected without a handler.
const kUncaughtErrors = [
  {
    name: 'Thrown',
    script: "setTimeout(() => { throw new Error('a thrown fault'); });",
    message: 'a thrown fault',
  },
  {
    name: 'Rejected',
    script: "Promise.reject(new Error('a rejected fault'));",
    message: 'a rejected fault',
  },
];

for (const fault of kUncaughtErrors) {
  webCase(
    `Page.UncaughtErrorIsShown/${fault.name}`,
    async (game) => {
      await game.waitForFirstFrame();
      await game.page.addScriptTag({ content: fault.script });
      const shown = `The page's script failed: ${fault.message}`;
      await game.waitForState(
        'the error on the picture and in the panel',
        ({ status, lines }) => status.includes(shown) && lines.some((line) => line.includes(shown)),
        30,
      );
    },
    { play: false },
  );
}
