// The game's side of the page: its program and data, fetched and compiled as the page
// loads and handed to Emscripten's runtime, its images decoded in workers, and the game
// started with the page's hooks.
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
// An image file goes to the image decoders as it arrives; `decodings` gets the promise of
// its path and pixels (null where they read none).
async function fetchDataFiles(imageDecoders, decodings) {
  const list = await fetch('data/files.txt');
  if (!list.ok)
    throw new Error("the list of the game's files, data/files.txt, is missing on the server (" + list.status + ')');
  const paths = (await list.text()).split('\n').filter((path) => path !== '');
  return Promise.all(
    paths.map(async (path) => {
      const response = await fetch('data/' + path);
      const bytes = response.ok ? new Uint8Array(await response.arrayBuffer()) : null;
      if (bytes && kImageFile.test(path)) decodings.push(imageDecoders.decode(bytes).then((image) => [path, image]));
      return { path, bytes };
    }),
  );
}

// The decoded images by their paths, once the data is in and the decoders have answered
// for every image file. Nothing else holds them: once the game has taken them, they go.
async function decodedImagesOf(data, decodings) {
  await data;
  const images = await Promise.all(decodings);
  return new Map(images.filter(([, image]) => image !== null));
}

// A program compiled as it arrives, off the page's thread. A server that gives the wasm
// another type than application/wasm refuses it the streaming form; it is then compiled
// from its bytes.
function compileProgram(file) {
  const download = () => fetch(file, { credentials: 'same-origin' });
  return WebAssembly.compileStreaming(download()).catch(() =>
    download()
      .then((response) => {
        if (!response.ok) throw new Error('it is missing on the server (' + response.status + ')');
        return response.arrayBuffer();
      })
      .then((bytes) => WebAssembly.compile(bytes)),
  );
}

// The files the image decoders are given, by their names; the game reads its images by
// their content, and decodes itself whatever the decoders did not read.
const kImageFile = /\.(png|jpe?g)$/i;
// The decoders' workers: the page's thread keeps a core of its own, and the game's images
// keep three busy at most (the largest takes as long as the others together).
const kMostImageWorkers = 3;

// The image decoders: workers that decode the game's image files with the game's own
// reader (app/web/imageWorker.js) while the program and the data download, where the game
// would decode them one after the other on the page's one thread after both are in. Each
// file goes to the worker with the fewest bytes still to decode. A file that no worker
// could decode (workers refused, the decoder's program missing, a worker failed) is
// answered with no pixels, and the game decodes it itself.
class ImageDecoders {
  constructor() {
    this.waiting = new Map();
    this.nextId = 0;
    const cores = navigator.hardwareConcurrency || 2;
    const count = Math.max(1, Math.min(kMostImageWorkers, cores - 1));
    this.workers = [];
    try {
      for (let index = 0; index < count; ++index) this.workers.push(this.startWorker());
    } catch {
      this.stop();
    }
    this.ready =
      this.workers.length === 0
        ? Promise.resolve()
        : compileProgram('hofwelt-images.wasm').then((program) => {
            for (const worker of this.workers) worker.thread.postMessage({ program });
          });
    this.ready.catch(() => this.stop());
  }

  startWorker() {
    const worker = { thread: new Worker('imageWorker.js'), bytesToDecode: 0, ids: new Set() };
    worker.thread.onmessage = ({ data }) => this.answer(worker, data.id, data.image);
    worker.thread.onerror = (event) => {
      event.preventDefault();
      this.drop(worker);
    };
    return worker;
  }

  // The pixels of the image file's bytes, or null.
  async decode(bytes) {
    try {
      await this.ready;
    } catch {
      return null;
    }
    if (this.workers.length === 0) return null;
    const worker = this.workers.reduce((least, other) => (other.bytesToDecode < least.bytesToDecode ? other : least));
    const id = this.nextId++;
    worker.ids.add(id);
    worker.bytesToDecode += bytes.length;
    return new Promise((resolve) => {
      this.waiting.set(id, { resolve, length: bytes.length });
      worker.thread.postMessage({ id, bytes });
    });
  }

  answer(worker, id, image) {
    const waiting = this.waiting.get(id);
    if (!waiting) return;
    this.waiting.delete(id);
    worker.ids.delete(id);
    worker.bytesToDecode -= waiting.length;
    waiting.resolve(image);
  }

  drop(worker) {
    worker.thread.terminate();
    this.workers = this.workers.filter((other) => other !== worker);
    for (const id of [...worker.ids]) this.answer(worker, id, null);
  }

  // Ends the workers, once every file is answered; their memory goes with them.
  stop() {
    for (const worker of [...this.workers]) this.drop(worker);
  }
}

// Everything the game needs starts when the page loads, alongside each other: the
// program's download and compilation, the data's download and decoding its images, and
// readying WebGL, rather than one after the other. The game starts as soon as its program
// and data are in, and its images are decoded while its start-up runs up to them.
function startLoading() {
  warmUpWebGl();
  const program = compileProgram('hofwelt.wasm');
  const imageDecoders = new ImageDecoders();
  const decodings = [];
  const data = fetchDataFiles(imageDecoders, decodings);
  const images = decodedImagesOf(data, decodings);
  const stopDecoders = () => imageDecoders.stop();
  images.then(stopDecoders, stopDecoders);
  const loading = { program, data, images };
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

// The images decoded for the game, until it takes them.
let decodedImages = new Map();

// Runs `next`, the rest of the game's start-up, once every image is decoded (or found
// undecodable); `counts` keeps, for the page's state, how many were decoded, their bytes,
// and how many the game took.
function whenImagesDecoded(images, counts, next) {
  images.then((decoded) => {
    decodedImages = decoded;
    counts.decoded = decoded.size;
    for (const { pixels } of decoded.values()) counts.bytes += pixels.byteLength;
    next();
  });
}

// The game's image loader asks for the image of a file here before it decodes the file
// itself; each is handed out once.
function takeDecodedImage(path, counts) {
  const image = decodedImages.get(path) ?? null;
  if (image) {
    decodedImages.delete(path);
    counts.taken += 1;
  }
  return image;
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
    hofweltWhenImagesDecoded: (next) => whenImagesDecoded(loading.images, page.images, next),
    hofweltTakeDecodedImage: (path) => takeDecodedImage(path, page.images),
  };
  const game = document.createElement('script');
  game.src = 'hofwelt.js';
  game.onerror = () => page.stop("The game's program, hofwelt.js, could not be loaded from the server.");
  document.body.appendChild(game);
}
