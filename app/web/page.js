// The page around the game in a browser: it reads the window size from the address, fetches
// the data files into the game's file system, shows every line the game prints, captures
// the mouse on a click and lets it go on Escape (pausing the game), keeps the browser's
// own keys off the game's, and says plainly why the game cannot run when it cannot.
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

const hofwelt = {
  framesShown: 0,
  exitCode: null,
  paused: true,
  startedAt: performance.now(),
  firstFrameAt: null,
  frameMilliseconds: [],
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

// "?800x600" gives the game the arguments "800" and "600", which its own command-line code
// checks as it checks a desktop's.
function argumentsFromAddress(search) {
  const query = decodeURIComponent(search.replace(/^\?/, ''));
  if (query === '') return [];
  const separator = query.indexOf('x');
  return separator < 0 ? [query] : [query.slice(0, separator), query.slice(separator + 1)];
}

function hasWebGl2() {
  return document.createElement('canvas').getContext('webgl2') !== null;
}

// Writes a file into the game's file system, making its folders.
function writeDataFile(path, bytes) {
  const folder = path.substring(0, path.lastIndexOf('/'));
  if (folder) FS.mkdirTree('/' + folder);
  FS.writeFile('/' + path, bytes);
}

// Fetches every file of the data list before main runs. A file the server does not have is
// left out, so the game names it as a desktop names a missing file.
async function fetchDataFiles() {
  const list = await fetch('data/files.txt');
  if (!list.ok) throw new Error('the list of the game\'s files, data/files.txt, is missing on the server (' + list.status + ')');
  const paths = (await list.text()).split('\n').filter(path => path !== '');
  await Promise.all(paths.map(async path => {
    const response = await fetch('data/' + path);
    if (response.ok) writeDataFile(path, new Uint8Array(await response.arrayBuffer()));
  }));
}

function loadDataBeforeMain() {
  addRunDependency('hofwelt-data');
  fetchDataFiles().then(() => removeRunDependency('hofwelt-data'), error => {
    stopWithMessage('The game\'s data could not be loaded: ' + error.message);
  });
}

function pointerCaptured() {
  return document.pointerLockElement === canvas;
}

function soundContext() {
  return typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx : null;
}

// Browsers start sound only after a gesture of the player's.
function startSound() {
  const context = soundContext();
  if (!context || context.state === 'running') return;
  context.resume().then(() => {
    if (context.state !== 'running') showLine('The browser did not start the sound; the game plays on without it.', true);
  }, error => showLine('The browser did not start the sound (' + error.message + '); the game plays on without it.', true));
}

function pause() {
  hofwelt.paused = true;
  if (hofwelt.exitCode === null) showStatus('click to play');
}

function play() {
  hofwelt.paused = false;
  showStatus('');
}

function onCanvasClick() {
  if (hofwelt.exitCode !== null || hofwelt.framesShown === 0) return;
  startSound();
  play();
}

function onPointerLockChange() {
  if (!pointerCaptured()) pause();
}

// The game plays on with its keys when the mouse cannot be captured (a page in a frame
// that forbids it, say), and says why the view does not turn.
function onPointerLockError() {
  showLine('The browser did not let the game capture the mouse, so the mouse does not turn the view; click the picture to try again.', true);
}

// A hidden tab gets no frames; the game waits for the player's click instead of jumping
// ahead by the time away when the tab shows again.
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
}

// Called by the game's exit, also after a fatal error, whose message it printed.
function onGameExit(code, toThrow) {
  hofwelt.exitCode = code;
  showStatus(code === 0 ? 'The game has ended.' : 'The game stopped (exit code ' + code + '); the console below says why.');
  if (document.pointerLockElement) document.exitPointerLock();
  throw toThrow;
}

function onGameAbort(what) {
  hofwelt.exitCode = hofwelt.exitCode === null ? 1 : hofwelt.exitCode;
  stopWithMessage('The game stopped: ' + what);
}

function startGame() {
  window.Module = {
    canvas: canvas,
    arguments: argumentsFromAddress(location.search),
    // What the game names as the program it runs as: the page's own address.
    thisProgram: location.origin + location.pathname,
    print: text => showLine(text, false),
    printErr: text => showLine(text, true),
    preRun: [loadDataBeforeMain],
    quit: onGameExit,
    onAbort: onGameAbort,
    hofweltFrameShown: onFrameShown,
    hofweltPaused: () => hofwelt.paused && hofwelt.framesShown > 0,
  };
  const game = document.createElement('script');
  game.src = 'hofwelt.js';
  game.onerror = () => stopWithMessage('The game\'s program, hofwelt.js, could not be loaded from the server.');
  document.body.appendChild(game);
}

canvas.addEventListener('click', onCanvasClick);
document.addEventListener('pointerlockchange', onPointerLockChange);
document.addEventListener('pointerlockerror', onPointerLockError);
document.addEventListener('visibilitychange', onVisibilityChange);
window.addEventListener('keydown', onKeyDown, true);

if (hasWebGl2()) {
  startGame();
} else {
  stopWithMessage('This browser offers no WebGL 2, which Hofwelt needs to draw. Try a current Firefox, Chrome, Edge or Safari, with hardware acceleration turned on.');
}
