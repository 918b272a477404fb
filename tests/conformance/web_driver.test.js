// The cases of cases.txt on the page, in headless Chromium: keys, typing and clicks are
// playwright's, as a user's reach the page, and what each step looks at is read from the page
// as a user or a screen reader finds it. Run by CTest through tests/web/run.js, which skips the
// file where Chromium, playwright-core or the built page is missing.
'use strict';
const nodeTest = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {PageSession} = require('../web/lib/session.js');
const {readCases} = require('./cases.js');

const pageFolder = path.resolve(process.env.TALLYMERE_WEB_DIR || path.join(__dirname, '../../build-web/web'));

// Cases the page gets wrong today, with the reason: each is run and must fail, so that the
// entry goes once the page is mended.
const KNOWN_FAULTS = {
};

// How long a state may take to arrive before a look fails.
const PATIENCE_MS = 10000;

// cases.txt's key names as playwright's: Return is Enter, Ctrl is Control, Left is ArrowLeft, a
// letter or digit its key on the keyboard (so that Shift is pressed only when asked for).
function keyName(key) {
  return key.split('+').map((part) => {
    if (part === 'Ctrl') return 'Control';
    if (part === 'Return') return 'Enter';
    if (['Left', 'Right', 'Up', 'Down'].includes(part)) return `Arrow${part}`;
    if (part === 'Back') return 'Backspace';
    if (/^[A-Z]$/.test(part)) return `Key${part}`;
    if (/^[0-9]$/.test(part)) return `Digit${part}`;
    return part;
  }).join('+');
}

// The title of the help file's topic a request asks for ("context 20 BBHELP.HLP").
function topicTitle(request) {
  const [, context, file] = request.split(' ');
  const lines = fs.readFileSync(path.join(pageFolder, file), 'utf8').split('\n');
  const topic = lines.find((line) => line.startsWith(`.topic ${context} `));
  return topic ? topic.slice(`.topic ${context} `.length).trim() : `(no topic ${context})`;
}

// What the page shows, in the terms of cases.txt. The active window is the open form that holds
// the focus, else the one opened last; names are the elements' ids without "tm-" and their form.
function pageState() {
  const open = Array.from(document.querySelectorAll('dialog.tm-form[open]'));
  const focusedForm = document.activeElement && document.activeElement.closest('dialog.tm-form[open]');
  const active = focusedForm || open[open.length - 1] || null;
  const activeName = active ? active.id.replace(/^tm-/, '') : '(none)';
  const controlName = (el) => (el && active && el.id.startsWith(active.id + '-') ?
                               el.id.slice(active.id.length + 1) : '(none)');
  const main = document.getElementById('tm-Form1');
  const boxes = main ? Array.from(main.querySelectorAll('input, select')) : [];
  const nameInMain = (el) => el.id.replace(/^tm-Form1-/, '');
  const texts = {}, selected = {};
  for (const box of boxes) {
    texts[nameInMain(box)] = box.tagName === 'SELECT' ?
        (box.selectedIndex >= 0 ? box.options[box.selectedIndex].text : '') : box.value;
    if (box.tagName === 'INPUT')
      selected[nameInMain(box)] = box.value.substring(box.selectionStart, box.selectionEnd);
  }
  // A closed dialog's element may stay a while after it, under the same name: the open one counts.
  const message = document.querySelector('dialog.tm-form[open]#tm-MessageDialog');
  const messageText = message && message.querySelector('#tm-MessageDialog-MessageText .tm-text');
  const status = main && main.querySelector('[role=status]');
  const help = document.querySelector('dialog.tm-help[open]');
  return {
    window: activeName,
    focus: controlName(document.activeElement),
    dialog: activeName === 'MessageDialog' ?
        [message.querySelector('.tm-title').textContent, messageText ? messageText.textContent : '(no text)'] :
        [activeName],
    highlighted: boxes.filter((box) => box.tagName === 'INPUT' &&
                                       getComputedStyle(box).backgroundColor === 'rgb(0, 255, 255)')
        .map(nameInMain),
    texts,
    selected,
    answer: status ? status.textContent : '(no status panel)',
    helpOpen: help ? help.querySelector('.tm-help-caption').textContent : null,
    helpShown: window.tallymereHelpShown || 0,
    beeps: window.tallymereBeeps || 0,
    ended: open.length === 0,
    // Input reaches a window once the focus is in it; with every form gone nothing more comes.
    settled: open.length === 0 || !!(document.activeElement && document.activeElement.closest('dialog[open]')),
  };
}

class CasePlayer {
  constructor(page) {
    this.page = page;
    this.helpSeen = 0;
    this.helpMatched = [];
  }

  state() { return this.page.evaluate(pageState); }

  // Input goes once the page has handled what came before it: a frame has been drawn and the
  // tasks it queued have run (a closed dialog's modal loop ends in one of those), and the focus
  // is in an open window.
  async settle() {
    await this.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0))));
    const deadline = Date.now() + PATIENCE_MS;
    while (!(await this.state()).settled && Date.now() < deadline) await this.page.waitForTimeout(10);
  }

  async play(step) {
    switch (step.verb) {
      case 'key':
        for (const key of step.words) {
          await this.settle();
          await this.page.keyboard.press(keyName(key));
        }
        return;
      case 'type':
        await this.settle();
        await this.page.keyboard.type(step.words[0]);
        return;
      case 'click': {
        await this.settle();
        const {window} = await this.state();
        await this.page.click(`dialog.tm-form[open]#tm-${window} [id="tm-${window}-${step.words[0]}"]`);
        return;
      }
      default:
        await this.look(step);
    }
  }

  // Waits for the state the step names, and fails with what the page shows instead.
  async look(step) {
    const deadline = Date.now() + PATIENCE_MS;
    let seen;
    for (;;) {
      const state = await this.state();
      const wanted = step.words;
      if (step.verb === 'help') {
        seen = this.helpRequests(state, wanted);
      } else if (step.verb === 'clipboard') {
        seen = [await this.page.evaluate(() => navigator.clipboard.readText())];
      } else {
        seen = this.seen(step, state);
      }
      if (JSON.stringify(seen) === JSON.stringify(wanted)) break;
      if (Date.now() > deadline) {
        assert.deepEqual(seen, wanted, `cases.txt:${step.line}: ${step.verb} ${JSON.stringify(wanted)}`);
      }
      await this.page.waitForTimeout(10);
    }
    if (step.verb === 'help') await this.closeHelp(step.words);
  }

  seen(step, state) {
    const [name] = step.words;
    switch (step.verb) {
      case 'window': return [state.window];
      case 'focus': return [state.focus];
      case 'dialog': return state.dialog;
      case 'highlighted': return state.highlighted;
      case 'text': return [name, name in state.texts ? state.texts[name] : `(no box ${name})`];
      case 'selected': return [name, name in state.selected ? state.selected[name] : `(no box ${name})`];
      // The status line tells the answer without the blanks that pad it on the panel.
      case 'answer': return [state.answer === step.words[0].trimEnd() ? step.words[0] : state.answer];
      case 'beeps': return [String(state.beeps)];
      case 'ended': return state.ended ? [] : ['(running)'];
      default: throw new Error(`cases.txt:${step.line}: no step ${step.verb}`);
    }
  }

  // The page's help window stands for the viewer. The desktop viewer keeps its window, and is
  // sent a topic it shows already no more; the page's is closed after each look, as a user goes
  // back to the program, and opens again for the next request. So a look holds when the window
  // has opened since the last one showing the last topic wanted, or has not opened and the
  // topics wanted are those of the last look.
  helpRequests(state, wanted) {
    if (state.helpShown === this.helpSeen) return this.helpMatched;
    const last = wanted[wanted.length - 1];
    if (last && state.helpOpen !== null && state.helpOpen.endsWith(topicTitle(last))) return wanted;
    return [...this.helpMatched, `(the help shows "${state.helpOpen}")`];
  }

  // A user closes the help window to go on in the program, as one leaves the desktop viewer.
  async closeHelp(matched) {
    const {helpShown} = await this.state();
    this.helpSeen = helpShown;
    this.helpMatched = matched;
    if ((await this.state()).helpOpen === null) return;
    await this.page.keyboard.press('Escape');
    await this.page.waitForFunction(() => !document.querySelector('dialog.tm-help[open]'), null,
                                    {timeout: PATIENCE_MS});
  }
}

let session;
nodeTest.before(async () => { session = await PageSession.start(pageFolder); });
nodeTest.after(async () => { await session.stop(); });

for (const c of readCases(path.join(__dirname, 'cases.txt'))) {
  const fault = KNOWN_FAULTS[c.name];
  nodeTest.test(`conformance on the page: ${c.name}`, {timeout: 120000}, async (t) => {
    const page = await session.open();
    try {
      await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
      await page.evaluate(async () => {
        await navigator.clipboard.writeText('');
        // Each time the help window opens counts as one request shown.
        window.tallymereHelpShown = 0;
        new MutationObserver((changes) => {
          for (const change of changes)
            if (change.target.matches('dialog.tm-help') && change.target.open) window.tallymereHelpShown += 1;
        }).observe(document.body, {attributes: true, attributeFilter: ['open'], subtree: true});
      });
      const player = new CasePlayer(page);
      let failure = null;
      try {
        for (const step of c.steps) {
          await player.play(step);
        }
        assert.deepEqual(session.errors, [], 'the page reported no error');
      } catch (error) {
        failure = error;
      }
      if (fault && failure === null) assert.fail(`known to fail on the page (${fault}), but it passed: drop it from KNOWN_FAULTS`);
      if (fault) t.diagnostic(`fails as known (${fault}): ${failure.message.split('\n')[0]}`);
      if (!fault && failure !== null) throw failure;
    } finally {
      await session.close();
    }
  });
}
