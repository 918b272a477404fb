// The page on a phone and at a large zoom, in headless Chromium: the window in one column that
// scrolls down and never sideways, taps (a tap enters a box as a click does) and the number pad,
// the answer and Close in sight, above the on-screen keyboard too, the layout following the phone
// as it turns; and the page where it cannot start (no WebAssembly,
// no JavaScript). Run by CTest through run.js with e2e.test.js.
'use strict';
const nodeTest = require('node:test');
const {before, after, afterEach} = nodeTest;
const test = (name, body) => nodeTest.test(name, {timeout: 120000}, body);
const assert = require('node:assert/strict');
const path = require('path');
const {PageSession} = require('./lib/session.js');

const pageFolder = path.resolve(process.env.TALLYMERE_WEB_DIR || path.join(__dirname, '../../build-web/web'));

let session;
let page;
before(async () => { session = await PageSession.start(pageFolder); });
after(async () => { await session.stop(); });
afterEach(async () => {
  assert.deepEqual(session.foreignRequests(), []);
  assert.deepEqual(session.errors, []);
  await session.close();
});

const PHONES = [
  {name: '360 x 640', viewport: {width: 360, height: 640}},
  {name: '390 x 844', viewport: {width: 390, height: 844}},
];
const phone = (viewport) => ({viewport, device: {isMobile: true, hasTouch: true, deviceScaleFactor: 3}});
const id = (name) => `#tm-Form1-${name}`;
const focusedName = () => page.evaluate(() => document.activeElement.id.replace(/^tm-\w+-/, ''));

// The page's scrolling and every control of the window as the page shows it.
const pageState = () => page.evaluate(() => {
  const root = document.documentElement;
  const controls = Array.from(document.querySelectorAll('dialog.tm-main input, dialog.tm-main select, dialog.tm-main button'))
      .map((el) => {
        const box = el.getBoundingClientRect();
        return {id: el.id, tag: el.tagName, inputMode: el.inputMode, width: box.width, height: box.height,
                left: box.left + scrollX, right: box.right + scrollX, top: box.top + scrollY, bottom: box.bottom + scrollY};
      });
  return {scrollWidth: root.scrollWidth, clientWidth: root.clientWidth, scrollHeight: root.scrollHeight,
          clientHeight: root.clientHeight, controls,
          touchAction: getComputedStyle(root).touchAction};
});
// Whether the element is wholly inside the visible part of the page.
const inSight = (selector) => page.locator(selector).evaluate((el) => {
  const box = el.getBoundingClientRect();
  return box.top >= 0 && box.left >= 0 && box.bottom <= innerHeight + 0.5 && box.right <= innerWidth + 0.5;
});
const answerIs = async (text) => {
  await page.waitForFunction((t) => document.querySelector('[role=status]').textContent === t, text,
                             {timeout: 2000}).catch(() => {});
  assert.equal(await page.locator('[role=status]').textContent(), text);
};
// The status panel is painted: the answer is on screen once its pixels change from the empty
// panel's where the answer stands.
const panelPixels = async () => (await page.locator(id('Panel1')).screenshot()).toString('base64');

for (const {name, viewport} of PHONES) {
  test(`a phone, ${name}: one column, finger-sized controls, no sideways scrolling`, async () => {
    await open(phone(viewport));
    const state = await pageState();
    assert.equal(state.scrollWidth, state.clientWidth, 'nothing past the right edge');
    assert.ok(state.scrollHeight > state.clientHeight, 'the page scrolls down');
    assert.equal(state.touchAction, 'manipulation');
    assert.equal(state.controls.length, 29);
    for (const c of state.controls) {
      assert.ok(c.width >= 44 && c.height >= 44, `${c.id} is ${c.width} x ${c.height}`);
      assert.ok(c.left >= 0 && c.right <= viewport.width, `${c.id} from ${c.left} to ${c.right}`);
      if (c.tag === 'INPUT') assert.equal(c.inputMode, 'numeric', c.id);
    }
    // One column: the pitchers' boxes below the players'.
    const at = (n) => state.controls.find((c) => c.id === `tm-Form1-${n}`);
    assert.ok(at('ERAFIEdit').top > at('SPBtn').bottom);
    assert.ok(at('WLBtn').top > at('WinsEdit').top - 1 && at('BAABEdit').top > at('WLBtn').bottom);
    assert.ok(await inSight(id('BitBtn1')), 'Close in sight');
    assert.equal(await focusedName(), 'WinsEdit');
  });

  test(`a phone, ${name}: taps and typing, the answer in sight wherever the page is scrolled`, async () => {
    await open(phone(viewport));
    const empty = await panelPixels();
    // A pitcher's calculator, far down the page.
    await page.locator(id('HFIEdit')).tap();
    assert.equal(await focusedName(), 'HFIEdit');
    assert.equal(await page.locator(id('HFIEdit')).evaluate((el) => getComputedStyle(el).backgroundColor),
                 'rgb(0, 255, 255)', 'a tapped box is highlighted');
    await page.keyboard.type('9');
    await page.locator(id('HTcb')).selectOption({index: 1});
    await page.locator(id('HsEdit')).tap();
    await page.keyboard.type('3');
    await page.locator(id('HBtn')).tap();
    await answerIs('2.89285');
    assert.ok(await inSight(id('Panel1')), 'the answer in sight');
    assert.ok(await inSight(id('HBtn')), 'the page stays where it was');
    assert.notEqual(await panelPixels(), empty, 'the answer is painted');
    // Back at the top, the answer is still in sight.
    await page.evaluate(() => scrollTo(0, 0));
    await page.locator(id('WinsEdit')).tap();
    await page.keyboard.type('3');
    await page.locator(id('LossesEdit')).tap();
    await page.keyboard.type('1');
    await page.locator(id('WLBtn')).tap();
    await answerIs('.75');
    assert.ok(await inSight(id('Panel1')));
    assert.equal((await pageState()).scrollWidth, viewport.width);
  });
}

test('a phone: a tap enters a box as a click does, the caret placed and nothing selected; Tab selects the whole text', async () => {
  await open(phone({width: 360, height: 640}));
  await page.locator(id('WinsEdit')).tap();
  await page.keyboard.type('123');
  await page.locator(id('LossesEdit')).tap();
  await page.keyboard.type('45');
  const entered = () => page.evaluate(() => {
    const box = document.activeElement;
    return {box: box.id.replace(/^tm-\w+-/, ''), selected: box.value.slice(box.selectionStart, box.selectionEnd),
            highlight: getComputedStyle(box).backgroundColor};
  });
  const cases = [
    {how: 'a tap on Wins', enter: () => page.locator(id('WinsEdit')).tap(), box: 'WinsEdit', selected: ''},
    {how: 'Tab to Losses', enter: () => page.keyboard.press('Tab'), box: 'LossesEdit', selected: '45'},
    {how: 'Shift+Tab to Wins', enter: () => page.keyboard.press('Shift+Tab'), box: 'WinsEdit', selected: '123'},
    {how: 'a tap on Losses', enter: () => page.locator(id('LossesEdit')).tap(), box: 'LossesEdit', selected: ''},
  ];
  for (const c of cases) {
    await c.enter();
    assert.deepEqual(await entered(), {box: c.box, selected: c.selected, highlight: 'rgb(0, 255, 255)'}, c.how);
  }
  // What is typed after a tap goes in at the caret, and the box keeps the rest.
  await page.keyboard.type('6');
  assert.equal((await page.locator(id('LossesEdit')).inputValue()).length, 3);
});

// An on-screen keyboard leaves the page its layout and shortens what is visible of it, the
// visual viewport (as Chrome for Android does by default); headless Chromium has no keyboard,
// and a page scale of 2 shortens the visual viewport to half the screen in the same way.
test('a phone: the answer panel and Close stay along the bottom of what is visible, as above the on-screen keyboard', async () => {
  await open(phone({width: 360, height: 640}));
  await page.locator(id('WinsEdit')).tap();
  const cdp = await page.context().newCDPSession(page);
  // Where the panel and Close stand against the visible part, in the page's layout pixels.
  const placed = () => page.evaluate(() => {
    const view = visualViewport;
    const panel = document.querySelector('#tm-Form1-Panel1').getBoundingClientRect();
    const close = document.querySelector('#tm-Form1-BitBtn1').getBoundingClientRect();
    return {visibleTop: view.offsetTop, visibleBottom: view.offsetTop + view.height,
            panelBottom: panel.bottom, closeTop: close.top, closeBottom: close.bottom};
  });
  for (const scale of [2, 1]) {
    await cdp.send('Emulation.setPageScaleFactor', {pageScaleFactor: scale});
    await page.waitForFunction((s) => visualViewport.scale === s && Math.abs(
        document.querySelector('#tm-Form1-Panel1').getBoundingClientRect().bottom -
        (visualViewport.offsetTop + visualViewport.height)) < 1, scale, {timeout: 2000}).catch(() => {});
    const at = await placed();
    assert.ok(Math.abs(at.panelBottom - at.visibleBottom) < 1, `scale ${scale}: ${JSON.stringify(at)}`);
    assert.ok(at.closeTop >= at.visibleTop && at.closeBottom <= at.visibleBottom, `scale ${scale}: ${JSON.stringify(at)}`);
  }
  assert.equal((await placed()).visibleBottom, 640);
});

test('a phone: the Tab key scrolls the page to the box it reaches, clear of the answer panel', async () => {
  await open(phone({width: 360, height: 640}));
  for (let i = 0; i < 12; ++i) await page.keyboard.press('Tab');
  assert.equal(await focusedName(), 'ERAFIEdit');
  assert.ok(await inSight(id('ERAFIEdit')));
  const [box, panel] = await Promise.all([id('ERAFIEdit'), id('Panel1')].map((s) =>
      page.locator(s).evaluate((el) => el.getBoundingClientRect().toJSON())));
  assert.ok(box.bottom <= panel.top, `the box ends at ${box.bottom}, the panel starts at ${panel.top}`);
});

test('a phone turning: the layout follows, with what was typed and the focus kept', async () => {
  await open(phone({width: 360, height: 640}));
  await page.locator(id('WinsEdit')).tap();
  await page.keyboard.type('12');
  const width = () => page.locator('dialog.tm-main .tm-client').evaluate((el) => el.offsetWidth);
  assert.equal(await width(), 312);
  await page.setViewportSize({width: 640, height: 360});
  await page.waitForFunction(() => !document.documentElement.classList.contains('tm-narrow'));
  assert.equal(await width(), 570, 'the desktop layout on the wide screen');
  assert.equal(await page.locator(id('WinsEdit')).inputValue(), '12');
  assert.equal(await focusedName(), 'WinsEdit');
  // 640 x 360 is shorter than the window: the page scrolls to all of it.
  const form = await page.locator('dialog.tm-main').evaluate((el) => el.getBoundingClientRect().toJSON());
  assert.ok(form.top >= 0, `the window's top at ${form.top}`);
  assert.ok(await page.evaluate(() => document.documentElement.scrollHeight) >= form.bottom + 0 - 0.5);
  await page.setViewportSize({width: 360, height: 640});
  await page.waitForFunction(() => document.documentElement.classList.contains('tm-narrow'));
  assert.equal(await width(), 312);
  await page.locator(id('LossesEdit')).tap();
  await page.keyboard.type('4');
  await page.locator(id('WLBtn')).tap();
  await answerIs('.75');
});

// A desktop of 1280 x 720 at 400 % and 200 %.
for (const {zoom, viewport} of [{zoom: '400 %', viewport: {width: 320, height: 180}},
                                {zoom: '200 %', viewport: {width: 640, height: 360}}]) {
  test(`zoom ${zoom}: no sideways scrolling where the page is narrow, nothing cut off, every control reachable`, async () => {
    await open({viewport});
    const state = await pageState();
    if (viewport.width < 600) assert.equal(state.scrollWidth, state.clientWidth, 'nothing past the right edge');
    const form = await page.locator('dialog.tm-main').evaluate((el) => {
      const box = el.getBoundingClientRect();
      return {top: box.top + scrollY, left: box.left + scrollX, bottom: box.bottom + scrollY, right: box.right + scrollX};
    });
    assert.ok(form.top >= 0 && form.left >= 0, `the window starts at ${form.left}, ${form.top}`);
    assert.ok(state.scrollHeight >= form.bottom - 0.5, `the page ends at ${state.scrollHeight}, the window at ${form.bottom}`);
    assert.ok(state.scrollWidth >= form.right - 0.5);
    for (const c of state.controls) {
      await page.locator(`#${c.id}`).scrollIntoViewIfNeeded();
      assert.ok(await page.locator(`#${c.id}`).evaluate((el) => {
        const box = el.getBoundingClientRect();
        const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
        return hit === el || el.contains(hit);
      }), `${c.id} can be reached`);
    }
  });
}

test('the prediction dialog on a phone: it fits, and Escape leaves it open', async () => {
  await open(phone({width: 360, height: 640}));
  await page.keyboard.press('Shift+Alt+P');
  const dialog = page.locator('dialog#tm-Postf[open]');
  await dialog.waitFor({timeout: 2000});
  assert.ok(await inSight('dialog#tm-Postf'));
  const ok = await page.locator('#tm-Postf-OKButton').boundingBox();
  assert.ok(ok.width >= 44 && ok.height >= 44, `OK is ${ok.width} x ${ok.height}`);
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  // Enter is handled after the Escapes: the dialog is open until it.
  assert.ok(await page.locator('dialog#tm-Postf').evaluate((d) => d.open), 'Escape closed the dialog');
  await page.locator('#tm-Postf-OKButton').tap();
  await dialog.waitFor({state: 'hidden', timeout: 2000});
});

test('a message dialog on a phone fits the screen, its buttons big enough for a finger', async () => {
  await open(phone({width: 360, height: 640}));
  await page.locator(id('BABtn')).tap();
  const dialog = page.locator('dialog[open][role=alertdialog]');
  await dialog.waitFor({timeout: 2000});
  assert.ok(await inSight('dialog[open][role=alertdialog]'));
  assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 360);
  const buttons = await dialog.locator('button').evaluateAll((all) => all.map((b) => {
    const box = b.getBoundingClientRect();
    return [b.getAttribute('aria-label'), box.width >= 44 && box.height >= 44];
  }));
  assert.deepEqual(buttons, [['OK', true], ['Help', true]]);
  await page.keyboard.press('Enter');
});

// WCAG 2.2 A and AA as axe-core checks them: the window at the start, with an answer, and with
// the error dialog open, on the desktop and on a phone.
const AXE_TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa'];
for (const {name, options} of [{name: 'the desktop, 800 x 600', options: {}},
                               {name: 'a phone, 360 x 640', options: phone({width: 360, height: 640})}]) {
  test(`axe-core, WCAG 2.2 A and AA, ${name}: no violation`, async () => {
    await open(options);
    const axe = require('fs').readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
    const violations = async (state) => {
      // Evaluated as the test's own script, which the page's policy does not govern.
      await page.evaluate(axe);
      const result = await page.evaluate((tags) => axe.run(document, {runOnly: {type: 'tag', values: tags}}), AXE_TAGS);
      return result.violations.map((v) => `${state}: ${v.id} at ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    };
    const found = await violations('start');
    await page.locator(id('WinsEdit')).fill('2');
    await page.locator(id('LossesEdit')).fill('2');
    await page.locator(id('WLBtn')).click();
    await answerIs('.5');
    found.push(...await violations('answer'));
    await page.locator(id('BABtn')).click();
    await page.locator('dialog[open][role=alertdialog]').waitFor({timeout: 2000});
    found.push(...await violations('error'));
    assert.deepEqual(found, []);
  });
}

test('without WebAssembly the page says the browser cannot run the calculator', async () => {
  await open({started: false, beforeLoad: () => { delete window.WebAssembly; }});
  const notice = page.locator('#unsupported');
  await notice.waitFor({timeout: 5000});
  assert.match(await notice.textContent(), /cannot run Tallymere/);
  assert.ok(await inSight('#unsupported'));
  // The program's runtime says in the console why it stops, which is no fault of the page's.
  const stopped = (e) => /WebAssembly is not defined|no native wasm support/.test(e);
  while (!session.errors.some(stopped)) await new Promise((resolve) => setTimeout(resolve, 20));
  session.errors = session.errors.filter((e) => !stopped(e));
});

test('with JavaScript off the page says so in its first screen', async () => {
  await open({started: false, device: {javaScriptEnabled: false}});
  assert.match(await page.locator('body').innerText(), /needs JavaScript and WebAssembly/);
  const box = await page.locator('noscript .tm-notice').boundingBox();
  assert.ok(box && box.y + box.height <= 600, `the text at ${box && box.y}`);
});

async function open(options) { page = await session.open(options); return page; }
