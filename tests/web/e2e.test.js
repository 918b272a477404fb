// The page as a user meets it, in headless Chromium: the same sessions as the desktop
// end-to-end tests, typed and clicked, read back from the page, its pixels and its
// accessibility tree. Run by CTest through run.js, which gives the page folder in
// TALLYMERE_WEB_DIR and skips the file where Chromium or playwright-core is missing.
'use strict';
const nodeTest = require('node:test');
const {before, after, afterEach} = nodeTest;
// A test that hangs fails alone after two minutes, and the others still run.
const test = (name, body) => nodeTest.test(name, {timeout: 120000}, body);
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {PageSession} = require('./lib/session.js');

const pageFolder = path.resolve(process.env.TALLYMERE_WEB_DIR || path.join(__dirname, '../../build-web/web'));

let session;
let page;
before(async () => { session = await PageSession.start(pageFolder); });
after(async () => { await session.stop(); });
afterEach(async () => {
  // Whatever a test did, the page asked nothing of another origin and reported no error.
  assert.deepEqual(session.foreignRequests(), []);
  assert.deepEqual(session.errors, []);
  await session.close();
});
const open = async (options) => { page = await session.open(options); return page; };

const id = (name) => `#tm-Form1-${name}`;
const focusedName = () => page.evaluate(() => document.activeElement.id.replace(/^tm-\w+-/, ''));
const statusText = () => page.locator(`${id('Panel1')} [role=status]`).textContent();
// The answer shows once the page has painted it.
const answerIs = async (text) => {
  await page.waitForFunction((t) => document.querySelector('[role=status]').textContent === t, text,
                             {timeout: 2000}).catch(() => {});
  assert.equal(await statusText(), text);
};

// The open message dialog as a user reads it: its caption, text and buttons.
async function openDialog() {
  const dialog = page.locator('dialog[open][role=alertdialog]');
  await dialog.waitFor({timeout: 2000});
  return dialog.evaluate((d) => ({
    caption: d.querySelector('.tm-title').textContent,
    texts: Array.from(d.querySelectorAll('div.tm-control .tm-text')).map((t) => t.textContent)
        .filter((t) => t !== ''),
    buttons: Array.from(d.querySelectorAll('button')).map((b) => b.getAttribute('aria-label')),
    focused: document.activeElement.getAttribute('aria-label'),
  }));
}
const noDialog = () => page.waitForFunction(() => !document.querySelector('dialog[open][role=alertdialog]'),
                                            null, {timeout: 2000});

// Each calculator: its boxes in tab order, its button, those its button clears, its texts.
const CALCULATORS = {
  WL: {boxes: ['WinsEdit', 'LossesEdit'], button: 'WLBtn', cleared: ['BA', 'OBA', 'SP', 'ERA', 'SO', 'BB', 'H'],
       error: 'Please enter values for Wins\r\nand Losses before calculating.',
       warning: 'Mathematical Balk! Enter a positive number\r\nin at least 1 of the boxes. Please try again.'},
  BA: {boxes: ['BAABEdit', 'BAHitsEdit'], button: 'BABtn', cleared: ['WL', 'OBA', 'SP', 'ERA', 'SO', 'BB', 'H'],
       error: 'Please enter values for At-bats\r\nand Hits before calculating.',
       warning: '   The number of at-bats must be at least\r\nequal to the number of hits. Please try again.'},
  OBA: {boxes: ['PAEdit', 'RBEdit'], button: 'OBABtn', cleared: ['WL', 'BA', 'SP', 'ERA', 'SO', 'BB', 'H'],
        error: 'Please enter values for Appearances\r\nand Times Reached before calculating.',
        warning: 'Plate appearances must be at least equal to\r\nthe number of times reached. Please try again.'},
  SP: {boxes: ['SPABEdit', 'TBEdit'], button: 'SPBtn', cleared: ['WL', 'BA', 'OBA', 'ERA', 'SO', 'BB', 'H'],
       error: 'Please enter values for At-bats and\r\nTotal Bases before calculating.'},
  ERA: {boxes: ['ERAFIEdit', 'ERATcb', 'ERsEdit'], button: 'ERABtn', cleared: ['WL', 'BA', 'OBA', 'SP', 'SO', 'BB', 'H'],
        error: 'Mathematical Balk! Enter values for both\r\nInnings and Earned Runs. Please try again.'},
  SO: {boxes: ['SOFIEdit', 'SOTcb', 'SOsEdit'], button: 'SOBtn', cleared: ['WL', 'BA', 'OBA', 'SP', 'ERA', 'BB', 'H'],
       error: 'Mathematical Balk! Enter values for both\r\nInnings and Strikeouts. Please try again.'},
  BB: {boxes: ['BBFIEdit', 'BBTcb', 'BBsEdit'], button: 'BBBtn', cleared: ['WL', 'BA', 'OBA', 'SP', 'ERA', 'SO', 'H'],
       error: 'Mathematical Balk! Enter values for both\r\nInnings and Walks. Please try again.'},
  H: {boxes: ['HFIEdit', 'HTcb', 'HsEdit'], button: 'HBtn', cleared: ['BA', 'OBA', 'SP', 'ERA', 'SO', 'BB'],
      error: 'Mathematical Balk! Enter values for both\r\nInnings and Hits allowed. Please try again.'},
};

// Types the inputs as a user does: clicks each box and types, picks the thirds from the list.
async function enter(kind, inputs) {
  const {boxes} = CALCULATORS[kind];
  for (let i = 0; i < boxes.length; ++i) {
    const box = page.locator(id(boxes[i]));
    if (boxes[i].endsWith('Tcb')) {
      await box.selectOption({index: Number(inputs[i])});
    } else {
      await box.click();
      await page.keyboard.press('Control+A');
      if (inputs[i] === '') await page.keyboard.press('Delete');
      else await page.keyboard.type(inputs[i]);
    }
  }
}
const valuesOf = (kind) => page.evaluate((names) => names.map((n) => {
  const el = document.getElementById(`tm-Form1-${n}`);
  return el.tagName === 'SELECT' ? el.options[el.selectedIndex].text : el.value;
}), CALCULATORS[kind].boxes);
const filled = (kind) => (CALCULATORS[kind].boxes.length === 3 ? ['7', '2', '7'] : ['7', '7']);
const emptied = (kind) => (CALCULATORS[kind].boxes.length === 3 ? ['', '0', ''] : ['', '']);

test('the page: title, the form centred at its size, the first box focused and highlighted', async () => {
  await open();
  assert.equal(await page.title(), 'Tallymere');
  const box = await page.locator('dialog.tm-form[open] .tm-client').boundingBox();
  assert.deepEqual([box.width, box.height], [570, 441]);
  const form = await page.locator('dialog.tm-form[open]').boundingBox();
  assert.ok(Math.abs(form.x - (800 - form.width) / 2) <= 1, `left ${form.x}`);
  assert.ok(Math.abs(form.y - (600 - form.height) / 2) <= 1, `top ${form.y}`);
  assert.equal(await page.locator('dialog.tm-form[open] .tm-title').textContent(), 'Tallymere');
  assert.equal(await focusedName(), 'WinsEdit');
});

test('colours, read from the pixels of a screenshot', async () => {
  await open();
  const client = await page.locator('dialog.tm-form[open] .tm-client').boundingBox();
  const shot = await page.screenshot();
  const {PNG} = require('./lib/png.js');
  const image = PNG.read(shot);
  const at = (x, y) => image.rgb(Math.round(client.x + x), Math.round(client.y + y));
  const hex = (v) => v.toString(16).padStart(6, '0');
  // Points of the layout: the form's green between the calculators, the highlighted first box,
  // an empty box, the status panel, a button's face.
  const points = [
    ['form', 250, 250, 0x008000], ['WinsEdit, focused', 40, 145, 0x00FFFF],
    ['LossesEdit', 100, 145, 0xFFFFFF], ['status panel', 60, 415, 0xF0F0F0],
    ['Calculate face', 152, 132, 0xF0F0F0],
  ];
  for (const [what, x, y, rgb] of points) assert.equal(hex(at(x, y)), hex(rgb), what);
  // The buttons' captions are maroon, the Close caption navy: whole pixels of each colour.
  const has = (x0, y0, w, h, rgb) => {
    for (let y = y0; y < y0 + h; ++y)
      for (let x = x0; x < x0 + w; ++x) if (at(x, y) === rgb) return true;
    return false;
  };
  assert.ok(has(150, 130, 80, 25, 0x800000), 'maroon Calculate');
  assert.ok(has(505, 400, 50, 25, 0x000080), 'navy Close');
});

test('until the program has started, a static picture of the window for the screen, out of reach of keys and screen readers', async () => {
  const cases = [[{width: 800, height: 600}, 'tm-first-wide', [570, 441]],
                 [{width: 390, height: 844}, 'tm-first-narrow', [312, 1322]]];
  for (const [viewport, shown, size] of cases) {
    const context = await session.browser.newContext({viewport});
    try {
      const early = await context.newPage();
      await early.route(/tallymere\.(js|wasm)$/, (route) => route.abort());
      await early.goto(session.origin + '/');
      const frame = early.locator('.tm-first:visible');
      assert.equal(await frame.count(), 1, shown);
      assert.equal(await frame.getAttribute('class'), `tm-first ${shown}`);
      const client = await frame.locator(':scope > div + div').boundingBox();
      assert.deepEqual([client.width, client.height], size, shown);
      const text = await frame.textContent();
      for (const words of ['Tallymere', 'Winning Percentage', 'Calculate', 'Close'])
        assert.ok(text.includes(words), `${shown}: ${words}`);
      await early.keyboard.press('Tab');
      assert.equal(await early.evaluate(() => document.activeElement.closest('.tm-first')), null);
      const cdp = await context.newCDPSession(early);
      const named = (await cdp.send('Accessibility.getFullAXTree')).nodes
          .filter((n) => !n.ignored && n.name && /Calculate|Winning/.test(n.name.value));
      assert.deepEqual(named, [], shown);
    } finally {
      await context.close();
    }
  }
  // Once the program shows its window, the picture is gone from sight.
  await open();
  assert.equal(await page.locator('.tm-first:visible').count(), 0);
});

test('the look at each size and in each state, as kept in tests/web/looks', async () => {
  const {LOOKS, shoot, difference} = require('./lib/looks.js');
  for (const look of LOOKS) {
    await open({viewport: look.viewport});
    const kept = fs.readFileSync(path.join(__dirname, 'looks', look.name + '.png'));
    const diff = difference(await shoot(page, look), kept);
    // Anti-aliasing may move a few pixels; a moved word or a missing glyph moves hundreds.
    assert.ok(diff.share <= 0.0005, `${look.name}: ${JSON.stringify(diff)}`);
    await session.close();
  }
});

test('the eight statistics: answers as the desktop shows them, and what each clears', async () => {
  await open();
  const cases = [
    ['WL', ['1', '2'], '.333333'], ['BA', ['4', '1'], '.25'], ['OBA', ['4', '1'], '.25'],
    ['SP', ['3', '1'], '0.33333'], ['ERA', ['7', '0', '3'], '3.85714'], ['ERA', ['2', '2', '1'], '3.375'],
    ['SO', ['6', '1', '7'], '9.94736'], ['BB', ['9', '0', '4'], '4.000'], ['H', ['1', '0', '2'], '18.000'],
    ['ERA', ['304', '2', '38'], '1.12253'],
  ];
  for (const [kind, inputs, answer] of cases) {
    for (const other of Object.keys(CALCULATORS)) if (other !== kind) await enter(other, filled(other));
    await enter(kind, inputs);
    await page.locator(id(CALCULATORS[kind].button)).click();
    await answerIs(answer);
    assert.deepEqual(await valuesOf(kind), inputs, `${kind} keeps its inputs`);
    for (const other of Object.keys(CALCULATORS)) {
      if (other === kind) continue;
      const expected = CALCULATORS[kind].cleared.includes(other) ? emptied(other) : filled(other);
      assert.deepEqual(await valuesOf(other), expected, `${kind} and ${other}`);
    }
  }
});

test('Enter and Alt+letter press the buttons from the keyboard', async () => {
  await open();
  await page.keyboard.type('2');
  await page.keyboard.press('Tab');
  await page.keyboard.type('1');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');  // on the focused button
  await answerIs('.666666');
  assert.equal(await focusedName(), 'WLBtn');
  await page.keyboard.press('Alt+C');
  const dialog = await openDialog();
  assert.equal(dialog.caption, 'Confirm');
  await page.keyboard.press('Alt+N');
  await noDialog();
  assert.equal(await focusedName(), 'WLBtn', 'the focus comes back where it was');
});

test('Ctrl+C copies the answer without its padding; in a box with selected text, that text', async () => {
  await open();
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
  await page.evaluate(() => navigator.clipboard.writeText('before'));
  await page.keyboard.press('Control+C');
  assert.equal(await clipboard(), 'before', 'an empty panel copies nothing');
  await page.keyboard.type('1');
  await page.keyboard.press('Tab');
  await page.keyboard.type('2');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Space');
  await answerIs('.333333');
  await page.keyboard.press('Control+C');
  assert.equal(await clipboard(), '.333333');
  await page.evaluate(() => navigator.clipboard.writeText('before'));
  await page.keyboard.press('Control+Insert');
  assert.equal(await clipboard(), '.333333');
  await page.keyboard.press('Shift+Tab');  // into the losses box, its text selected on entry
  assert.equal(await focusedName(), 'LossesEdit');
  await page.keyboard.press('Control+C');
  assert.equal(await clipboard(), '2', 'a box with selected text copies its selection');
});

test('every error: its text, OK and Help, Help opening topic 20, the box emptied and focused', async () => {
  await open();
  const errors = [['WL', ['', '']], ['WL', ['abc', '0']], ['BA', ['', '']], ['OBA', ['1', '99999999999']],
                  ['SP', ['0', '3']], ['ERA', ['abc', '2', '3']], ['SO', ['', '1', '']],
                  ['BB', ['0', '0', '4']], ['H', ['', '2', '']]];
  for (const [kind, inputs] of errors) {
    await enter(kind, inputs);
    await page.locator(id(CALCULATORS[kind].button)).click();
    const dialog = await openDialog();
    assert.deepEqual(dialog, {caption: 'Error', texts: [CALCULATORS[kind].error], buttons: ['OK', 'Help'],
                              focused: 'OK'}, kind);
    assert.deepEqual(await valuesOf(kind), emptied(kind));
    await page.locator('dialog[open][role=alertdialog] button[aria-label=Help]').click();
    const help = page.locator('dialog.tm-help[open]');
    await help.waitFor({timeout: 2000});
    assert.equal(await help.locator('.tm-help-caption').textContent(), 'Tallymere Help: How to use Tallymere');
    // The help stands above the dialog with the focus; Escape closes it, then OK the dialog.
    await page.keyboard.press('Escape');
    await help.waitFor({state: 'hidden', timeout: 2000});
    await page.locator('dialog[open][role=alertdialog] button[aria-label=OK]').click();
    await noDialog();
    await page.waitForFunction((n) => document.activeElement.id === `tm-Form1-${n}`,
                               CALCULATORS[kind].boxes[0], {timeout: 2000});
  }
});

test('every warning: its text, the boxes kept, F1 and Escape in the dialog', async () => {
  await open();
  const warnings = [['WL', ['0', '0']], ['BA', ['3', '4']], ['OBA', ['1', '2']]];
  for (const [kind, inputs] of warnings) {
    await enter(kind, inputs);
    await page.locator(id(CALCULATORS[kind].button)).click();
    const dialog = await openDialog();
    assert.deepEqual(dialog, {caption: 'Warning', texts: [CALCULATORS[kind].warning],
                              buttons: ['OK', 'Help'], focused: 'OK'}, kind);
    await page.keyboard.press('F1');
    const help = page.locator('dialog.tm-help[open]');
    await help.waitFor({timeout: 2000});
    await page.keyboard.press('Escape');  // closes the help, which has the focus
    await help.waitFor({state: 'hidden', timeout: 2000});
    await page.keyboard.press('Escape');  // the dialog's Cancel
    await noDialog();
    assert.deepEqual(await valuesOf(kind), inputs, 'the boxes keep what broke the rule');
    await page.waitForFunction((n) => document.activeElement.id === `tm-Form1-${n}`,
                               CALCULATORS[kind].boxes[0], {timeout: 2000});
    const selected = await page.evaluate(() => [document.activeElement.selectionStart,
                                                document.activeElement.selectionEnd]);
    assert.deepEqual(selected, [0, inputs[0].length], 'its text selected');
  }
});

for (const [locale, answer] of [['de-DE', ',333333'], ['fr-FR', ',333333'], ['en-GB', '.333333']]) {
  test(`the decimal separator of a ${locale} browser`, async () => {
    await open({locale});
    await enter('WL', ['1', '2']);
    await page.locator(id('WLBtn')).click();
    await answerIs(answer);
  });
}

test('a language changed while the page is open: the next answer has its separator', async () => {
  await open();
  await enter('WL', ['1', '2']);
  await page.locator(id('WLBtn')).click();
  await answerIs('.333333');
  // The browser's language becomes German, as the user's settings change it, and the browser
  // tells the page.
  const cdp = await page.context().newCDPSession(page);
  const userAgent = await page.evaluate(() => navigator.userAgent);
  await cdp.send('Emulation.setUserAgentOverride', {userAgent, acceptLanguage: 'de-DE'});
  assert.equal(await page.evaluate(() => navigator.language), 'de-DE');
  await page.evaluate(() => window.dispatchEvent(new Event('languagechange')));
  await enter('WL', ['1', '2']);
  await page.locator(id('WLBtn')).click();
  await answerIs(',333333');
});

test('F1 shows the help topic in the page, laid out as the desktop viewer does; Escape closes it', async () => {
  await open();
  await page.locator(id('BAABEdit')).click();
  await page.keyboard.press('F1');
  const help = page.locator('dialog.tm-help[open]');
  await help.waitFor({timeout: 2000});
  assert.equal(await help.locator('.tm-help-caption').textContent(), 'Tallymere Help: How to use Tallymere');
  // The page: the topic's title first, then its paragraphs, its headings and its bullets in the
  // file's order, each heading and item whole.
  const file = fs.readFileSync(path.join(pageFolder, 'BBHELP.HLP'), 'utf8').split('\n');
  const headings = file.filter((line) => line.startsWith('.heading ')).map((line) => line.slice(9));
  const items = file.filter((line) => line.startsWith('- '));
  const shown = await help.locator('.tm-help-body').evaluate((body) => ({
    first: body.firstElementChild.tagName + ' ' + body.firstElementChild.textContent,
    headings: Array.from(body.querySelectorAll('h2'), (h) => h.textContent),
    items: Array.from(body.querySelectorAll('ul > li'), (li) => li.textContent),
    bullet: body.querySelector('li') && getComputedStyle(body.querySelector('li')).listStyleType,
    sizes: ['h1', 'h2', 'p'].map((tag) => parseFloat(getComputedStyle(body.querySelector(tag)).fontSize)),
    weights: ['h1', 'h2', 'p'].map((tag) => getComputedStyle(body.querySelector(tag)).fontWeight),
    text: body.textContent,
  }));
  assert.equal(shown.first, 'H1 How to use Tallymere');
  assert.deepEqual(shown.headings, headings);
  assert.equal(shown.items.length, items.length);
  assert.ok(shown.items[0].startsWith('Type whole numbers into the boxes of one calculator. Tab moves'),
            shown.items[0]);
  assert.equal(shown.bullet, 'disc');
  assert.deepEqual(shown.sizes.map((size) => Math.round(size / shown.sizes[2] * 10) / 10), [1.5, 1.2, 1]);
  assert.deepEqual(shown.weights, ['700', '700', '400']);
  assert.match(shown.text, /Tallymere works out eight baseball statistics/);
  assert.ok(await help.evaluate((d) => d.contains(document.activeElement)), 'the help has the focus');
  await page.keyboard.press('Escape');
  await help.waitFor({state: 'hidden', timeout: 2000});
  await page.locator(id('BAABEdit')).click();
  assert.equal(await focusedName(), 'BAABEdit');
  await page.keyboard.press('F1');
  await help.waitFor({timeout: 2000});
});

test('Shift+Alt+P opens the prediction dialog; Escape does nothing there, Enter closes it', async () => {
  await open();
  await page.keyboard.press('Shift+Alt+P');
  const dialog = page.locator('dialog#tm-Postf[open]');
  await dialog.waitFor({timeout: 2000});
  assert.equal(await dialog.locator('.tm-title').textContent(), 'arghh');
  const texts = await dialog.locator('.tm-text').allTextContents();
  assert.deepEqual(texts.filter((t) => t !== ''), ['2002 Postseason predictions:', 'Yankees again (ho hum)']);
  assert.equal(await focusedName(), 'OKButton');
  // The page behind takes no input while the dialog is open.
  assert.equal(await page.evaluate(() => document.getElementById('tm-Form1').matches(':modal')), false);
  await page.locator(id('LossesEdit')).click({timeout: 500}).then(() => assert.fail('clicked behind'),
                                                                  () => {});
  // Twice: a browser closes a dialog at a second Escape even where the first was refused.
  // A key is handled by the time press() returns, as is the closing it would cause.
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  assert.ok(await page.locator('dialog#tm-Postf').evaluate((d) => d.open), 'Escape closed the dialog');
  assert.equal(await focusedName(), 'OKButton');
  await page.keyboard.press('Enter');
  await dialog.waitFor({state: 'hidden', timeout: 2000});
  assert.equal(await focusedName(), 'WinsEdit');
});

test('closing: a beep and the question; No keeps the window, Yes ends and offers a new start', async () => {
  await open();
  await page.keyboard.press('Escape');
  const dialog = await openDialog();
  assert.deepEqual(dialog, {caption: 'Confirm', texts: ['   Do you really want to\r\nclose "Tallymere"?'],
                            buttons: ['Yes', 'No'], focused: 'Yes'});
  assert.ok(await page.evaluate(() => window.tallymereBeeps) >= 1);
  await page.keyboard.press('Escape');
  await noDialog();
  assert.equal(await focusedName(), 'WinsEdit');
  await page.locator(id('BitBtn1')).click();
  await openDialog();
  await page.keyboard.press('Enter');
  const ended = page.locator('#ended');
  await ended.waitFor({timeout: 2000});
  assert.equal(await ended.locator('h1').textContent(), 'Tallymere has ended');
  await page.locator('#restart').click();
  await page.waitForFunction(() => document.activeElement.id === 'tm-Form1-WinsEdit');
  await enter('WL', ['1', '3']);
  await page.locator(id('WLBtn')).click();
  await answerIs('.25');
});

test('the accessibility tree: named inputs, the answer in the status, the alert dialog', async () => {
  await open();
  const cdp = await page.context().newCDPSession(page);
  const tree = async () => (await cdp.send('Accessibility.getFullAXTree')).nodes.filter((n) => !n.ignored);
  const prop = (node, name) => (node.properties || []).find((p) => p.name === name);
  const nodes = await tree();
  const inputs = nodes.filter((n) => ['textbox', 'combobox'].includes(n.role.value));
  assert.equal(inputs.length, 20);
  for (const input of inputs) assert.notEqual(input.name.value, '', JSON.stringify(input));
  const named = (name) => inputs.find((n) => n.name.value === name);
  assert.ok(named('Plate Appearances'), 'two labels name one box');
  assert.equal(named('Wins').description.value, 'Winning Percentage');
  const buttons = nodes.filter((n) => n.role.value === 'button').map((n) => n.name.value);
  assert.ok(buttons.includes('Winning Percentage: Calculate') && buttons.includes('Close'));

  await enter('WL', ['1', '2']);
  await page.locator(id('WLBtn')).click();
  await answerIs('.333333');
  const status = (await tree()).find((n) => n.role.value === 'status');
  assert.ok(status, 'a status');
  assert.equal(prop(status, 'live').value.value, 'polite');
  const statusText = (await tree()).filter((n) => n.role.value === 'StaticText' &&
                                                  n.name.value === '.333333');
  assert.ok(statusText.length >= 1, 'the answer is read in the status');

  await page.keyboard.press('Escape');
  await openDialog();
  const alert = (await tree()).find((n) => n.role.value === 'alertdialog');
  assert.ok(alert, 'an alert dialog');
  assert.equal(alert.description.value, '   Do you really want to\r\nclose "Tallymere"?'.replace(/\s+/g, ' ').trim());
  assert.equal(prop(alert, 'modal').value.value, true);
});

test('the accessibility tree: the status holds the answer alone, the notice and Close beside it', async () => {
  await open();
  const cdp = await page.context().newCDPSession(page);
  await enter('WL', ['1', '2']);
  await page.locator(id('WLBtn')).click();
  await answerIs('.333333');
  const nodes = (await cdp.send('Accessibility.getFullAXTree')).nodes;
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  // What a reader reads of a node and all inside it: the texts, and the roles that are not text.
  const inside = (node) => (node.childIds || []).map((c) => byId.get(c)).filter(Boolean)
      .flatMap((child) => [child, ...inside(child)]).filter((n) => !n.ignored);
  const statuses = nodes.filter((n) => !n.ignored && n.role.value === 'status');
  assert.equal(statuses.length, 1);
  const held = inside(statuses[0]);
  assert.deepEqual(held.filter((n) => n.role.value === 'StaticText').map((n) => n.name.value),
                   ['.333333']);
  assert.deepEqual(held.filter((n) => !['StaticText', 'InlineTextBox', 'generic', 'LineBreak']
      .includes(n.role.value)).map((n) => n.role.value), []);
  // The notice and the Close button are on the same panel, outside the status.
  const panel = nodes.find((n) => n.childIds && n.childIds.includes(statuses[0].nodeId));
  const beside = inside(panel).filter((n) => !held.includes(n) && n !== statuses[0]);
  assert.ok(beside.some((n) => n.role.value === 'button' && n.name.value === 'Close'));
  assert.ok(beside.some((n) => n.role.value === 'StaticText' &&
                               n.name.value === 'Tallymere 1.0, a baseball statistics calculator'));
});

test('the accessibility tree: each dialog named by its caption and described by its text, the help by its caption, boxes captioned alike told apart', async () => {
  await open();
  const cdp = await page.context().newCDPSession(page);
  const tree = async () => (await cdp.send('Accessibility.getFullAXTree')).nodes.filter((n) => !n.ignored);
  const names = (await tree()).filter((n) => n.role.value === 'textbox').map((n) => n.name.value);
  for (const title of ['Earned Run Average', 'Strikeout Ratio', 'Walk Ratio', 'Hits Ratio'])
    assert.ok(names.includes(`Full Innings, ${title}`), `${title} in ${names}`);
  assert.equal(new Set(names).size, names.length, `no two boxes named alike: ${names}`);
  assert.ok(names.includes('Wins'), 'a caption of its own stays as it is');
  const dialogOf = async (role) => {
    await page.waitForFunction(() => document.querySelector('dialog[open]:modal'));
    return (await tree()).find((n) => n.role.value === role);
  };
  const said = (node) => [node.name.value, node.description && node.description.value];

  await page.keyboard.press('F1');
  await page.locator('dialog.tm-help[open]').waitFor({timeout: 2000});
  const panel = (await tree()).find((n) => n.role.value === 'dialog' && /^Tallymere Help: /.test(n.name.value));
  assert.ok(panel, 'the help panel named by its caption');
  assert.ok(await page.locator('dialog.tm-help').evaluate((d) => d.contains(document.activeElement)),
            'the help has the focus');
  await page.keyboard.press('Escape');
  await page.locator('dialog.tm-help').waitFor({state: 'hidden', timeout: 2000});

  await page.locator(id('BABtn')).click();
  assert.deepEqual(said(await dialogOf('alertdialog')),
                   ['Error', 'Please enter values for At-bats and Hits before calculating.']);
  await page.keyboard.press('Enter');
  await noDialog();
  await page.keyboard.press('Shift+Alt+P');
  assert.deepEqual(said(await dialogOf('dialog')),
                   ['arghh', '2002 Postseason predictions: Yankees again (ho hum)']);
  await page.keyboard.press('Enter');
  await page.locator('dialog#tm-Postf').waitFor({state: 'hidden', timeout: 2000});
});

// Keys that come before the page's next turn: the OK of an error, the prediction's shortcut and
// its OK, all handled in one task, so each dialog opens while the one before has not yet gone
// back to the code that opened it.
test('dialogs opened and closed by keys in one turn of the page: each goes back to its caller in turn, F1 after them opens the help', async () => {
  await open();
  await page.locator(id('BABtn')).click();
  await openDialog();
  const seen = await page.evaluate(() => {
    const press = (keyCode, key, modifiers = {}) => {
      const e = new KeyboardEvent('keydown', {key, bubbles: true, cancelable: true, ...modifiers});
      Object.defineProperty(e, 'keyCode', {value: keyCode});
      document.activeElement.dispatchEvent(e);
    };
    const open = () => Array.from(document.querySelectorAll('dialog[open]')).map((d) => d.id);
    const after = [];
    press(13, 'Enter');
    after.push(open());
    press(80, 'P', {shiftKey: true, altKey: true});
    after.push(open());
    press(13, 'Enter');
    after.push(open());
    press(112, 'F1');
    return after;
  });
  assert.deepEqual(seen, [['tm-Form1'], ['tm-Form1', 'tm-Postf'], ['tm-Form1']]);
  const help = page.locator('dialog.tm-help');
  await help.and(page.locator('[open]')).waitFor({timeout: 2000});
  await page.keyboard.press('Escape');
  await help.waitFor({state: 'hidden', timeout: 2000});
  await page.waitForFunction(() => document.activeElement.id === 'tm-Form1-BAABEdit');
  // The program goes on: another error dialog, then an answer.
  await page.locator(id('BABtn')).click();
  assert.equal((await openDialog()).caption, 'Error');
  await page.keyboard.press('Enter');
  await noDialog();
  await enter('BA', ['4', '1']);
  await page.locator(id('BABtn')).click();
  await answerIs('.25');
});

test('the status tells each answer anew, the same answer again too: a new node in the tree each time', async () => {
  await open();
  const cdp = await page.context().newCDPSession(page);
  // The nodes the status holds in the accessibility tree, with the text each one reads.
  const told = async () => {
    const nodes = (await cdp.send('Accessibility.getFullAXTree')).nodes;
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const children = (n) => (n.childIds || []).map((childId) => byId.get(childId)).filter((c) => !c.ignored);
    const textOf = (n) => n.role.value === 'StaticText' ? n.name.value : children(n).map(textOf).join('');
    const status = nodes.find((n) => !n.ignored && n.role.value === 'status');
    return children(status).map((n) => ({node: n.backendDOMNodeId, text: textOf(n)}));
  };
  await enter('WL', ['1', '1']);
  const answers = [];
  for (let i = 0; i < 3; ++i) {
    const before = JSON.stringify(await told());
    await page.locator(id('WLBtn')).click();
    await answerIs('.5');
    // The tree follows the page within a few frames.
    let now = await told();
    for (let frames = 0; JSON.stringify(now) === before && frames < 60; ++frames, now = await told())
      await page.evaluate(() => new Promise(requestAnimationFrame));
    assert.equal(now.length, 1, JSON.stringify(now));
    answers.push(now[0]);
  }
  const nodesTold = answers.map((a) => a.node);
  assert.equal(new Set(nodesTold).size, 3, `each answer a node of its own: ${nodesTold}`);
  for (const answer of answers) assert.equal(answer.text.trim(), '.5', JSON.stringify(answer));
});

test('offline: the service worker keeps the page, which reloads and calculates with no network', async () => {
  session.server.asked.length = 0;
  await open({serviceWorkers: 'allow'});
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
  });
  const stored = await page.evaluate(async () => Object.keys(localStorage).length +
                                                  (await indexedDB.databases()).length);
  assert.equal(stored, 0, 'nothing stored but the files');
  // The worker kept the files the page had loaded, from the browser's cache: the server, which
  // sends no ETag, was asked for each file once.
  const asked = session.server.asked;
  assert.deepEqual(asked.filter((name, i) => asked.indexOf(name) !== i), [], asked.join(' '));
  await session.context.setOffline(true);
  await session.load();
  await enter('BA', ['4', '1']);
  await page.locator(id('BABtn')).click();
  await answerIs('.25');
  await page.keyboard.press('F1');
  await page.locator('dialog.tm-help[open]').waitFor({timeout: 2000});
  await session.context.setOffline(false);
});

// The page in the browser's language: what the accessibility tree reads of the window and its
// error dialog, the document's language and manifest, and the Japanese face for the glyphs.
const readBack = async () => {
  const cdp = await page.context().newCDPSession(page);
  const nodes = (await cdp.send('Accessibility.getFullAXTree')).nodes.filter((n) => !n.ignored);
  const names = (role) => nodes.filter((n) => n.role.value === role).map((n) => n.name.value);
  const input = (name) => nodes.find((n) => ['textbox', 'combobox'].includes(n.role.value) &&
                                            n.name.value === name);
  return {texts: names('StaticText'), buttons: names('button'), input};
};
for (const [locale, lang, read] of [
  ['es-MX', 'es', {title: 'Efectividad', box: 'Ganados', of: 'Pct. de ganados', close: 'Cerrar',
                   caption: 'Error', error: 'Escriba valores de Turnos\r\ny Hits antes de calcular.',
                   buttons: ['Aceptar', 'Ayuda']}],
  ['ja-JP', 'ja', {title: '防御率', box: '勝利', of: '勝率', close: '閉じる', caption: 'エラー',
                   error: '計算の前に、打数と安打の\r\n数を入力してください。',
                   buttons: ['OK', 'ヘルプ']}],
]) {
  test(`a ${locale} browser: the window, its dialog, the document's language and manifest`, async () => {
    await open({locale});
    assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
    assert.equal(await page.evaluate(() => document.querySelector('link[rel=manifest]').getAttribute('href')),
                 `manifest.${lang}.webmanifest`);
    const seen = await readBack();
    assert.ok(seen.texts.includes(read.title), seen.texts.join(' | '));
    assert.equal(seen.input(read.box)?.description?.value, read.of);
    assert.ok(seen.buttons.includes(read.close), seen.buttons.join(' | '));
    await page.locator(id('BABtn')).click();
    const dialog = await openDialog();
    assert.equal(dialog.caption, read.caption);
    assert.deepEqual(dialog.texts, [read.error]);
    assert.deepEqual(dialog.buttons.map((b) => b.replace(/\s*\(.\)$/, '')), read.buttons);
    await page.keyboard.press('Enter');
    await noDialog();
    if (lang === 'ja') {
      // The window's glyphs come from the page's own Japanese face, which has arrived.
      assert.ok(await page.evaluate(() => document.fonts.check('bold 13px "Tallymere Japanese"', '防御率')));
    }
  });
}

test('the browser\'s language changed while the page is open: the window follows, the numbers stay', async () => {
  await open();
  await enter('WL', ['1', '2']);
  const cdp = await page.context().newCDPSession(page);
  const userAgent = await page.evaluate(() => navigator.userAgent);
  const switchTo = async (acceptLanguage) => {
    await cdp.send('Emulation.setUserAgentOverride', {userAgent, acceptLanguage});
    await page.evaluate(() => window.dispatchEvent(new Event('languagechange')));
  };
  await switchTo('es-MX,es');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'es');
  let seen = await readBack();
  assert.ok(seen.texts.includes('Efectividad'), seen.texts.join(' | '));
  assert.ok(seen.buttons.includes('Pct. de ganados: Calcular'), seen.buttons.join(' | '));
  assert.equal(await page.locator(id('LossesEdit')).inputValue(), '2', 'the boxes keep their numbers');
  await switchTo('en-US');
  seen = await readBack();
  assert.ok(seen.texts.includes('Earned Run Average') && !seen.texts.includes('Efectividad'),
            seen.texts.join(' | '));
  assert.ok(seen.buttons.includes('Winning Percentage: Calculate'));
  await page.locator(id('WLBtn')).click();
  await answerIs('.333333');
});

// The start runs in parts with the page's own tasks between them: a language change that comes
// after its first part, with the main form half made, reaches the program once it has started.
test('the browser\'s language changed while the program is starting: the window starts in it', async () => {
  await open({beforeLoad: () => {
    let started = false;
    document.addEventListener('tallymere-started', () => { started = true; });
    // Just before main runs: the message comes in the page's first task after the start's first part.
    window.Module = {onRuntimeInitialized: () => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        window.tallymereChangedWhileStarting = !started;
        Object.defineProperty(Navigator.prototype, 'languages', {get: () => ['es-MX', 'es']});
        Object.defineProperty(Navigator.prototype, 'language', {get: () => 'es-MX'});
        window.dispatchEvent(new Event('languagechange'));
      };
      channel.port2.postMessage(0);
    }};
  }});
  assert.equal(await page.evaluate(() => window.tallymereChangedWhileStarting), true);
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'es');
  const seen = await readBack();
  assert.ok(seen.texts.includes('Efectividad'), seen.texts.join(' | '));
  assert.ok(seen.buttons.includes('Pct. de ganados: Calcular'), seen.buttons.join(' | '));
  await enter('WL', ['1', '2']);
  await page.locator(id('WLBtn')).click();
  await answerIs('.333333');
});

// Every caption of the window fits its control in the page's fonts, in each language: measured
// in the control's font with the page's own text layout against the control's size.
for (const locale of ['en-US', 'es-MX', 'ja-JP']) {
  test(`a ${locale} browser: every caption fits its control`, async () => {
    await open({locale});
    const {misfits, measured} = await page.evaluate(() => {
      const out = [];
      let count = 0;
      const ctx = document.createElement('canvas').getContext('2d');
      TM.elements.forEach((el, id) => {
        if (!el || !el.closest || !el.closest('#tm-Form1') || el.tmStatus) return;
        const text = el.tmText ? el.tmText.textContent
                               : el.tagName === 'BUTTON' ? el.getAttribute('aria-label') : '';
        if (!text || !el.style.font) return;
        ctx.font = el.style.font;
        const shown = el.tagName === 'BUTTON' ? text.replace(/^.*: /, '') : text;
        const width = el.clientWidth, height = el.clientHeight;
        ++count;
        const lines = TM.layoutText(ctx, shown, 1, width);
        const widest = Math.max(...lines.map((line) => ctx.measureText(line.text).width));
        const tall = lines.length * TM.metrics(el.style.font).lineHeight;
        if (el.tagName === 'BUTTON' ? widest > width - 4 : widest > width + 0.5 || tall > height + 0.5)
          out.push(`${el.id} "${shown}" ${Math.ceil(widest)}x${tall} in ${width}x${height}`);
      });
      return {misfits: out, measured: count};
    });
    // The 32 labels of the form, the notice, the nine buttons.
    assert.ok(measured >= 40, `only ${measured} captions measured`);
    assert.deepEqual(misfits, []);
  });
}
