// A static server for the page on 127.0.0.1 only: serves the files of one folder, nothing else
// (no listing, no path outside the folder). Used by the tests, the benchmark and scripts/serve-web.
//   node serve.js FOLDER [PORT]   (port 0 or none: any free port; prints the address)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.ttf': 'font/ttf', '.woff2': 'font/woff2',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.HLP': 'text/plain; charset=utf-8',
};

// Starts serving `folder`; resolves to the server, whose address() gives the port and whose
// `asked` lists the paths of the requests it has answered. With gzip, a response goes
// compressed to a client that takes it.
function serve(folder, port = 0, {gzip = true} = {}) {
  const root = fs.realpathSync(folder);
  // Each file is compressed once, as a static server keeps its .gz files beside the others.
  const compressed = new Map();
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch (e) {
      response.writeHead(400).end();
      return;
    }
    server.asked.push(name);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || request.method !== 'GET') {
      response.writeHead(404).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      const headers = {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                       'Cache-Control': 'no-cache'};
      if (gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        headers['Content-Encoding'] = 'gzip';
        const key = `${file} ${body.length}`;
        if (!compressed.has(key)) compressed.set(key, zlib.gzipSync(body, {level: 9}));
        body = compressed.get(key);
      }
      response.writeHead(200, headers).end(body);
    });
  });
  server.asked = [];
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

module.exports = {serve};

if (require.main === module) {
  const folder = process.argv[2];
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error('usage: node serve.js FOLDER [PORT]  (FOLDER holds index.html: build-web/web)');
    process.exit(2);
  }
  serve(folder, Number(process.argv[3] || 0)).then((server) => {
    console.log(`Tallymere is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
  });
}
