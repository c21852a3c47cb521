// A static file server on 127.0.0.1 with byte ranges, so media can seek.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wav': 'audio/wav',
  '.mp3': 'audio/mpeg',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

function parseRange(header, size) {
  const match = /^bytes=(\d*)-(\d*)$/.exec(header || '');
  if (!match) return null;
  const start = match[1] === '' ? size - Number(match[2]) : Number(match[1]);
  const end = match[1] === '' || match[2] === '' ? size - 1 : Number(match[2]);
  if (start < 0 || start >= size || end < start) return 'invalid';
  return { start, end: Math.min(end, size - 1) };
}

// Serves root; answers with the server and its base address once listening.
export async function serveFolder(root, { headers = {} } = {}) {
  const base = normalize(root) + sep;
  const requests = []; // every path asked for, in order
  const server = createServer((request, response) => {
    requests.push(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const path = normalize(join(root, decodeURIComponent(new URL(request.url, 'http://x').pathname)));
    if (!path.startsWith(base) && path !== normalize(root)) {
      response.writeHead(403).end();
      return;
    }
    let file = path;
    let stats;
    try {
      stats = statSync(file);
      if (stats.isDirectory()) {
        file = join(file, 'index.html');
        stats = statSync(file);
      }
    } catch {
      response.writeHead(404).end();
      return;
    }
    const type = TYPES[extname(file).toLowerCase()] || 'application/octet-stream';
    const range = parseRange(request.headers.range, stats.size);
    const common = { 'Content-Type': type, 'Accept-Ranges': 'bytes', 'Cache-Control': 'no-store', ...headers };
    if (range === 'invalid') {
      response.writeHead(416, { ...common, 'Content-Range': `bytes */${stats.size}` }).end();
    } else if (range) {
      response.writeHead(206, {
        ...common,
        'Content-Range': `bytes ${range.start}-${range.end}/${stats.size}`,
        'Content-Length': range.end - range.start + 1,
      });
      createReadStream(file, range).pipe(response);
    } else {
      response.writeHead(200, { ...common, 'Content-Length': stats.size });
      createReadStream(file).pipe(response);
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  const close = () => {
    server.closeAllConnections();
    return new Promise((resolve) => server.close(resolve));
  };
  return { server, url: `http://127.0.0.1:${port}/`, close, requests };
}
