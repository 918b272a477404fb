// An error thrown by an event handler, through the page's event dispatch: the page of
// tests/web/throwing (a form whose button fails) shows it in the default error report each time,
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

// The open message dialog's caption and text, once it is open.
async function openDialog(page) {
  const dialog = page.locator('dialog.tm-form[open][role=alertdialog]');
  await dialog.waitFor({timeout: 5000});
  return dialog.evaluate((d) => [d.querySelector('.tm-title').textContent,
                                 d.querySelector('[id$="-MessageText"] .tm-text').textContent]);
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

    for (let time = 0; time < 2; ++time) {
      await page.click('#tm-Form1-Fail');
      assert.deepEqual(await openDialog(page), ['Throwing', 'Planned failure.']);
      await page.keyboard.press('Enter');
      await noDialog(page);
    }

    assert.deepEqual(errors, []);
  } finally {
    await session.stop();
  }
});
