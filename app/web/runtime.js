// The game's side of the page: its program and data, fetched and compiled as the page
// loads and handed to Emscripten's runtime, and the game started with the page's hooks.
// The one script that names the runtime's own objects (Module, FS, its run dependencies
// and its OpenAL's context); page.js, loaded after it, is the page around the game.
/* exported startLoading, startGame, soundContext */
'use strict';

// Readies the browser's WebGL in a worker, off the page's thread, while the game starts:
// the first context a page makes costs a tenth to a quarter of a second (the browser
// starts its rasteriser), which the game's context, made after its files are read, then
// no longer pays. Where a worker cannot draw, the game's context pays it as before.
function warmUpWebGl() {
  const source = "new OffscreenCanvas(1, 1).getContext('webgl2'); postMessage('ready');";
  try {
    const worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
    const done = (event) => {
      event.preventDefault();
      worker.terminate();
    };
    worker.onmessage = done;
    worker.onerror = done;
  } catch {
    // A page that may not start workers starts WebGL with the game's context.
  }
}

// Writes a file into the game's file system, making its folders.
function writeDataFile(path, bytes) {
  const folder = path.substring(0, path.lastIndexOf('/'));
  if (folder) FS.mkdirTree('/' + folder);
  FS.writeFile('/' + path, bytes);
}

// Fetches every file of the data list: each path with its bytes, or with none where the
// server does not have it, so that the game names it as a desktop names a missing file.
async function fetchDataFiles() {
  const list = await fetch('data/files.txt');
  if (!list.ok)
    throw new Error("the list of the game's files, data/files.txt, is missing on the server (" + list.status + ')');
  const paths = (await list.text()).split('\n').filter((path) => path !== '');
  return Promise.all(
    paths.map(async (path) => {
      const response = await fetch('data/' + path);
      return { path, bytes: response.ok ? new Uint8Array(await response.arrayBuffer()) : null };
    }),
  );
}

// The program compiled as it arrives, off the page's thread. A server that gives the wasm
// another type than application/wasm refuses it the streaming form; it is then compiled
// from its bytes.
function compileProgram() {
  const download = () => fetch('hofwelt.wasm', { credentials: 'same-origin' });
  return WebAssembly.compileStreaming(download()).catch(() =>
    download()
      .then((response) => {
        if (!response.ok) throw new Error('it is missing on the server (' + response.status + ')');
        return response.arrayBuffer();
      })
      .then((bytes) => WebAssembly.compile(bytes)),
  );
}

// Everything the game needs starts when the page loads, alongside each other: the
// program's download and compilation, the data's download and readying WebGL, rather than
// one after the other; the game starts as soon as its program and data are in.
function startLoading() {
  warmUpWebGl();
  const loading = { program: compileProgram(), data: fetchDataFiles() };
  // Their failures are reported where they are awaited; until then they are not unhandled.
  for (const step of Object.values(loading)) step.catch(() => {});
  return loading;
}

// Hands the data files to the game's file system before main runs; `stop` says why it
// cannot.
function loadDataBeforeMain(data, stop) {
  addRunDependency('hofwelt-data');
  data.then(
    (files) => {
      for (const { path, bytes } of files) {
        if (bytes) writeDataFile(path, bytes);
      }
      removeRunDependency('hofwelt-data');
    },
    (error) => stop("The game's data could not be loaded: " + error.message),
  );
}

// Emscripten's hook for making the program's instance: from the module compiled meanwhile.
function instantiateProgram(program, imports, receiveInstance, stop) {
  program
    .then((module) => WebAssembly.instantiate(module, imports).then((instance) => ({ instance, module })))
    .then(
      ({ instance, module }) => receiveInstance(instance, module),
      (error) => stop("The game's program, hofwelt.wasm, could not be loaded: " + error.message),
    );
  return {};
}

// The AudioContext of the game's sound output, once the game has opened it.
function soundContext() {
  return typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx : null;
}

// Starts the game, once `loading` (startLoading's) is in, with the page's hooks: its canvas
// and arguments, where its lines go, how the page stops with a message, and what the page
// hears of the game's exit and frames and tells it of its pauses.
function startGame(loading, page) {
  window.Module = {
    canvas: page.canvas,
    arguments: page.arguments,
    // What the game names as the program it runs as: the page's own address.
    thisProgram: location.origin + location.pathname,
    print: page.print,
    printErr: page.printErr,
    preRun: [() => loadDataBeforeMain(loading.data, page.stop)],
    instantiateWasm: (imports, receiveInstance) =>
      instantiateProgram(loading.program, imports, receiveInstance, page.stop),
    quit: page.onExit,
    onAbort: page.onAbort,
    hofweltFrameShown: page.onFrameShown,
    hofweltPaused: page.paused,
    hofweltSecondsPaused: page.secondsPaused,
  };
  const game = document.createElement('script');
  game.src = 'hofwelt.js';
  game.onerror = () => page.stop("The game's program, hofwelt.js, could not be loaded from the server.");
  document.body.appendChild(game);
}
