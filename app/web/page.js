// The page around the game in a browser: it reads the window size from the address, has
// runtime.js fetch the program and the data as it loads and start the game, shows every
// line the game prints, captures the mouse on a click and lets it go on Escape (pausing
// the game and its clock), keeps the browser's own keys off the game's, and says plainly
// why the game cannot run when it cannot, also when its own script fails. It names none
// of Emscripten's runtime.
/* global startLoading, startGame, soundContext */
'use strict';

const canvas = document.getElementById('canvas');
const statusLine = document.getElementById('status');
const consolePanel = document.getElementById('console');

// A long session prints the win line in every frame Mirla is touched; the panel keeps
// the newest lines only, so that it never grows without bound.
const kConsoleLines = 500;
// Frame times kept for the page's own figures.
const kFrameTimes = 600;
// Keys whose browser actions (help, find, reload, caret browsing, full screen, scrolling) would
// otherwise fire while the game uses them.
const kGameKeys = new Set(['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', ' ']);

// The page's state, which the web cases and the web benchmark read as window.hofwelt.
const hofwelt = {
  framesShown: 0,
  exitCode: null,
  paused: true,
  // The game's clock stands still while the page is paused: the time of the pauses
  // ended, and when the one under way began (null while the game plays).
  pausedMilliseconds: 0,
  pausedSince: null,
  startedAt: performance.now(),
  firstFrameAt: null,
  lastFrameAt: null,
  frameMilliseconds: [],
  // The game's images decoded beside the page's thread, their pixels' bytes, and how many
  // of them the game took.
  images: { decoded: 0, bytes: 0, taken: 0 },
};
window.hofwelt = hofwelt;

function showLine(text, isError) {
  const line = document.createElement('span');
  line.textContent = text + '\n';
  if (isError) line.className = 'error';
  consolePanel.appendChild(line);
  while (consolePanel.childElementCount > kConsoleLines) consolePanel.firstElementChild.remove();
  consolePanel.scrollTop = consolePanel.scrollHeight;
}

function showStatus(text) {
  statusLine.textContent = text;
}

// The page cannot run the game: says why, on the picture and in the console.
function stopWithMessage(text) {
  showStatus(text);
  showLine(text, true);
}

// An error the page's script did not catch; Emscripten unwinds the game's stack at its exit
// with throws of its own, which are no error.
function onUncaughtError(error) {
  if (error === 'unwind' || error?.name === 'ExitStatus') return;
  stopWithMessage("The page's script failed: " + (error?.message ?? String(error)));
}

// Text from the address as it was meant; a broken escape (a % without two hex digits) is
// kept as written, so that the game judges it as it judges any other text.
function decodedOrAsWritten(text) {
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
}

// "?800x600" gives the game the arguments "800" and "600", which its own command-line code
// checks as it checks a desktop's.
function argumentsFromAddress(search) {
  const query = decodedOrAsWritten(search.replace(/^\?/, ''));
  if (query === '') return [];
  const separator = query.indexOf('x');
  return separator < 0 ? [query] : [query.slice(0, separator), query.slice(separator + 1)];
}

function hasWebGl2() {
  return document.createElement('canvas').getContext('webgl2') !== null;
}

const kNoWebGl2 =
  'This browser offers no WebGL 2, which Hofwelt needs to draw. Try a current Firefox, Chrome, Edge or Safari, with hardware acceleration turned on.';

function pointerCaptured() {
  return document.pointerLockElement === canvas;
}

// Browsers start sound only after a gesture of the player's. The game opens its sound
// output after its first frame, while the page waits for the click; a click that comes
// sooner leaves the sound to be started in the frame after it, once the output is open.
let soundAwaitsOutput = false;

function startSound() {
  const context = soundContext();
  soundAwaitsOutput = !context;
  if (!context || context.state === 'running') return;
  context.resume().then(
    () => {
      if (context.state !== 'running')
        showLine('The browser did not start the sound; the game plays on without it.', true);
    },
    (error) =>
      showLine('The browser did not start the sound (' + error.message + '); the game plays on without it.', true),
  );
}

// Pausing stops the game's clock at once, also when the browser has stopped drawing
// frames (a hidden tab): the time until the next click never reaches the game.
function pause() {
  hofwelt.paused = true;
  hofwelt.pausedSince ??= performance.now();
  if (hofwelt.exitCode === null) showStatus('click to play');
}

function play() {
  hofwelt.paused = false;
  if (hofwelt.pausedSince !== null) hofwelt.pausedMilliseconds += performance.now() - hofwelt.pausedSince;
  hofwelt.pausedSince = null;
  showStatus('');
}

// The seconds the game's clock has stood still, on the clock of glfwGetTime (the page's
// performance.now()).
function secondsPaused() {
  const running = hofwelt.pausedSince === null ? 0 : performance.now() - hofwelt.pausedSince;
  return (hofwelt.pausedMilliseconds + running) / 1000;
}

// Browsers grant the pointer lock only in answer to a gesture of the player's, so the page
// asks for it on the click. A refusal arrives as the pointerlockerror event, which the page
// answers; the promise that newer browsers also reject is settled here.
function capturePointer() {
  Promise.resolve(canvas.requestPointerLock()).catch(() => {});
}

function onCanvasClick() {
  if (hofwelt.exitCode !== null || hofwelt.framesShown === 0) return;
  if (!pointerCaptured()) capturePointer();
  startSound();
  play();
}

function onPointerLockChange() {
  if (!pointerCaptured()) pause();
}

// The game plays on with its keys when the mouse cannot be captured (a page in a frame
// that forbids it, say), and says why the view does not turn.
function onPointerLockError() {
  showLine(
    'The browser did not let the game capture the mouse, so the mouse does not turn the view; click the picture to try again.',
    true,
  );
}

// A hidden tab gets no frames; the game waits for the player's click, its clock stopped
// from the moment the tab hid, instead of jumping ahead by the time away.
function onVisibilityChange() {
  if (!document.hidden || hofwelt.framesShown === 0) return;
  if (document.pointerLockElement) document.exitPointerLock();
  pause();
}

function onKeyDown(event) {
  if (hofwelt.paused || hofwelt.exitCode !== null) return;
  if (event.key === 'Escape') {
    document.exitPointerLock();
    pause();
  } else if (kGameKeys.has(event.key)) {
    event.preventDefault();
  }
}

function onFrameShown() {
  const now = performance.now();
  if (hofwelt.firstFrameAt === null) {
    hofwelt.firstFrameAt = now;
    pause();
  } else {
    hofwelt.frameMilliseconds.push(now - hofwelt.lastFrameAt);
    if (hofwelt.frameMilliseconds.length > kFrameTimes) hofwelt.frameMilliseconds.shift();
  }
  hofwelt.lastFrameAt = now;
  hofwelt.framesShown += 1;
  if (soundAwaitsOutput) startSound();
}

// Called by the game's exit, also after a fatal error, whose message it printed. A game
// that could not open its window in a browser without WebGL 2 gets the page's own words
// for it, which a player can act on.
function onGameExit(code, toThrow) {
  hofwelt.exitCode = code;
  if (code !== 0 && hofwelt.framesShown === 0 && !hasWebGl2()) {
    stopWithMessage(kNoWebGl2);
  } else {
    showStatus(
      code === 0 ? 'The game has ended.' : 'The game stopped (exit code ' + code + '); the console below says why.',
    );
  }
  if (document.pointerLockElement) document.exitPointerLock();
  throw toThrow;
}

function onGameAbort(what) {
  hofwelt.exitCode = hofwelt.exitCode === null ? 1 : hofwelt.exitCode;
  stopWithMessage('The game stopped: ' + what);
}

window.addEventListener('error', (event) => onUncaughtError(event.error ?? event.message));
window.addEventListener('unhandledrejection', (event) => onUncaughtError(event.reason));
canvas.addEventListener('click', onCanvasClick);
document.addEventListener('pointerlockchange', onPointerLockChange);
document.addEventListener('pointerlockerror', onPointerLockError);
document.addEventListener('visibilitychange', onVisibilityChange);
window.addEventListener('keydown', onKeyDown, true);

startGame(startLoading(), {
  canvas,
  arguments: argumentsFromAddress(location.search),
  print: (text) => showLine(text, false),
  printErr: (text) => showLine(text, true),
  stop: stopWithMessage,
  onExit: onGameExit,
  onAbort: onGameAbort,
  onFrameShown,
  paused: () => hofwelt.paused && hofwelt.framesShown > 0,
  secondsPaused,
  images: hofwelt.images,
});
