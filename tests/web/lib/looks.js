// The page's look at the sizes and in the states a user sees it, kept as screenshots in
// tests/web/looks/ (written by tests/web/looks.js) and compared by the e2e suite, so that a change
// to how the page loads (fonts, first frame, styles) cannot change what it shows.
'use strict';
const {PNG} = require('./png.js');

// Each picture: its file's name, the window's size, and what a user has done before it is taken.
const LOOKS = [
  {name: 'start-640x520', viewport: {width: 640, height: 520}, state: 'start'},
  {name: 'start-1280x800', viewport: {width: 1280, height: 800}, state: 'start'},
  {name: 'answer-800x600', viewport: {width: 800, height: 600}, state: 'answer'},
  {name: 'error-800x600', viewport: {width: 800, height: 600}, state: 'error'},
  {name: 'help-800x600', viewport: {width: 800, height: 600}, state: 'help'},
];

const frames = (page) => page.evaluate(() => document.fonts.ready.then(() => new Promise(
    (resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))));

// Brings the freshly loaded page (its first box focused) to the look's state and takes its picture.
async function shoot(page, look) {
  if (look.state === 'answer') {
    await page.fill('#tm-Form1-WinsEdit', '97');
    await page.fill('#tm-Form1-LossesEdit', '65');
    await page.click('#tm-Form1-WLBtn');
    await page.waitForFunction(() => document.querySelector('[role=status]').textContent !== '');
  } else if (look.state === 'error') {
    await page.click('#tm-Form1-WLBtn');
    await page.locator('dialog[open][role=alertdialog]').waitFor();
  } else if (look.state === 'help') {
    await page.keyboard.press('F1');
    await page.locator('dialog.tm-help[open]').waitFor();
  }
  await frames(page);
  return page.screenshot({animations: 'disabled', caret: 'hide'});
}

// How two pictures differ: the pixels where a channel is off by more than `noise`, and the first.
function difference(a, b, noise = 16) {
  const one = PNG.read(a), two = PNG.read(b);
  if (one.width !== two.width || one.height !== two.height)
    return {size: `${one.width}x${one.height} against ${two.width}x${two.height}`, pixels: Infinity};
  let pixels = 0, first = null;
  for (let y = 0; y < one.height; ++y) {
    for (let x = 0; x < one.width; ++x) {
      const p = one.rgb(x, y), q = two.rgb(x, y);
      const off = Math.max(Math.abs((p >> 16) - (q >> 16)), Math.abs(((p >> 8) & 255) - ((q >> 8) & 255)),
                           Math.abs((p & 255) - (q & 255)));
      if (off > noise) {
        ++pixels;
        first = first || {x, y, now: p.toString(16).padStart(6, '0'), kept: q.toString(16).padStart(6, '0')};
      }
    }
  }
  return {pixels, share: pixels / (one.width * one.height), first};
}

module.exports = {LOOKS, shoot, difference};
