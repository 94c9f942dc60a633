// Where the cases find the page and the desktop's pictures, and leave their screenshots.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = fileURLToPath(new URL('../../../', import.meta.url));

// The release proof points this at a page unpacked from the web zip.
export const pageFolder = process.env.HOFWELT_WEB_PAGE || path.join(root, 'build-web', 'page');

// The release proof keeps the screenshots of the unpacked page apart.
export const screenshotFolder = process.env.HOFWELT_WEB_SCREENSHOT_DIR || path.join(root, 'build-web', 'screenshots');

// Left by the Linux end-to-end tests, which run before the web cases.
export const desktopScreenshotFolder =
  process.env.HOFWELT_DESKTOP_SCREENSHOTS || path.join(root, 'build', 'screenshots');
