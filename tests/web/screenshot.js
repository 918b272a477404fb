// Writes a picture of the page in headless Chromium, the answer of a winning percentage on show:
// on a desktop (the README's docs/web_page.png), or with `phone` on a phone's 360 x 640 CSS px
// screen at two device pixels a CSS pixel (docs/web_page_phone.png); with a language tag, in a
// browser of that language (docs/web_page.ja.png: ja-JP).
//   node tests/web/screenshot.js PAGE-FOLDER OUTPUT.png [phone] [LANGUAGE-TAG]
'use strict';
const path = require('path');
const {PageSession, missingTool} = require('./lib/session.js');

const [folder, output, ...rest] = process.argv.slice(2);
const kind = rest.includes('phone') ? 'phone' : undefined;
const locale = rest.find((word) => word !== 'phone') || 'en-US';
const missing = folder && output ? missingTool(path.resolve(folder)) : 'usage: screenshot.js PAGE-FOLDER OUTPUT.png [phone] [LANGUAGE-TAG]';
if (missing) {
  console.error(missing);
  process.exit(2);
}
(async () => {
  const session = await PageSession.start(path.resolve(folder));
  const page = kind === 'phone'
      ? await session.open({locale, viewport: {width: 360, height: 640},
                            device: {isMobile: true, hasTouch: true, deviceScaleFactor: 2}})
      : await session.open({locale, viewport: {width: 640, height: 520}});
  await page.fill('#tm-Form1-WinsEdit', '97');
  await page.fill('#tm-Form1-LossesEdit', '65');
  await page.click('#tm-Form1-WLBtn');
  await page.waitForFunction(() => document.querySelector('[role=status]').textContent !== '');
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.screenshot({path: output});
  await session.stop();
})();
