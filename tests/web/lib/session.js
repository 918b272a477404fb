// The page in headless Chromium, as the web tests and the benchmark drive it: Debian's chromium
// through playwright-core (no browser download), the page served from 127.0.0.1 by serve.js, and
// every request the page makes recorded, so that a test can check that none left the origin.
'use strict';
const fs = require('fs');
const path = require('path');
const {serve} = require('../serve.js');

const CHROMIUM = process.env.TALLYMERE_CHROMIUM || '/usr/bin/chromium';
// Chromium's own traffic (updates, sync, first-run pages) is off: the page's requests are all.
const CHROMIUM_ARGS = ['--disable-background-networking', '--disable-component-update',
                       '--disable-sync', '--no-first-run'];

// Why the web tests cannot run here, or null when they can.
function missingTool(pageFolder) {
  if (!fs.existsSync(CHROMIUM)) return `no Chromium at ${CHROMIUM} (Debian: chromium)`;
  try {
    require.resolve('playwright-core');
  } catch (e) {
    return 'playwright-core is not installed (npm ci in tests/web, which scripts/setup runs)';
  }
  if (!fs.existsSync(path.join(pageFolder, 'tallymere.wasm')))
    return `the page is not built in ${pageFolder} (cmake --build --preset web)`;
  return null;
}

async function launch() {
  const {chromium} = require('playwright-core');
  // Playwright turns Chromium's sandbox off itself unless asked to keep it, which needs a user
  // other than root.
  return chromium.launch({executablePath: CHROMIUM, args: CHROMIUM_ARGS,
                          chromiumSandbox: process.getuid && process.getuid() !== 0});
}

class PageSession {
  static async start(pageFolder, options = {}) {
    const session = new PageSession();
    session.server = await serve(pageFolder, 0, {gzip: options.gzip !== false});
    session.origin = `http://127.0.0.1:${session.server.address().port}`;
    session.browser = options.browser || await launch();
    session.ownsBrowser = !options.browser;
    return session;
  }

  // A fresh browser profile (nothing kept between tests) in the given language; `device` adds
  // Playwright's context options (a phone: isMobile, hasTouch, deviceScaleFactor; no scripts:
  // javaScriptEnabled). With `started` false the page is loaded but not waited on.
  async open({locale = 'en-US', viewport = {width: 800, height: 600}, serviceWorkers = 'block',
              device = {}, started = true, beforeLoad = null} = {}) {
    this.context = await this.browser.newContext({locale, viewport, serviceWorkers, ...device});
    this.requests = [];
    this.errors = [];
    this.context.on('request', (request) => this.requests.push(request.url()));
    // Beeps, counted where the page makes its tone.
    await this.context.addInitScript(() => {
      window.tallymereBeeps = 0;
      const start = OscillatorNode.prototype.start;
      OscillatorNode.prototype.start = function(...args) {
        window.tallymereBeeps += 1;
        return start.apply(this, args);
      };
    });
    this.page = await this.context.newPage();
    this.page.on('pageerror', (error) => this.errors.push(error.message));
    this.page.on('console', (message) => {
      if (message.type() === 'error') this.errors.push(message.text());
    });
    if (beforeLoad) await this.context.addInitScript(beforeLoad);
    await this.load(started);
    return this.page;
  }

  // Loads the page and waits until the main form is shown with its first control focused, and
  // painted: in sight in place of the page's static picture of it.
  async load(started = true) {
    await this.page.goto(this.origin + '/');
    if (!started) return;
    await this.page.waitForFunction(() => document.activeElement &&
                                          document.activeElement.id === 'tm-Form1-WinsEdit' &&
                                          Array.from(document.querySelectorAll('.tm-first')).every(
                                              (first) => first.style.visibility === 'hidden'));
  }

  // Requests that went anywhere but the page's own origin.
  foreignRequests() {
    return this.requests.filter((url) => !url.startsWith(this.origin + '/'));
  }

  async close() {
    if (this.context) await this.context.close();
    this.context = null;
  }

  async stop() {
    await this.close();
    if (this.ownsBrowser) await this.browser.close();
    await new Promise((resolve) => this.server.close(resolve));
  }
}

module.exports = {PageSession, missingTool, launch, CHROMIUM_ARGS};
