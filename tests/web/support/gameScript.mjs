// What scripted plays of the page rely on: where the farmer and Mirla start and how far
// the mouse turns him, read from the game's own headers (world/StartPlaces.h and
// world/Farmer.h), so that the web cases aim where the desktop's do (tests/support/
// GameScript.h).
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { root } from './paths.mjs';

const kNumber = '(-?[0-9.]+)f?';

// The numbers of the first match of `pattern` in the header at `relativePath`.
function numbersFrom(relativePath, pattern) {
  const text = readFileSync(path.join(root, relativePath), 'utf8');
  const match = text.match(pattern);
  if (!match) throw new Error(`${relativePath} no longer holds ${pattern}`);
  return match.slice(1).map(Number);
}

function startPlace(name) {
  const [x, y, z] = numbersFrom('world/StartPlaces.h', new RegExp(`${name}\\(${kNumber}, ${kNumber}, ${kNumber}\\)`));
  return { x, y, z };
}

export const farmerStart = startPlace('kFarmerStart');
export const cowStart = startPlace('kCowStart');
export const [startYaw] = numbersFrom('world/StartPlaces.h', new RegExp(`kFarmerStartView\\{${kNumber},`));
// Radians per pixel of mouse motion.
export const [mouseSensitivity] = numbersFrom('world/Farmer.h', new RegExp(`float mouseSensitivity = ${kNumber};`));

// The projection's field of view, which it takes as radians, and its fixed aspect.
const [fieldOfView] = numbersFrom('world/FarmerMotion.h', new RegExp(`fieldOfViewAtStart = ${kNumber};`));
const [aspectWidth, aspectHeight] = numbersFrom(
  'world/FarmerMotion.cpp',
  new RegExp(`aspectRatio = ${kNumber} / ${kNumber};`),
);
const kFocalRows = 1 / Math.tan(fieldOfView / 2);
const kFocalColumns = kFocalRows / (aspectWidth / aspectHeight);

// The mouse's motion in pixels that turns the view from `yaw` to `targetYaw`; moving the
// mouse to the right lowers the yaw.
export function pixelsToTurn(yaw, targetYaw) {
  return Math.round((yaw - targetYaw) / mouseSensitivity);
}

// The mouse's motion in pixels that turns the picture's column `x`, of `width`, to its
// middle.
export function pixelsToCentre(x, width) {
  return Math.round(Math.atan(((2 * x) / width - 1) / kFocalColumns) / mouseSensitivity);
}

// The yaw that looks from the farmer's start towards (x, z).
export function yawTowards(x, z) {
  return Math.atan2(x - farmerStart.x, z - farmerStart.z);
}

export const yawTowardsMirla = () => yawTowards(cowStart.x, cowStart.z);
