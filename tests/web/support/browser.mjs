// Debian's Chromium, headless, in a profile of its own that is removed when it closes,
// drawing WebGL 2 with one of two rasterisers on the CPU: through ANGLE on the X server's
// OpenGL, which under the tests' Xvfb is Mesa's llvmpipe, the driver the desktop's
// pictures come from (and several times faster than the other); or with SwiftShader,
// the path a browser takes on a machine without a GPU or a usable driver.
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const kChromium = process.env.HOFWELT_CHROMIUM || '/usr/bin/chromium';

// Sound may start without a gesture so that a case hears the meadow from its first
// click on; the network flags keep Chromium from calling out of this closed machine,
// which refuses such connections slowly.
const kFlags = [
  '--headless=new',
  '--autoplay-policy=no-user-gesture-required',
  '--no-sandbox',
  '--disable-gpu-sandbox',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
];

// Chromium keeps WebGL off a driver on its block list, llvmpipe among them.
const kRasteriserFlags = {
  llvmpipe: ['--use-angle=gl', '--ignore-gpu-blocklist'],
  swiftshader: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
};

export const rasterisers = Object.keys(kRasteriserFlags);

export async function launchBrowser(rasteriser = 'llvmpipe') {
  if (!kRasteriserFlags[rasteriser]) throw new Error(`no rasteriser is called ${rasteriser}`);
  if (rasteriser === 'llvmpipe' && !process.env.DISPLAY) {
    throw new Error('drawing on llvmpipe needs an X display: run under tools/test-web.sh or set DISPLAY');
  }
  const profile = await mkdtemp(path.join(os.tmpdir(), 'hofwelt-chromium-'));
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: kChromium,
      headless: true,
      defaultViewport: null,
      args: [...kFlags, ...kRasteriserFlags[rasteriser], `--user-data-dir=${profile}`, '--window-size=1600,1300'],
    });
  } catch (error) {
    await rm(profile, { recursive: true, force: true });
    throw new Error(`cannot start ${kChromium}: ${error.message}`);
  }
  return {
    browser,
    close: async () => {
      await browser.close().catch(() => {});
      await rm(profile, { recursive: true, force: true });
    },
  };
}
