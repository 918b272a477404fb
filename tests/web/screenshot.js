// Writes a picture of the page in headless Chromium, the answer of a winning percentage on show
// (the README's picture docs/web_page.png).
//   node tests/web/screenshot.js PAGE-FOLDER OUTPUT.png
'use strict';
const path = require('path');
const {PageSession, missingTool} = require('./lib/session.js');

const [folder, output] = process.argv.slice(2);
const missing = folder && output ? missingTool(path.resolve(folder)) : 'usage: screenshot.js PAGE-FOLDER OUTPUT.png';
if (missing) {
  console.error(missing);
  process.exit(2);
}
(async () => {
  const session = await PageSession.start(path.resolve(folder));
  const page = await session.open({viewport: {width: 640, height: 520}});
  await page.fill('#tm-Form1-WinsEdit', '97');
  await page.fill('#tm-Form1-LossesEdit', '65');
  await page.click('#tm-Form1-WLBtn');
  await page.waitForFunction(() => document.querySelector('[role=status]').textContent !== '');
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.screenshot({path: output});
  await session.stop();
})();
