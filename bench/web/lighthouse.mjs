// The page's load on a phone, beside its yardstick: Lighthouse's mobile profile (a mid-range phone
// on slow 4G, simulated) on the calculator's page and on the plain HTML page of the same window
// with its one-statistic script, both served by tests/web/serve.js in the same run, interleaved
// (their order turns every run), each run in a fresh headless Chromium (Debian's, through
// chrome-launcher with CHROME_PATH), which Lighthouse empties of the origin's cache and service
// worker before it loads the page. Prints the medians over RUNS runs of the first and largest
// contentful paint, time to interactive, the bytes of the first visit and the performance and
// accessibility scores, and exits 1 when a target is missed:
//   largest contentful paint and time to interactive at most 1.5 x the plain page's; a
//   performance score of at least 95 and an accessibility score of 100; at most 200 kB
//   (200 000 bytes) on the first visit.
//
//   node bench/web/lighthouse.mjs [BUILD_DIR] [RUNS]     (defaults: build-web 5; or run.sh)
// With TALLYMERE_BENCH_REPORT=FOLDER it writes each run's JSON report there.
import fs from 'fs';
import path from 'path';
import {createRequire} from 'module';
import {fileURLToPath} from 'url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(import.meta.url);
const {serve} = require(path.join(here, '..', '..', 'tests', 'web', 'serve.js'));
const TARGET = {lcpRatio: 1.5, ttiRatio: 1.5, performance: 95, accessibility: 100, bytes: 200000};
const CHROMIUM_FLAGS = ['--headless=new', '--disable-gpu', '--disable-background-networking',
                        '--disable-component-update', '--disable-sync', '--no-first-run'];

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function audit(lighthouse, chromeLauncher, url) {
  const flags = [...CHROMIUM_FLAGS];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const chrome = await chromeLauncher.launch({chromePath: process.env.CHROME_PATH, chromeFlags: flags});
  try {
    const result = await lighthouse(url, {port: chrome.port, output: 'json', logLevel: 'error',
                                          onlyCategories: ['performance', 'accessibility']});
    const {lhr} = result;
    if (lhr.runtimeError) throw new Error(`${url}: ${lhr.runtimeError.message}`);
    const value = (id) => {
      const audit = lhr.audits[id];
      if (!audit || typeof audit.numericValue !== 'number')
        throw new Error(`${url}: no figure for ${id}${audit && audit.errorMessage ? ': ' + audit.errorMessage : ''}`);
      return audit.numericValue;
    };
    const score = (id) => Math.round(lhr.categories[id].score * 100);
    return {
      report: result.report,
      fcp: value('first-contentful-paint'), lcp: value('largest-contentful-paint'),
      tti: value('interactive'), bytes: value('total-byte-weight'),
      performance: score('performance'), accessibility: score('accessibility'),
      failed: Object.values(lhr.audits)
          .filter((a) => lhr.categories.accessibility.auditRefs.some((r) => r.id === a.id) && a.score === 0)
          .map((a) => a.id),
    };
  } finally {
    await chrome.kill();
  }
}

async function main() {
  const build = path.resolve(process.argv[2] || 'build-web');
  const runs = Number(process.argv[3] || 5);
  if (!(runs >= 1)) throw new Error(`RUNS is a number of runs, not "${process.argv[3]}"`);
  process.env.CHROME_PATH = process.env.CHROME_PATH || '/usr/bin/chromium';
  const {default: lighthouse} = await import('lighthouse');
  const chromeLauncher = await import('chrome-launcher');
  const kinds = [
    {name: 'tallymere', folder: path.join(build, 'web')},
    {name: 'plain page', folder: path.join(build, 'bench', 'web', 'plain')},
  ];
  for (const kind of kinds)
    if (!fs.existsSync(path.join(kind.folder, 'index.html'))) throw new Error(`no page in ${kind.folder}`);
  const servers = await Promise.all(kinds.map((kind) => serve(kind.folder)));
  const reports = process.env.TALLYMERE_BENCH_REPORT;
  if (reports) fs.mkdirSync(reports, {recursive: true});
  const results = kinds.map(() => []);
  try {
    for (let run = 0; run < runs; ++run) {
      for (const k of run % 2 ? [1, 0] : [0, 1]) {
        const url = `http://127.0.0.1:${servers[k].address().port}/`;
        const result = await audit(lighthouse, chromeLauncher, url);
        if (reports) fs.writeFileSync(path.join(reports, `${k ? 'plain' : 'tallymere'}-${run + 1}.json`), result.report);
        results[k].push(result);
      }
      process.stderr.write(`\rrun ${run + 1}/${runs}`);
    }
    process.stderr.write('\n');
  } finally {
    for (const server of servers) server.close();
  }

  const [app, plain] = results.map((list) => {
    const m = (key) => median(list.map((r) => r[key]));
    const spread = (key) => [Math.min(...list.map((r) => r[key])), Math.max(...list.map((r) => r[key]))];
    return {fcp: m('fcp'), lcp: m('lcp'), tti: m('tti'), bytes: m('bytes'), performance: m('performance'),
            accessibility: m('accessibility'), failed: [...new Set(list.flatMap((r) => r.failed))],
            spread: {fcp: spread('fcp'), lcp: spread('lcp'), tti: spread('tti')}};
  });
  const {version} = require('lighthouse/package.json');
  console.log(`Lighthouse ${version}, mobile profile (slow 4G and a 4x slower processor, simulated); ` +
              `medians over ${runs} interleaved runs in ${process.env.CHROME_PATH} (headless)`);
  console.log('');
  const row = (cells) => console.log(cells[0].padEnd(34) + cells.slice(1).map((c) => c.padStart(14)).join(''));
  const s = (ms) => (ms / 1000).toFixed(2) + ' s';
  const ratio = (a, b) => (a / b).toFixed(2) + 'x';
  row(['', 'tallymere', 'plain page', 'ratio']);
  row(['first contentful paint', s(app.fcp), s(plain.fcp), ratio(app.fcp, plain.fcp)]);
  row(['largest contentful paint', s(app.lcp), s(plain.lcp), ratio(app.lcp, plain.lcp)]);
  row(['time to interactive', s(app.tti), s(plain.tti), ratio(app.tti, plain.tti)]);
  row(['bytes on the first visit', (app.bytes / 1000).toFixed(1) + ' kB', (plain.bytes / 1000).toFixed(1) + ' kB',
       ratio(app.bytes, plain.bytes)]);
  row(['performance score', String(app.performance), String(plain.performance), '']);
  row(['accessibility score', String(app.accessibility), String(plain.accessibility), '']);
  if (app.failed.length) console.log(`\nAccessibility audits the page fails: ${app.failed.join(', ')}`);
  console.log('\nThe spread (fewest and most seconds of the runs):');
  for (const [key, what] of [['fcp', 'first contentful paint'], ['lcp', 'largest contentful paint'],
                             ['tti', 'time to interactive']])
    console.log(('  ' + what).padEnd(34) + app.spread[key].map(s).join(' - ').padStart(18) +
                plain.spread[key].map(s).join(' - ').padStart(18));

  const missed = [];
  if (app.lcp > TARGET.lcpRatio * plain.lcp)
    missed.push(`largest contentful paint ${ratio(app.lcp, plain.lcp)} the plain page's (target at most ${TARGET.lcpRatio}x)`);
  if (app.tti > TARGET.ttiRatio * plain.tti)
    missed.push(`time to interactive ${ratio(app.tti, plain.tti)} the plain page's (target at most ${TARGET.ttiRatio}x)`);
  if (app.performance < TARGET.performance)
    missed.push(`performance score ${app.performance} (target at least ${TARGET.performance})`);
  if (app.accessibility < TARGET.accessibility)
    missed.push(`accessibility score ${app.accessibility} (target ${TARGET.accessibility})`);
  if (app.bytes > TARGET.bytes)
    missed.push(`${(app.bytes / 1000).toFixed(1)} kB on the first visit (target at most ${TARGET.bytes / 1000} kB)`);
  console.log('');
  for (const m of missed) console.log('MISSED: ' + m);
  if (!missed.length) console.log('All targets met.');
  process.exitCode = missed.length ? 1 : 0;
}

main().catch((error) => {
  console.error('bench/web: ' + error.message);
  process.exit(2);
});
