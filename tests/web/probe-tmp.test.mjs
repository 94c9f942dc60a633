import { webCase } from './support/fixture.mjs';
webCase('Probe.Shot', async (game) => {
  await game.waitForFrames(1);
  await game.click();
  await game.waitForFrames(3);
  const box = await (await game.page.$('#canvas')).boundingBox();
  for (const options of [{}, { optimizeForSpeed: true }, { captureBeyondViewport: false }, { optimizeForSpeed: true, captureBeyondViewport: false }]) {
    for (let i = 0; i < 3; ++i) {
      let t = Date.now(); const f0 = await game.framesShown();
      const png = await game.page.screenshot({ clip: box, ...options });
      const ts = Date.now() - t; t = Date.now();
      await game.decoder.decode(Buffer.from(png));
      console.log(JSON.stringify(options), 'shot', ts, 'decode', Date.now() - t, 'bytes', png.length, 'frames during', (await game.framesShown()) - f0);
    }
  }
}, { play: false });
