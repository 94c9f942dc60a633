// One case of the web list: the page served from its folder on 127.0.0.1, a fresh
// browser opening it with the case's query, and (unless the case looks at the start
// itself) the first frame, a click that captures the mouse and the view come to rest.
// Everything is closed at the end, also when the case runs out of time.
import { existsSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { launchBrowser } from './browser.mjs';
import { openGamePage } from './gamePage.mjs';
import { pageFolder } from './paths.mjs';
import { openPictureDecoder } from './pictureDecoder.mjs';
import { serveFolder } from './server.mjs';

const kDefaultSeconds = 300;

// Clicks and waits until the canvas holds the pointer lock and the view is at rest.
export async function startPlaying(game) {
  await game.click();
  await game.waitForState('pointer lock on the canvas', ({ pointerLocked }) => pointerLocked, 30);
  await game.waitForStillPicture();
}

// Registers the case `name`. Options: `query` for the address, `serve` for the server
// (missing and replaced files), `beforeLoad` run in the page before its scripts,
// `play: false` to hand over the page as it opens, `seconds` for the case's bound,
// `rasteriser` for the browser's WebGL (launchBrowser; llvmpipe unless named).
// `body(game, { decoder })` plays it.
export function webCase(
  name,
  body,
  { query, serve, beforeLoad, play = true, seconds = kDefaultSeconds, rasteriser } = {},
) {
  test(name, { timeout: seconds * 1000 }, async (context) => {
    if (!existsSync(path.join(pageFolder, 'index.html'))) {
      throw new Error(`no page in ${pageFolder}: build it with tools/build-web.sh or set HOFWELT_WEB_PAGE`);
    }
    const server = await serveFolder(pageFolder, serve);
    const browser = await launchBrowser(rasteriser).catch(async (error) => {
      await server.close();
      throw error;
    });
    const closeAll = () => Promise.all([browser.close(), server.close()]);
    let game;
    let ended = false;
    // The signal also comes when a case has ended. One past its bound is abandoned by the
    // runner: it says what the page showed, and closing the browser makes the case's
    // pending calls fail, so that it ends.
    const abandon = async () => {
      if (ended) return;
      if (game) console.error(`${name} ran out of time; ${await game.shown().catch((error) => error.message)}`);
      await closeAll();
    };
    context.signal.addEventListener('abort', abandon, { once: true });
    try {
      const decoder = await openPictureDecoder(browser.browser);
      game = await openGamePage(browser.browser, decoder, server.origin, { query, beforeLoad });
      if (play) {
        await game.waitForFirstFrame();
        await startPlaying(game);
      }
      await body(game, { decoder });
    } finally {
      ended = true;
      await closeAll();
    }
  });
}
