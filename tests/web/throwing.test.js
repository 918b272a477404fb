// An error thrown by an event handler, through the page's event dispatch: the page of
// tests/web/throwing (a form whose buttons fail) shows it in the default error report each time,
// and goes on taking events. Were the page built without catching where the model catches, the
// error would escape into the browser instead. Run by CTest through run.js, which gives the
// page folder in TALLYMERE_WEB_DIR; the throwing page is built beside it.
'use strict';
const nodeTest = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const {PageSession} = require('./lib/session.js');

const pageFolder = path.resolve(process.env.TALLYMERE_WEB_DIR || path.join(__dirname, '../../build-web/web'));
const throwingFolder = path.join(pageFolder, '..', 'throwing');

// The caption and text of the open message dialog, once one with the given caption and text is
// open (a dialog that is closing may still be there a moment); what is open after 5 s otherwise.
async function openDialog(page, expected) {
  const read = (want) => {
    const d = document.querySelector('dialog.tm-form[open][role=alertdialog]');
    if (!d) return null;
    const seen = [d.querySelector('.tm-title').textContent,
                  d.querySelector('[id$="-MessageText"] .tm-text').textContent];
    return seen[0] === want[0] && seen[1] === want[1] ? seen : null;
  };
  try {
    await page.waitForFunction(read, expected, {timeout: 5000});
  } catch (e) {
    return page.evaluate(() => {
      const d = document.querySelector('dialog.tm-form[open][role=alertdialog]');
      return d ? [d.querySelector('.tm-title').textContent,
                  d.querySelector('[id$="-MessageText"] .tm-text').textContent] : 'no dialog';
    });
  }
  return expected;
}
const noDialog = (page) => page.waitForFunction(
    () => !document.querySelector('dialog.tm-form[open][role=alertdialog]'), null, {timeout: 5000});

nodeTest.test('an error thrown by a handler is caught by the dispatch and shown, and the page goes on',
              {timeout: 120000}, async () => {
  const session = await PageSession.start(throwingFolder);
  try {
    session.context = await session.browser.newContext();
    const page = await session.context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    await page.goto(session.origin + '/');
    await page.locator('#tm-Form1-Fail').waitFor({timeout: 10000});

    const planned = ['Throwing', 'Planned failure.'];
    for (let time = 0; time < 2; ++time) {
      await page.click('#tm-Form1-Fail');
      assert.deepEqual(await openDialog(page, planned), planned);
      await page.keyboard.press('Enter');
      await noDialog(page);
    }

    // The Help of a dialog fails: the dialog stays until it is closed, and then the error
    // comes out of the handler that opened it; by keys (H, then Enter on OK), and by clicks (a
    // clicked Help button keeps the focus, and would take Enter itself).
    const asking = ['Warning', 'Ask for help'];
    const failure = ['Throwing', 'No help today.'];
    const byKeys = [() => page.keyboard.press('KeyH'), () => page.keyboard.press('Enter')];
    const byClicks = [() => page.click('dialog[open] [id$="-HelpButton"]'),
                      () => page.click('dialog[open] [id$="-OKButton"]')];
    for (const [askForHelp, close] of [byKeys, byClicks]) {
      await page.click('#tm-Form1-Ask');
      assert.deepEqual(await openDialog(page, asking), asking);
      await askForHelp();
      assert.deepEqual(await openDialog(page, asking), asking);
      await close();
      assert.deepEqual(await openDialog(page, failure), failure);
      await page.keyboard.press('Enter');
      await noDialog(page);
    }

    assert.deepEqual(errors, []);
  } finally {
    await session.stop();
  }
});
