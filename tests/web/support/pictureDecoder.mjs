// Decodes PNG files into Pictures with the browser's own decoder, in a blank page of its
// own so that the game's page keeps its main thread and its focus.
import { Picture } from './pictures.mjs';

// Runs in the blank page: the pixels as they are stored, without colour management, as
// base64 of 3 bytes a pixel.
async function decodeInPage(pngBase64) {
  const png = Uint8Array.fromBase64(pngBase64);
  const bitmap = await createImageBitmap(new Blob([png], { type: 'image/png' }), {
    colorSpaceConversion: 'none',
    premultiplyAlpha: 'none',
  });
  const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
  const context = canvas.getContext('2d', { willReadFrequently: true });
  context.drawImage(bitmap, 0, 0);
  const rgba = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
  const rgb = new Uint8Array((rgba.length / 4) * 3);
  for (let pixel = 0; pixel < rgba.length / 4; ++pixel) {
    rgb[pixel * 3] = rgba[pixel * 4];
    rgb[pixel * 3 + 1] = rgba[pixel * 4 + 1];
    rgb[pixel * 3 + 2] = rgba[pixel * 4 + 2];
  }
  return { width: bitmap.width, height: bitmap.height, rgb: rgb.toBase64() };
}

export async function openPictureDecoder(browser) {
  const page = await browser.newPage();
  return {
    async decode(png) {
      const { width, height, rgb } = await page.evaluate(decodeInPage, png.toString('base64'));
      const bytes = Buffer.from(rgb, 'base64');
      return new Picture(width, height, new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.length));
    },
  };
}
