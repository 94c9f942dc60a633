// Finding Mirla in the page as a player does, by what the picture shows, as the desktop's
// cases do (tests/support/FindingMirla.h): she wanders on her own, so a play that goes
// where she started meets her only in some of her wanderings.
import { pixelsToCentre, pixelsToTurn } from './gameScript.mjs';
import { isBlackHide, spotOf, wholePicture } from './pictures.mjs';

// More than a few stray pixels of her black hide: she is seen.
const kShownPixels = 20;
const kLooksRound = 6;
// A step walks a unit; thirty take the farmer across half the meadow.
const kFramesPerStep = 5;
const kMostSteps = 30;

export const mirlaIn = (picture) => spotOf(picture, wholePicture, isBlackHide);
export const showsMirla = (picture) => mirlaIn(picture).pixels >= kShownPixels;

// Looks at the present view, then round the farmer a sixth of a turn at a time (the view
// is wider than that), until she shows; look k is saved as <name>-<k>. The picture that
// shows her, or null after a whole turn without her.
export async function lookAroundForMirla(game, name) {
  const sixthOfATurn = pixelsToTurn(0, (-2 * Math.PI) / kLooksRound);
  for (let look = 0; look < kLooksRound; ++look) {
    const seen = look === 0 ? await game.picture() : await game.turnBy(sixthOfATurn, 0);
    await game.save(seen, `${name}-${look}`);
    if (showsMirla(seen)) return seen;
  }
  return null;
}

// Walks at her a few frames at a time, turning after her black hide before each step
// whenever it shows (where it does not, straight on), until a console line after those
// of now holds `winLine`; false when none does within a bound of steps.
export async function walkIntoMirla(game, winLine) {
  const from = (await game.consoleLines()).length;
  const touched = async () => (await game.consoleLines()).slice(from).some((line) => line.includes(winLine));
  for (let step = 0; step < kMostSteps; ++step) {
    if (await touched()) return true;
    const seen = await game.picture();
    if (showsMirla(seen)) await game.moveMouseBy(pixelsToCentre(mirlaIn(seen).column, seen.width), 0);
    await game.keyDown('KeyW');
    try {
      await game.waitForFrames(kFramesPerStep);
    } finally {
      await game.keyUp('KeyW');
    }
  }
  return touched();
}
