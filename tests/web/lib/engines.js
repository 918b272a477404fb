// The page in three browser engines, driven alike: Chromium through playwright-core, Firefox ESR
// through puppeteer-core over WebDriver BiDi, and WebKitGTK's MiniBrowser through WebKitWebDriver
// (plain W3C WebDriver over HTTP, in a virtual X display). Each driver opens the page and gives
// the same few calls: evaluate a function in the page, press a key or a combination
// ("Shift+Alt+P"), type text, click an element, close.
'use strict';
const {spawn, spawnSync} = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const {launch: launchChromium} = require('./session.js');

const FIREFOX = process.env.TALLYMERE_FIREFOX || '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = process.env.TALLYMERE_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const MINIBROWSER = ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
                     '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser'].find((p) => fs.existsSync(p));

// Why an engine cannot be driven here, or null.
function missingEngine(name) {
  if (name === 'firefox') {
    if (!fs.existsSync(FIREFOX)) return `no Firefox ESR at ${FIREFOX} (Debian: firefox-esr)`;
    try { require.resolve('puppeteer-core'); } catch (e) { return 'puppeteer-core is not installed (npm ci)'; }
  }
  if (name === 'webkit') {
    if (!fs.existsSync(WEBKIT_DRIVER)) return `no WebKitWebDriver at ${WEBKIT_DRIVER} (Debian: webkit2gtk-driver)`;
    if (!MINIBROWSER) return 'no MiniBrowser of WebKitGTK (Debian: libwebkit2gtk-4.1-0)';
    if (!fs.existsSync('/usr/bin/xvfb-run')) return 'no xvfb-run (Debian: xvfb)';
    if (!fs.existsSync('/usr/bin/localedef')) return 'no localedef (Debian: libc-bin, locales)';
  }
  return null;
}

const splitCombo = (combo) => {
  const parts = combo === '+' ? ['+'] : combo.split('+');
  return {modifiers: parts.slice(0, -1), key: parts[parts.length - 1]};
};

class ChromiumDriver {
  static async start({locale}) {
    const driver = new ChromiumDriver();
    driver.browser = await launchChromium();
    driver.locale = locale;
    return driver;
  }
  async open(url, viewport) {
    this.context = await this.browser.newContext({locale: this.locale, viewport});
    this.page = await this.context.newPage();
    await this.page.goto(url);
  }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  press(combo) { return this.page.keyboard.press(combo); }
  type(text) { return this.page.keyboard.type(text); }
  click(selector) { return this.page.click(selector); }
  async stop() { await this.browser.close(); }
}

class FirefoxDriver {
  static async start({locale}) {
    const puppeteer = require('puppeteer-core');
    const driver = new FirefoxDriver();
    driver.browser = await puppeteer.launch({
      browser: 'firefox', executablePath: FIREFOX, headless: true,
      extraPrefsFirefox: {'intl.accept_languages': locale, 'intl.locale.requested': locale}});
    return driver;
  }
  async open(url, viewport) {
    this.page = await this.browser.newPage();
    await this.page.setViewport(viewport);
    await this.page.goto(url);
  }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  async press(combo) {
    const {modifiers, key} = splitCombo(combo);
    for (const m of modifiers) await this.page.keyboard.down(m);
    await this.page.keyboard.press(key);
    for (const m of modifiers.reverse()) await this.page.keyboard.up(m);
  }
  type(text) { return this.page.keyboard.type(text); }
  click(selector) { return this.page.click(selector); }
  async stop() { await this.browser.close(); }
}

// W3C WebDriver's key values for the keys the tests press.
const WEBDRIVER_KEYS = {Shift: '\uE008', Control: '\uE009', Alt: '\uE00A', Enter: '\uE007',
                        Tab: '\uE004', Escape: '\uE00C', F1: '\uE031', Delete: '\uE017'};
const freePort = () => new Promise((resolve, reject) => {
  const server = net.createServer();
  server.listen(0, '127.0.0.1', () => {
    const {port} = server.address();
    server.close(() => resolve(port));
  });
  server.on('error', reject);
});

class WebKitDriver {
  static async start({locale}) {
    const driver = new WebKitDriver();
    const port = await freePort();
    // The browser takes its language from the process's locale, as a desktop program does: one
    // compiled for it (the system may have none of that language), found through LOCPATH.
    const lang = locale.replace('-', '_') + '.UTF-8';
    const locales = path.join(os.tmpdir(), `tallymere-locales-${process.getuid()}`);
    if (!fs.existsSync(path.join(locales, lang))) {
      fs.mkdirSync(locales, {recursive: true});
      const made = spawnSync('localedef', ['-i', locale.replace('-', '_'), '-f', 'UTF-8', path.join(locales, lang)]);
      if (made.status !== 0) throw new Error(`localedef ${lang}: ${made.stderr}`);
    }
    driver.process = spawn('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', WEBKIT_DRIVER, `--port=${port}`],
                           {detached: true, stdio: 'ignore',
                            env: {...process.env, LANG: lang, LC_ALL: lang, LOCPATH: locales}});
    driver.base = `http://127.0.0.1:${port}`;
    for (;;) {
      try {
        if ((await driver.call('GET', '/status')).ready) break;
      } catch (e) {
        // Not listening yet.
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    const session = await driver.call('POST', '/session', {capabilities: {alwaysMatch: {
      'webkitgtk:browserOptions': {binary: MINIBROWSER, args: ['--automation']}}}});
    driver.session = `/session/${session.sessionId}`;
    return driver;
  }
  async call(method, path, body) {
    const response = await fetch(this.base + path, {
      method, headers: {'content-type': 'application/json'},
      body: body === undefined ? undefined : JSON.stringify(body)});
    const answer = await response.json();
    if (answer.value && answer.value.error) throw new Error(`${path}: ${answer.value.error}: ${answer.value.message}`);
    return answer.value;
  }
  async open(url, viewport) {
    // The window's outer size; the page gets what its frame leaves.
    await this.call('POST', `${this.session}/window/rect`, {width: viewport.width, height: viewport.height + 60});
    await this.call('POST', `${this.session}/url`, {url});
  }
  evaluate(fn, arg) {
    return this.call('POST', `${this.session}/execute/sync`,
                     {script: `return (${fn}).apply(null, arguments);`, args: [arg === undefined ? null : arg]});
  }
  keys(actions) {
    return this.call('POST', `${this.session}/actions`, {actions: [{type: 'key', id: 'keyboard', actions}]});
  }
  press(combo) {
    const {modifiers, key} = splitCombo(combo);
    const value = (k) => WEBDRIVER_KEYS[k] || (modifiers.includes('Shift') ? k.toUpperCase() : k.toLowerCase());
    const down = modifiers.concat([key]).map((k) => ({type: 'keyDown', value: value(k)}));
    const up = modifiers.concat([key]).reverse().map((k) => ({type: 'keyUp', value: value(k)}));
    return this.keys(down.concat(up));
  }
  type(text) {
    return this.keys(Array.from(text).flatMap((c) => [{type: 'keyDown', value: c}, {type: 'keyUp', value: c}]));
  }
  async click(selector) {
    const element = await this.call('POST', `${this.session}/element`, {using: 'css selector', value: selector});
    const reference = element[Object.keys(element)[0]];
    await this.call('POST', `${this.session}/element/${reference}/click`, {});
  }
  async stop() {
    try {
      await this.call('DELETE', this.session);
    } finally {
      try { process.kill(-this.process.pid); } catch (e) { /* already gone */ }
    }
  }
}

const DRIVERS = {chromium: ChromiumDriver, firefox: FirefoxDriver, webkit: WebKitDriver};
const startEngine = (name, options = {}) => DRIVERS[name].start({locale: 'en-US', ...options});

// Calls `fn` in the page until it answers something true, and gives that answer; fails after
// `ms` with what the page last answered.
async function until(driver, fn, arg, what, ms = 10000) {
  const end = Date.now() + ms;
  let last;
  for (;;) {
    last = await driver.evaluate(fn, arg).catch((e) => `error: ${e.message}`);
    if (last && !(typeof last === 'string' && last.startsWith('error: '))) return last;
    if (Date.now() > end) throw new Error(`${what}: the page answered ${JSON.stringify(last)}`);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

module.exports = {ENGINES: Object.keys(DRIVERS), startEngine, missingEngine, until};
