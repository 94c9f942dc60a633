// Debian's Chromium, headless, drawing WebGL 2 with SwiftShader on the CPU, in a profile
// of its own that is removed when it closes.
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
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--autoplay-policy=no-user-gesture-required',
  '--no-sandbox',
  '--disable-gpu-sandbox',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
];

export async function launchBrowser() {
  const profile = await mkdtemp(path.join(os.tmpdir(), 'hofwelt-chromium-'));
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: kChromium,
      headless: true,
      defaultViewport: null,
      args: [...kFlags, `--user-data-dir=${profile}`, '--window-size=1600,1300'],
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
