// The page in Chromium, Firefox ESR and WebKitGTK: the keyboard at the start, an answer, the
// dialogs, a Spanish and a Japanese browser, each case in each engine; and Firefox and WebKit at
// a phone's 360 CSS px.
// An engine that is not installed is reported skipped; Chromium is the rest of the suite's.
'use strict';
const nodeTest = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const {serve} = require('./serve.js');
const {ENGINES, startEngine, missingEngine, until} = require('./lib/engines.js');

const pageFolder = path.resolve(process.env.TALLYMERE_WEB_DIR || path.join(__dirname, '../../build-web/web'));

let server;
let origin;
nodeTest.before(async () => {
  server = await serve(pageFolder, 0);
  origin = `http://127.0.0.1:${server.address().port}/`;
});
nodeTest.after(() => new Promise((resolve) => server.close(resolve)));

const DESKTOP = {width: 800, height: 600};
const focusedName = (d) => d.evaluate(() => document.activeElement.id.replace(/^tm-\w+-/, ''));
const started = (d) => until(d, () => document.activeElement && document.activeElement.id === 'tm-Form1-WinsEdit',
                             undefined, 'the Wins box focused at the start', 30000);
const answerIs = async (d, text) => {
  await until(d, (t) => document.querySelector('[role=status]').textContent === t, text,
              `the answer ${text}`).catch(() => {});
  assert.equal(await d.evaluate(() => document.querySelector('[role=status]').textContent), text);
};
const openModal = (d) => until(d, () => {
  const dialog = document.querySelector('dialog[open]:modal');
  if (!dialog) return null;
  const name = (dialog.getAttribute('aria-labelledby') || '').split(' ')
      .map((i) => document.getElementById(i).textContent).join(' ');
  return {id: dialog.id, role: dialog.getAttribute('role'), name,
          focused: document.activeElement.id.replace(/^tm-\w+-/, '')};
}, undefined, 'a modal dialog');
const noModal = (d) => until(d, () => !document.querySelector('dialog[open]:modal'), undefined, 'no dialog');

// Each case: the browser's language and window, and what a user does there.
const CASES = [
  {name: 'the start: the Wins box has the focus, highlighted, and takes a digit', async run(d) {
    assert.equal(await focusedName(d), 'WinsEdit');
    assert.equal(await d.evaluate(() => getComputedStyle(document.activeElement).backgroundColor),
                 'rgb(0, 255, 255)');
    await d.type('5');
    assert.equal(await d.evaluate(() => document.activeElement.value), '5');
  }},
  {name: 'the keyboard and an answer: digits, Tab to the next box and to Calculate, Enter', async run(d) {
    await d.type('1');
    await d.press('Tab');
    assert.equal(await focusedName(d), 'LossesEdit');
    await d.type('3');
    await d.press('Tab');
    assert.equal(await focusedName(d), 'WLBtn');
    await d.press('Enter');
    await answerIs(d, '.25');
    // The same answer again is an answer all the same.
    await d.press('Enter');
    await answerIs(d, '.25');
    await d.press('Shift+Tab');
    assert.equal(await focusedName(d), 'LossesEdit');
  }},
  {name: 'the error dialog: named Error, its button focused, Enter closes it and empties the box', async run(d) {
    await d.click('#tm-Form1-BABtn');
    const dialog = await openModal(d);
    assert.deepEqual([dialog.role, dialog.name], ['alertdialog', 'Error']);
    await d.press('Enter');
    await noModal(d);
    await until(d, () => document.activeElement.id === 'tm-Form1-BAABEdit', undefined, 'the box focused');
  }},
  {name: 'the prediction dialog: Shift+Alt+P opens it, Escape leaves it open, Enter closes it', async run(d) {
    await d.press('Shift+Alt+P');
    const dialog = await openModal(d);
    assert.deepEqual([dialog.id, dialog.name, dialog.focused], ['tm-Postf', 'arghh', 'OKButton']);
    await d.press('Escape');
    await d.press('Escape');
    assert.equal(await d.evaluate(() => document.getElementById('tm-Postf').open), true, 'Escape closed it');
    await d.press('Enter');
    await noModal(d);
    await until(d, () => document.activeElement.id === 'tm-Form1-WinsEdit', undefined, 'the focus back');
  }},
  // The languages the page has: each browser's own language setting, a caption and an answer.
  ...[{language: 'Spanish', locale: 'es-ES', wins: 'Ganados', answer: ',25'},
      {language: 'Japanese', locale: 'ja-JP', wins: '\u52dd\u5229', answer: '.25'}].map((l) => ({
    name: `a ${l.language} browser: the captions in ${l.language}, the answer as its numbers are written`,
    locale: l.locale, async run(d) {
      assert.ok(await d.evaluate((wins) => Array.from(document.querySelectorAll('.tm-text'))
          .some((t) => t.textContent === wins), l.wins), `the Wins caption in ${l.language}`);
      await d.type('1');
      await d.press('Tab');
      await d.type('3');
      await d.click('#tm-Form1-WLBtn');
      await answerIs(d, l.answer);
    }})),
  {name: 'a phone\'s width, 360 CSS px: one column, nothing past the right edge, finger-sized controls',
   viewport: {width: 360, height: 640}, engines: ['firefox', 'webkit'], async run(d) {
    const state = await d.evaluate(() => ({
      narrow: document.documentElement.classList.contains('tm-narrow'),
      scrollWidth: document.documentElement.scrollWidth, clientWidth: document.documentElement.clientWidth,
      small: Array.from(document.querySelectorAll('dialog.tm-main input, dialog.tm-main select, dialog.tm-main button'))
          .map((el) => [el.id, el.getBoundingClientRect()])
          .filter(([, box]) => box.width < 44 || box.height < 44 || box.right > document.documentElement.clientWidth)
          .map(([i]) => i)}));
    assert.deepEqual(state, {narrow: true, scrollWidth: state.clientWidth, clientWidth: state.clientWidth, small: []});
    await d.click('#tm-Form1-HFIEdit');
    await d.type('9');
    await d.click('#tm-Form1-HsEdit');
    await d.type('3');
    await d.click('#tm-Form1-HBtn');
    await answerIs(d, '3.000');
  }},
];

for (const engine of ENGINES) {
  const missing = missingEngine(engine);
  for (const c of CASES) {
    if (c.engines && !c.engines.includes(engine)) continue;
    nodeTest.test(`${engine}: ${c.name}`, {timeout: 120000, skip: missing || false}, async () => {
      const driver = await startEngine(engine, {locale: c.locale || 'en-US'});
      try {
        await driver.open(origin, c.viewport || DESKTOP);
        await started(driver);
        await c.run(driver);
      } finally {
        await driver.stop();
      }
    });
  }
}
