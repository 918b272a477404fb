// The page's benchmark in headless Chromium, beside a plain HTML page of the same window written
// from Form1.layout at build time (no script, no WebAssembly):
//   - load to first paint and to interactive (the first box takes the focus: for the program, once
//     its form is up and its keys are handled), medians of RUNS interleaved loads in fresh profiles;
//   - the gzip transfer size of everything the page loads, and of every file the service worker
//     keeps, without the fonts;
//   - the page's memory: JavaScript heap and WebAssembly memory;
//   - Calculate clicked to the answer painted on the status panel's canvas, over 20 clicks.
// Targets: interactive within 1.5x the plain page, at most 300 KB gzipped without the font, the
// answer painted within one frame (16 ms). Exits 1 when one is missed.
//   node bench/web/run.js [BUILD-WEB] [RUNS]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const tests = path.join(__dirname, '../../tests/web');
module.paths.unshift(path.join(tests, 'node_modules'));
const {PageSession, missingTool, launch} = require(path.join(tests, 'lib/session.js'));

const build = path.resolve(process.argv[2] || path.join(__dirname, '../../build-web'));
const runs = Number(process.argv[3] || 15);
const pageFolder = path.join(build, 'web');
const plainFolder = path.join(build, 'bench/web/plain');
const missing = missingTool(pageFolder) ||
    (fs.existsSync(path.join(plainFolder, 'index.html')) ? null : `no plain page in ${plainFolder}`);
if (missing) {
  console.log(`SKIP: ${missing}`);
  process.exit(77);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const kb = (bytes) => (bytes / 1024).toFixed(1) + ' KB';
const ms = (value) => value.toFixed(1) + ' ms';

// Marks the first focus on an input, and the paint of each answer text on a canvas.
function recorder() {
  window.benchInteractive = null;
  window.benchPainted = {};
  document.addEventListener('focusin', (event) => {
    if (window.benchInteractive === null && event.target.tagName === 'INPUT')
      window.benchInteractive = performance.now();
  }, true);
  const fillText = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function(text, ...rest) {
    const result = fillText.call(this, text, ...rest);
    if (!(text in window.benchPainted)) window.benchPainted[text] = performance.now();
    return result;
  };
}

async function loadOnce(browser, session, memory) {
  const context = await browser.newContext({viewport: {width: 800, height: 600}, serviceWorkers: 'block'});
  await context.addInitScript(recorder);
  const page = await context.newPage();
  await page.goto(session.origin + '/');
  await page.waitForFunction(() => window.benchInteractive !== null, null, {timeout: 30000});
  await page.waitForLoadState('networkidle');
  const figures = await page.evaluate(() => {
    const paint = performance.getEntriesByType('paint').find((p) => p.name === 'first-contentful-paint');
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return {
      firstPaint: paint ? paint.startTime : NaN,
      interactive: window.benchInteractive,
      transfer: entries.map((e) => ({name: e.name, bytes: e.encodedBodySize})),
      wasm: typeof Module !== 'undefined' && Module.HEAP8 ? Module.HEAP8.byteLength : 0,
    };
  });
  if (memory) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    await cdp.send('HeapProfiler.collectGarbage');
    const metrics = (await cdp.send('Performance.getMetrics')).metrics;
    figures.heap = metrics.find((m) => m.name === 'JSHeapUsedSize').value;
  }
  await context.close();
  return figures;
}

// Every file the service worker keeps, gzipped as the server sends them.
function cachedSize() {
  const sw = fs.readFileSync(path.join(pageFolder, 'sw.js'), 'utf8');
  const files = JSON.parse('[' + sw.match(/const FILES = \[(.*)\];/)[1].replace(/'/g, '"') + ']')
      .map((f) => (f === './' ? 'index.html' : f));
  let total = 0;
  for (const file of new Set([...files, 'sw.js'])) {
    if (file.endsWith('.ttf')) continue;
    total += zlib.gzipSync(fs.readFileSync(path.join(pageFolder, file)), {level: 9}).length;
  }
  return total;
}

async function clickToPaint(session) {
  const page = await session.page;
  await page.context().addInitScript(recorder);
  await session.load();
  const latencies = [];
  for (let i = 0; i < 20; ++i) {
    const wins = String(1000 + i), losses = String(7 + i);
    await page.fill('#tm-Form1-WinsEdit', wins);
    await page.fill('#tm-Form1-LossesEdit', losses);
    await page.evaluate(() => {
      window.benchClick = null;
      window.benchPainted = {};
      document.getElementById('tm-Form1-WLBtn').addEventListener('click', (event) => {
        window.benchClick = event.timeStamp;
      }, {capture: true, once: true});
    });
    await page.click('#tm-Form1-WLBtn');
    // The answer is the only text painted after the click that starts with "." (a winning
    // percentage below 1).
    const latency = await page.waitForFunction(() => {
      const painted = Object.entries(window.benchPainted).filter(([text]) => /^\.\d/.test(text));
      return painted.length && window.benchClick !== null ? painted[0][1] - window.benchClick : null;
    }, null, {timeout: 5000});
    latencies.push(await latency.jsonValue());
  }
  return latencies;
}

(async () => {
  const browser = await launch();
  const program = await PageSession.start(pageFolder, {browser});
  const plain = await PageSession.start(plainFolder, {browser});
  const figures = {program: [], plain: []};
  for (let i = 0; i < runs; ++i) {
    // Interleaved, the order changing each round.
    const order = i % 2 ? [['plain', plain], ['program', program]] : [['program', program], ['plain', plain]];
    for (const [name, session] of order) figures[name].push(await loadOnce(browser, session, i === 0));
  }
  const of = (name, key) => figures[name].map((f) => f[key]);
  const tti = {program: median(of('program', 'interactive')), plain: median(of('plain', 'interactive'))};
  const fcp = {program: median(of('program', 'firstPaint')), plain: median(of('plain', 'firstPaint'))};
  const loaded = figures.program[0].transfer;
  const withoutFont = loaded.filter((e) => !e.name.endsWith('.ttf')).reduce((sum, e) => sum + e.bytes, 0);
  const withFont = loaded.reduce((sum, e) => sum + e.bytes, 0);
  const cached = cachedSize();

  await program.open();
  const latencies = await clickToPaint(program);
  await program.stop();
  await plain.stop();
  await browser.close();

  const ratio = tti.program / tti.plain;
  const clickMedian = median(latencies);
  const checks = [
    ['interactive (first box focused)', `${ms(tti.program)} vs plain ${ms(tti.plain)}: ${ratio.toFixed(2)}x`,
     ratio <= 1.5, 'at most 1.5x'],
    ['first contentful paint', `${ms(fcp.program)} vs plain ${ms(fcp.plain)}`, true, 'no target'],
    ['page load, gzip, without fonts', `${kb(withoutFont)} (with fonts ${kb(withFont)}, ` +
     `${loaded.length} requests)`, withoutFont <= 300 * 1024, 'at most 300 KB'],
    ['service worker files, gzip, without fonts', kb(cached), cached <= 300 * 1024, 'at most 300 KB'],
    ['memory', `JS heap ${kb(figures.program[0].heap)} + WebAssembly ${kb(figures.program[0].wasm)}; ` +
     `plain page JS heap ${kb(figures.plain[0].heap)}`, true, 'no target'],
    ['Calculate to answer painted', `median ${ms(clickMedian)}, max ${ms(Math.max(...latencies))} over ` +
     `${latencies.length} clicks`, clickMedian <= 16, 'within one frame (16 ms)'],
  ];
  console.log(`Tallymere's page beside the plain page, ${runs} interleaved loads each, Chromium headless`);
  for (const [what, value, ok, target] of checks)
    console.log(`${ok ? 'ok  ' : 'MISS'} ${what}: ${value} [${target}]`);
  process.exit(checks.every(([, , ok]) => ok) ? 0 : 1);
})().catch((error) => {
  console.error(error);
  process.exit(2);
});
