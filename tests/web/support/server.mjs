// A static server for the page's folder on 127.0.0.1, on a port the system picks. A case
// may take files away (answered with 404, as a server without them would) or serve
// other bytes in their place, so that the page meets missing and broken data.
import http from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';

// The page fetches the wasm with streaming compilation, which browsers refuse for any
// other type.
const kMimeTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.ogg': 'audio/ogg',
  '.css': 'text/css; charset=utf-8',
};

function mimeTypeOf(file) {
  return kMimeTypes[path.extname(file).toLowerCase()] ?? 'application/octet-stream';
}

// The path below the folder that `url` asks for, without a leading slash; null for one
// that climbs out of it.
function requestedPath(url) {
  const pathname = decodeURIComponent(new URL(url, 'http://127.0.0.1').pathname);
  const relative = path.posix.normalize(pathname).replace(/^\/+/, '');
  if (relative.startsWith('..')) return null;
  return relative === '' ? 'index.html' : relative;
}

async function answer(request, response, folder, missing, replaced) {
  const relative = requestedPath(request.url);
  const send = (status, body, type = 'text/plain; charset=utf-8') => {
    response.writeHead(status, { 'Content-Type': type, 'Cache-Control': 'no-store' });
    response.end(request.method === 'HEAD' ? undefined : body);
  };
  if (relative === null || missing.has(relative)) return send(404, 'not found');
  if (replaced.has(relative)) return send(200, replaced.get(relative), mimeTypeOf(relative));
  try {
    send(200, await readFile(path.join(folder, relative)), mimeTypeOf(relative));
  } catch {
    send(404, 'not found');
  }
}

// Serves `folder`; `missing` lists paths below it to answer with 404, `replaced` maps
// paths below it to the bytes served instead. Resolves to the server's origin and a
// close function.
export async function serveFolder(folder, { missing = [], replaced = {} } = {}) {
  const missingPaths = new Set(missing);
  const replacedPaths = new Map(Object.entries(replaced));
  const server = http.createServer((request, response) => {
    answer(request, response, folder, missingPaths, replacedPaths).catch((error) => {
      response.destroy(error);
    });
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    origin: `http://127.0.0.1:${port}`,
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}
