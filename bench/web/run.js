// The page's benchmark, beside its yardstick, in headless Chromium (Debian's /usr/bin/chromium,
// driven by playwright-core from tests/web's package-lock.json). Each run loads the calculator's
// page and the plain HTML page of the same window, interleaved (their order turns every run),
// each in a fresh browser context with nothing cached, each served from its own origin on
// 127.0.0.1 by the small static server below, and measures:
//   first paint             the paint timeline's first paint, from the start of navigation, and
//                           its first contentful paint (text or a canvas drawn: the form seen);
//   first answer possible   until the first answer a click can show is painted: as soon as the
//                           Calculate button is shown, enabled and has the code behind it (the
//                           program has told the page it has started; the plain page's script
//                           has run, once its document is loaded), the page types 5 and 2 and clicks it, and
//                           the figure is the frame that shows the answer (as below);
//   transfer                the gzipped bytes of everything the page loads, service worker's
//                           copies included, with and without the fonts;
//   memory                  the page's JavaScript heap after a garbage collection
//                           (Performance.getMetrics JSHeapUsedSize), and the program's
//                           WebAssembly memory;
//   Calculate to answer     from the click (a real mouse click, its event's time stamp) to the
//                           first frame that shows the new answer in the status panel: its
//                           requestAnimationFrame callback, after the page's own (where the
//                           program paints); and to the end of that frame (the task after it),
//                           over CLICKS clicks with new numbers each time.
// Prints the medians over RUNS runs and the ratios, and exits 1 when a target is missed:
//   first answer possible at most 1.5 x the plain page's; at most 200 kB (200 000 bytes)
//   gzipped with the fonts and icons; Calculate to answer within 16 ms. The plain page sets its
//   text in the system's face and calculates one statistic with a script of a dozen lines.
//
//   node bench/web/run.js [BUILD_DIR] [RUNS]     (defaults: build-web 21; or bench/web/run.sh)
// With TALLYMERE_BENCH_TRACE=1 it prints each click's figures as it goes.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

// Chromium and playwright-core as the page's tests launch them.
const tests = path.join(__dirname, '..', '..', 'tests', 'web');
module.paths.unshift(path.join(tests, 'node_modules'));
const {launch, missingTool} = require(path.join(tests, 'lib', 'session.js'));

const CLICKS = 5;
const TARGET = {firstAnswerRatio: 1.5, bytes: 200000, clickMs: 16};

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.ttf': 'font/ttf', '.woff2': 'font/woff2',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves the files of `folder` on 127.0.0.1, as a static web server would: each file gzipped
// once (level 9) with an ETag, so that a request that has the file already gets 304 and no body.
// Counts the body bytes it sends, by path, in `sent`, and the requests it still answers.
function staticServer(folder) {
  const root = fs.realpathSync(folder);
  const files = new Map();
  const state = {sent: [], open: 0, last: Date.now()};
  const fileFor = (name) => {
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.statSync(file, {throwIfNoEntry: false})?.isFile())
      return null;
    if (!files.has(file)) {
      const body = fs.readFileSync(file);
      files.set(file, {
        gzip: zlib.gzipSync(body, {level: 9}),
        tag: '"' + crypto.createHash('sha256').update(body).digest('hex').slice(0, 16) + '"',
        type: TYPES[path.extname(file)] || 'application/octet-stream',
      });
    }
    return files.get(file);
  };
  const server = http.createServer((request, response) => {
    ++state.open;
    response.on('close', () => { --state.open; state.last = Date.now(); });
    let name = new URL(request.url, 'http://127.0.0.1').pathname;
    try {
      name = decodeURIComponent(name);
    } catch (e) {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = request.method === 'GET' ? fileFor(name) : null;
    if (!file) {
      response.writeHead(404).end();
      return;
    }
    const headers = {'Content-Type': file.type, 'Cache-Control': 'no-cache', 'ETag': file.tag,
                     'Content-Encoding': 'gzip', 'Vary': 'Accept-Encoding'};
    if (request.headers['if-none-match'] === file.tag) {
      state.sent.push({name, bytes: 0});
      response.writeHead(304, headers).end();
      return;
    }
    state.sent.push({name, bytes: file.gzip.length});
    response.writeHead(200, headers).end(file.gzip);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    state.server = server;
    state.origin = `http://127.0.0.1:${server.address().port}`;
    resolve(state);
  }));
}

// What the status panel shows: a canvas's pixels (hashed) or an element's text.
function pictureOf(target) {
  if (target instanceof HTMLCanvasElement) {
    const data = target.getContext('2d').getImageData(0, 0, target.width, target.height).data;
    let hash = 0;
    for (let i = 0; i < data.length; ++i) hash = (hash * 31 + data[i]) | 0;
    return hash;
  }
  return target.textContent;
}

// Runs in the page before its own scripts: notes when the Calculate button can first be used
// (`benchReady`), then types 5 and 2, clicks it and notes the frame that shows the answer
// (`benchFirstAnswer`). `program` is true for the calculator's page, whose program is ready once
// it has started (its event tallymere-started: the main form shown, every part of the start
// run); the plain page is ready once its document is loaded (its script has run).
function watchReadiness({program, ids}, pictureOf) {
  const usable = () => {
    const el = document.querySelector(ids.button);
    return el && !el.disabled && el.getClientRects().length > 0;
  };
  const answer = () => {
    document.querySelector(ids.first).value = '5';
    document.querySelector(ids.second).value = '2';
    const target = document.querySelector(ids.paint);
    const before = pictureOf(target);
    document.querySelector(ids.button).click();
    const inFrame = () => {
      const frame = performance.now();
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        if (pictureOf(target) !== before) window.benchFirstAnswer = frame;
        else requestAnimationFrame(inFrame);
      };
      channel.port2.postMessage(0);
    };
    requestAnimationFrame(inFrame);
  };
  const ready = () => {
    if (usable()) {
      window.benchReady = performance.now();
      answer();
      return;
    }
    const observer = new MutationObserver(() => {
      if (!usable()) return;
      observer.disconnect();
      window.benchReady = performance.now();
      answer();
    });
    observer.observe(document, {subtree: true, childList: true, attributes: true});
  };
  // Where the program's start goes: its runtime compiled (preRun), the files it waits for loaded
  // (onRuntimeInitialized, just before main).
  window.benchSteps = {};
  if (program) {
    window.Module = {preRun: [() => { window.benchSteps.compiled = performance.now(); }],
                     onRuntimeInitialized: () => { window.benchSteps.files = performance.now(); }};
    document.addEventListener('tallymere-started', ready, {once: true});
  } else
    document.addEventListener('DOMContentLoaded', ready);
}

// Runs in the page: arms a measurement of the next click, which ends once the status panel's
// picture (`paint`: a canvas, whose pixels are compared, or an element, whose text is) has
// changed at the end of a frame.
function armClick({paint}, pictureOf) {
  const target = document.querySelector(paint);
  const picture = () => pictureOf(target);
  const before = picture();
  window.benchClick = null;
  // Listeners on the window run after the button's own, so this frame callback comes after any
  // the page asked for while handling the click: its painting.
  window.addEventListener('click', (event) => {
    const start = event.timeStamp, handled = performance.now();
    let frames = 0, frame = NaN;
    const afterFrame = () => {
      const end = performance.now();
      ++frames;
      if (picture() !== before) {
        window.benchClick = {painted: frame - start, frameEnd: end - start, handled: handled - start,
                             frames};
        return;
      }
      requestAnimationFrame(inFrame);
    };
    const inFrame = () => {
      frame = performance.now();
      const channel = new MessageChannel();
      channel.port1.onmessage = afterFrame;
      channel.port2.postMessage(0);
    };
    requestAnimationFrame(inFrame);
  }, {once: true});
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function quiet(server, ms) {
  while (server.open > 0 || Date.now() - server.last < ms) await new Promise((r) => setTimeout(r, 50));
}

// One load of one page in a fresh context; returns its figures.
async function measure(browser, kind, server) {
  server.sent = [];
  const context = await browser.newContext({viewport: {width: 800, height: 600}, locale: 'en-US'});
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const request = [];
    context.on('request', (r) => { if (!r.url().startsWith(server.origin)) request.push(r.url()); });
    // Each in-page function is given pictureOf as its source (the page's policy allows no eval).
    const inPage = (f, args) => `(${f})(${JSON.stringify(args)}, ${pictureOf})`;
    await page.addInitScript({content: inPage(watchReadiness, {program: kind.program, ids: kind.ids})});
    await page.goto(server.origin + '/');
    await page.waitForFunction(() => window.benchFirstAnswer !== undefined, null, {timeout: 30000});
    const timing = await page.evaluate(() => ({
      ready: window.benchReady, firstAnswer: window.benchFirstAnswer,
      steps: Object.assign({
        wasm: (performance.getEntriesByType('resource').find((r) => r.name.endsWith('.wasm')) ||
               {responseEnd: NaN}).responseEnd,
        loaded: performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd,
      }, window.benchSteps),
    }));

    const clicks = [];
    for (let i = 0; i < CLICKS; ++i) {
      await page.fill(kind.ids.first, String(i + 1));
      await page.fill(kind.ids.second, '2');
      await page.evaluate(inPage(armClick, {paint: kind.ids.paint}));
      await page.click(kind.ids.button);
      await page.waitForFunction(() => window.benchClick !== null, null, {timeout: 10000});
      clicks.push(await page.evaluate(() => window.benchClick));
      if (process.env.TALLYMERE_BENCH_TRACE) console.error(kind.name, JSON.stringify(clicks.at(-1)));
    }
    // The paint timeline, read once the page has painted its answers.
    const paints = await page.evaluate(() => Object.fromEntries(
      performance.getEntriesByType('paint').map((p) => [p.name, p.startTime])));
    timing.paint = paints['first-paint'] ?? NaN;
    timing.contentful = paints['first-contentful-paint'] ?? NaN;
    // The status may put its text back a moment after the answer is painted (for screen readers).
    await page.waitForFunction((sel) => document.querySelector(sel).textContent.includes('.71428'),
                               kind.answer, {timeout: 5000}).catch(() => {});
    const answer = await page.textContent(kind.answer);
    // The last click asked for the winning percentage of 5 wins and 2 losses: 5/7.
    if (!answer.includes('.71428')) throw new Error(`${kind.name}: 5 wins and 2 losses gave "${answer}"`);

    // What the page has loaded once its service worker, if any, has kept its files.
    const keeping = await page.evaluate(async () => {
      if (!(await navigator.serviceWorker.getRegistration())) return true;
      return Promise.race([navigator.serviceWorker.ready.then(() => true),
                           new Promise((r) => setTimeout(() => r(false), 10000))]);
    });
    if (!keeping) throw new Error(`${kind.name}: its service worker was not ready within 10 s`);
    await quiet(server, 500);
    const cdp = await context.newCDPSession(page);
    await cdp.send('HeapProfiler.collectGarbage');
    await cdp.send('Performance.enable');
    const {metrics} = await cdp.send('Performance.getMetrics');
    const heap = metrics.find((m) => m.name === 'JSHeapUsedSize').value;
    const wasm = await page.evaluate(() =>
      typeof wasmMemory !== 'undefined' ? wasmMemory.buffer.byteLength : 0);
    if (errors.length) throw new Error(`${kind.name}: ${errors.join('; ')}`);
    if (request.length) throw new Error(`${kind.name} asked another origin for ${request.join(' ')}`);
    const fonts = server.sent.filter((s) => /\.(ttf|woff2)$/.test(s.name));
    const sum = (list) => list.reduce((total, s) => total + s.bytes, 0);
    return {
      paint: timing.paint, contentful: timing.contentful, tti: timing.ready, firstAnswer: timing.firstAnswer,
      heap, wasm, steps: timing.steps,
      bytes: sum(server.sent), bytesWithoutFonts: sum(server.sent) - sum(fonts),
      click: median(clicks.map((c) => c.painted)),
      clickMax: Math.max(...clicks.map((c) => c.painted)),
      handled: median(clicks.map((c) => c.handled)),
      frames: Math.max(...clicks.map((c) => c.frames)),
      frameEnd: median(clicks.map((c) => c.frameEnd)),
      files: server.sent.map((s) => `${s.name} ${s.bytes}`),
    };
  } finally {
    await context.close();
  }
}

async function main() {
  const build = path.resolve(process.argv[2] || 'build-web');
  const runs = Number(process.argv[3] || 21);
  if (!(runs >= 1)) throw new Error(`RUNS is a number of runs, not "${process.argv[3]}"`);
  const kinds = [
    {name: 'tallymere', folder: path.join(build, 'web'), program: true,
     description: 'the calculator (WebAssembly)', answer: '[role=status]',
     ids: {first: '#tm-Form1-WinsEdit', second: '#tm-Form1-LossesEdit', button: '#tm-Form1-WLBtn',
           paint: '#tm-Form1-Panel1 > canvas'}},
    {name: 'plain', folder: path.join(build, 'bench', 'web', 'plain'), program: false,
     description: 'plain HTML page, same controls, one-statistic script', answer: '#Panel1 [role=status]',
     ids: {first: '#WinsEdit', second: '#LossesEdit', button: '#WLBtn', paint: '#Panel1 [role=status]'}},
  ];
  const missing = missingTool(kinds[0].folder) ||
      (fs.existsSync(path.join(kinds[1].folder, 'index.html')) ? null
                                                                : `no plain page in ${kinds[1].folder}`);
  if (missing) throw new Error(missing);

  const servers = await Promise.all(kinds.map((kind) => staticServer(kind.folder)));
  const browser = await launch();
  const version = browser.version();
  const results = kinds.map(() => []);
  try {
    for (let run = 0; run < runs; ++run) {
      const order = run % 2 ? [1, 0] : [0, 1];
      for (const k of order) results[k].push(await measure(browser, kinds[k], servers[k]));
      process.stderr.write(`\rrun ${run + 1}/${runs}`);
    }
    process.stderr.write('\n');
  } finally {
    await browser.close();
    for (const server of servers) server.server.close();
  }

  const figures = results.map((list) => {
    const m = (key) => median(list.map((r) => r[key]));
    return {paint: m('paint'), contentful: m('contentful'), tti: m('tti'), firstAnswer: m('firstAnswer'),
            bytes: m('bytes'),
            bytesWithoutFonts: m('bytesWithoutFonts'), heap: m('heap'), wasm: m('wasm'),
            click: m('click'), clickMax: Math.max(...list.map((r) => r.clickMax)),
            handled: m('handled'), frameEnd: m('frameEnd'), frames: Math.max(...list.map((r) => r.frames)),
            files: list[0].files,
            firstAnswerSpread: [Math.min(...list.map((r) => r.firstAnswer)),
                                Math.max(...list.map((r) => r.firstAnswer))],
            steps: Object.fromEntries(Object.keys(list[0].steps).map(
              (step) => [step, median(list.map((r) => r.steps[step]))]))};
  });
  const [app, plain] = figures;
  const kb = (bytes) => (bytes / 1000).toFixed(1) + ' kB';
  const ms = (value) => value.toFixed(1) + ' ms';
  console.log(`Medians over ${runs} interleaved runs in Chromium ${version}` +
              ` (headless), ${CLICKS} clicks a run`);
  console.log('');
  const row = (cells) => console.log(cells[0].padEnd(44) + cells.slice(1).map((c) => c.padStart(14)).join(''));
  row(['', 'tallymere', 'plain page', 'ratio']);
  row(['first paint', ms(app.paint), ms(plain.paint), (app.paint / plain.paint).toFixed(2) + 'x']);
  row(['first contentful paint', ms(app.contentful), ms(plain.contentful),
       (app.contentful / plain.contentful).toFixed(2) + 'x']);
  row(['first answer possible', ms(app.firstAnswer), ms(plain.firstAnswer),
       (app.firstAnswer / plain.firstAnswer).toFixed(2) + 'x']);
  row(['  fewest and most of the runs', app.firstAnswerSpread.map((v) => v.toFixed(0)).join(' - ') + ' ms',
       plain.firstAnswerSpread.map((v) => v.toFixed(0)).join(' - ') + ' ms', '']);
  row(['  Calculate usable (started; plain: loaded)', ms(app.tti), ms(plain.tti),
       (app.tti / plain.tti).toFixed(2) + 'x']);
  row(['transfer gzipped, with the fonts', kb(app.bytes), kb(plain.bytes), (app.bytes / plain.bytes).toFixed(2) + 'x']);
  row(['transfer gzipped, without them', kb(app.bytesWithoutFonts), kb(plain.bytesWithoutFonts),
       (app.bytesWithoutFonts / plain.bytesWithoutFonts).toFixed(2) + 'x']);
  row(['JavaScript heap (after a GC)', kb(app.heap), kb(plain.heap), (app.heap / plain.heap).toFixed(2) + 'x']);
  row(['WebAssembly memory', kb(app.wasm), kb(plain.wasm), '']);
  row(['Calculate to answer painted', ms(app.click), ms(plain.click), (app.click / plain.click).toFixed(2) + 'x']);
  row(['  slowest click of all runs', ms(app.clickMax), ms(plain.clickMax), '']);
  row(['  click handled (its listeners run)', ms(app.handled), ms(plain.handled),
       (app.handled / plain.handled).toFixed(2) + 'x']);
  row(['  to the end of that frame', ms(app.frameEnd), ms(plain.frameEnd),
       (app.frameEnd / plain.frameEnd).toFixed(2) + 'x']);
  row(['  most frames until painted', String(app.frames), String(plain.frames), '']);
  console.log('');
  console.log('Where the calculator\'s first answer waits (medians, from the start of navigation):');
  const steps = [['loaded', 'document loaded (DOMContentLoaded)'], ['wasm', 'tallymere.wasm received'],
                 ['compiled', 'WebAssembly compiled and instantiated'],
                 ['files', 'fonts and help file loaded, main starts']];
  for (const [step, what] of steps) row(['  ' + what, ms(app.steps[step]), '', '']);
  row(['  program started, Calculate usable', ms(app.tti), '', '']);
  row(['  first answer painted', ms(app.firstAnswer), '', '']);
  console.log('');
  console.log('What the calculator\'s page loads (path, gzipped bytes; 0 is a 304):');
  for (const file of app.files) console.log('  ' + file);

  const missed = [];
  if (app.firstAnswer > TARGET.firstAnswerRatio * plain.firstAnswer)
    missed.push(`first answer possible ${(app.firstAnswer / plain.firstAnswer).toFixed(2)}x the plain page's` +
                ` (target at most ${TARGET.firstAnswerRatio}x)`);
  if (app.bytes > TARGET.bytes)
    missed.push(`${kb(app.bytes)} gzipped with the fonts (target at most ${kb(TARGET.bytes)})`);
  if (app.click > TARGET.clickMs)
    missed.push(`Calculate to answer painted ${ms(app.click)} (target at most ${TARGET.clickMs} ms)`);
  console.log('');
  if (missed.length) {
    for (const m of missed) console.log('MISSED: ' + m);
    process.exitCode = 1;
  } else {
    console.log(`All targets met: first answer possible at most ${TARGET.firstAnswerRatio}x the plain page, ` +
                `at most ${kb(TARGET.bytes)} gzipped with the fonts, ` +
                `Calculate to answer painted within ${TARGET.clickMs} ms.`);
  }
}

main().catch((error) => {
  console.error('bench/web: ' + error.message);
  process.exit(2);
});
