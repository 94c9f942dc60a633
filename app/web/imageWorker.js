// A worker of the page's: decodes the game's image files with the page's image decoder
// (hofwelt-images.wasm, the game's own image reader), off the page's thread. The page
// sends it the decoder's compiled program first, then one file at a time; it answers each
// file with its pixels, or with none where the decoder reads nothing from it.
/* global createImageDecoder */
'use strict';

importScripts('hofwelt-images.js');

let decoder = null;

// The decoder, instantiated from the page's compilation; a failure fails every file.
function instantiateFrom(program) {
  return new Promise((resolve, reject) => {
    createImageDecoder({
      instantiateWasm: (imports, receiveInstance) => {
        WebAssembly.instantiate(program, imports).then((instance) => receiveInstance(instance), reject);
        return {};
      },
    }).then(resolve, reject);
  });
}

// The decoder's pixels, copied out of its heap, which the next file reuses; null where it
// reads nothing from the bytes or its heap cannot take them.
function decode(module, bytes) {
  const at = module._malloc(bytes.length);
  if (at === 0) return null;
  module.HEAPU8.set(bytes, at);
  const read = module._decodeImage(at, bytes.length);
  module._free(at);
  if (!read) return null;
  const width = module._decodedWidth();
  const height = module._decodedHeight();
  const start = module._decodedPixels();
  const pixels = module.HEAPU8.slice(start, start + width * height * 4);
  module._releaseDecodedImage();
  return { width, height, pixels };
}

self.onmessage = ({ data }) => {
  if (data.program) {
    decoder = instantiateFrom(data.program);
    return;
  }
  const { id, bytes } = data;
  decoder
    .then((module) => decode(module, bytes))
    .then(
      (image) => postMessage({ id, image }, image ? [image.pixels.buffer] : []),
      () => postMessage({ id, image: null }),
    );
};
