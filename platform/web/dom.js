// The page's side of the web backend: the DOM elements behind the peers, their events handed to
// the model, and the 2D canvases the model paints on. Linked in with --js-library; the C++ side
// (platform/web/dom.h) calls the tm_* functions and the page calls back the tm_* exports.
//
// Elements are kept by number; number 0 is none. What the model paints goes on a canvas of the
// element's own, under its other content, redrawn at the next animation frame after an
// invalidate.

mergeInto(LibraryManager.library, {
  $TM__postset: 'TM.start();',
  // The numbers shared with the C++ side, written from its enums at build time (boundary_js.cpp).
  $TM__deps: ['$TMB'],
  $TM: {
    elements: [null],
    events: [0],       // the ControlEvents object each element reports to
    kinds: [0],
    dirty: null,
    frameAsked: false,
    ctx: null,         // the context being painted
    z: 1,
    // Why the next focus event comes: set while the program moves the focus, and by a pointer
    // going down on an element.
    reason: -1,
    pointerReason: false,
    pageBlurred: false,
    current: null,     // the DOM event being handled by the model
    modals: [],        // open modal forms, innermost last
    // Below this width the page is a narrow screen, where forms take their layouts in one
    // column; the root element has the class tm-narrow meanwhile.
    narrowWidth: 600,
    narrow: false,
    // Set while an Escape key goes down: the cancel event a dialog then gets is that key's.
    escapeDown: false,
    wake: null,        // resumes the modal loop while it waits
    resume: null,      // resumes the modal loop that has ended, until it has
    ended: false,
    // The program's start runs in parts of about this many milliseconds, each a task of the
    // page's own, so that the page paints and takes input between them (tm_start_pause); the
    // main form's first painting takes a frame for each part of about paintSlice milliseconds,
    // as the compositor takes each frame's canvases in about as long again.
    startSlice: 3,
    paintSlice: 2,
    starting: false,   // from the application's making until its main form is shown
    sliceStart: 0,
    held: [],          // the page's events that came while the start was put aside

    help: null,
    // The help viewer's window: its caption in the bar (the viewer's window title), the page
    // below it as the desktop viewer lays it out, the topic's title first.
    helpPanel: function() {
      if (TM.help) return TM.help;
      var panel = document.createElement('dialog');
      panel.className = 'tm-help';
      panel.setAttribute('aria-labelledby', 'tm-help-caption');
      var bar = document.createElement('div');
      bar.className = 'tm-help-bar';
      var caption = document.createElement('div');
      caption.id = 'tm-help-caption';
      caption.className = 'tm-help-caption';
      var close = document.createElement('button');
      close.type = 'button';
      close.textContent = 'Close';
      close.addEventListener('click', TM.closeHelp);
      bar.appendChild(caption);
      bar.appendChild(close);
      var body = document.createElement('div');
      body.className = 'tm-help-body';
      body.tabIndex = 0;
      panel.appendChild(bar);
      panel.appendChild(body);
      panel.addEventListener('cancel', function(e) { e.preventDefault(); TM.closeHelp(); });
      panel.tmCaption = caption;
      panel.tmBody = body;
      document.getElementById('tallymere').appendChild(panel);
      TM.help = panel;
      return panel;
    },
    closeHelp: function() {
      var panel = TM.help;
      if (!panel || !panel.open) return;
      TM.withReason(TMB.Reason.Activation, function() { panel.close(); });
      var session = panel.tmSession;
      if (session) TM.call(function() { Module['_tm_help_closed'](session); });
    },
    // Keys in the help panel are the panel's: Escape closes it.
    helpKey: function(e) {
      var panel = TM.help;
      if (!panel || !panel.open || !panel.contains(document.activeElement)) return false;
      if (e.key === 'Escape') {
        e.preventDefault();
        TM.closeHelp();
      }
      return true;
    },


    start: function() {
      TM.dirty = new Set();
      TM.unshown = new Set();
      TM.extents = new Map();
      document.addEventListener('keydown', TM.onKeyDown, true);
      // A tap focuses at the mouse events the browser makes of it after the touch has ended.
      var pointerDown = function() { TM.pointerReason = true; };
      var pointerUp = function() { setTimeout(function() { TM.pointerReason = false; }, 0); };
      document.addEventListener('pointerdown', pointerDown, true);
      document.addEventListener('mousedown', pointerDown, true);
      document.addEventListener('pointerup', pointerUp, true);
      document.addEventListener('mouseup', pointerUp, true);
      TM.narrow = TM.isNarrow();
      document.documentElement.classList.toggle('tm-narrow', TM.narrow);
      // The window's size and the browser's languages reach the program once it has started:
      // events that come while its start is put aside wait, and come again after it.
      ['resize', 'languagechange'].forEach(function(type) {
        window.addEventListener(type, function(e) {
          if (!TM.starting) return;
          e.stopImmediatePropagation();
          if (TM.held.indexOf(type) < 0) TM.held.push(type);
        }, true);
      });
      window.addEventListener('resize', TM.screenChanged);
      window.addEventListener('blur', function() { TM.pageBlurred = true; });
      window.addEventListener('languagechange', function() {
        TM.separator = null;
        if (TM.applicationEvents) TM.call(function() {
          Module['_tm_settings_changed'](TM.applicationEvents);
        });
      });
    },

    isNarrow: function() { return document.documentElement.clientWidth < TM.narrowWidth; },
    // The page turned or zoomed: the forms are laid out again where its class changed.
    screenChanged: function() {
      var narrow = TM.isNarrow();
      if (narrow === TM.narrow) return;
      TM.narrow = narrow;
      document.documentElement.classList.toggle('tm-narrow', narrow);
      if (TM.applicationEvents && !TM.ended) TM.call(function() {
        Module['_tm_screen_changed'](TM.applicationEvents);
      });
    },

    // Controls of a form captioned alike are told apart by what their descriptions say (the
    // calculator they belong to): "Full Innings, Earned Run Average".
    nameAlikeApart: function(form) {
      var named = Array.from(form.querySelectorAll('[aria-labelledby]')).filter(function(el) {
        return el.tmId && el.getAttribute('aria-description');
      });
      var nameOf = function(el) {
        return el.getAttribute('aria-labelledby').split(' ').map(function(labelId) {
          var label = document.getElementById(labelId);
          return label ? label.textContent : '';
        }).join(' ');
      };
      var names = named.map(nameOf);
      named.forEach(function(el, i) {
        if (names.indexOf(names[i]) === names.lastIndexOf(names[i])) return;
        // The labels would name it before its own name.
        el.removeAttribute('aria-labelledby');
        el.setAttribute('aria-label', names[i] + ', ' + el.getAttribute('aria-description'));
      });
    },

    // While a modal form is open, the main form's status is not live: the form coming back
    // as the dialog closes would have its old answer read again. It is live again as the next
    // answer is put in.
    quietStatus: function() {
      document.querySelectorAll('dialog.tm-main [role=status]').forEach(function(s) {
        s.setAttribute('aria-live', 'off');
      });
    },

    // Runs a call into the model for a DOM event; the model's modal loop may prevent the
    // event's default while it waits.
    call: function(f, event) {
      TM.finishModal();
      if (event) TM.inputCame = true;
      var outer = TM.current;
      TM.current = event || null;
      try { return f(); } finally { TM.current = outer; }
    },

    // A modal loop that has ended resumes before the page's next event reaches the model. Its
    // stack lies aside until then, and only one stack can: an event handled first could open a
    // dialog whose stack were put aside over it, and the two wake-ups would then resume the
    // wrong stack and one that is gone. The stack resumes only from the page's own event loop,
    // with none of the program's code running.
    finishModal: function() {
      if (TM.resume && Asyncify.exportCallStack.length === 0) TM.resume();
    },

    // A copy of the text in the program's memory, which the program frees.
    cString: function(text) {
      var size = lengthBytesUTF8(text) + 1;
      var copy = _malloc(size);
      stringToUTF8(text, copy, size);
      return copy;
    },
    // The decimal separator of the browser's language, kept until the language changes.
    separator: null,
    decimalSeparator: function() {
      if (TM.separator !== null) return TM.separator;
      var separator = '.';
      try {
        var parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
        parts.forEach(function(part) { if (part.type === 'decimal') separator = part.value; });
      } catch (e) {
        // An unknown language keeps the point.
      }
      return TM.separator = separator;
    },
    withReason: function(reason, f) {
      var outer = TM.reason;
      TM.reason = reason;
      try { f(); } finally { TM.reason = outer; }
    },
    add: function(id, el, kind, events) {
      TM.elements[id] = el;
      TM.kinds[id] = kind;
      TM.events[id] = events;
      el.tmId = id;
    },
    idOf: function(el) {
      for (; el; el = el.parentElement)
        if (el.tmId) return el.tmId;
      return 0;
    },
    // The element a child goes in: a form's client area, or the painted element itself.
    container: function(id) {
      var el = TM.elements[id];
      return el.tmClient || el;
    },
    paintCanvas: function(el, host) {
      var canvas = document.createElement('canvas');
      canvas.className = 'tm-paint';
      canvas.setAttribute('aria-hidden', 'true');
      host.appendChild(canvas);
      el.tmCanvas = canvas;
    },
    cssColor: function(rgb) { return '#' + (0x1000000 + rgb).toString(16).slice(1); },
    cssFont: function(face, px, bold) {
      // Japanese texts take the page's Japanese face where the face has no glyph for them.
      return (bold ? 'bold ' : '') + px + 'px "' + face + '", "Tallymere Japanese", sans-serif';
    },

    // The browser's key code is the model's for every key it counts (letters and digits as
    // their capitals, Space to Down in a row, F1 to F24 in a row); any other key is not told.
    keyCode: function(e) {
      var k = e.keyCode, K = TMB.Key;
      if (k === K.Back || k === K.Tab || k === K.Return || k === K.Escape ||
          (k >= K.Space && k <= K.Down) || k === K.Insert || k === K.Delete ||
          (k >= K.Digit0 && k <= K.Digit9) || (k >= K.A && k <= K.Z) || (k >= K.F1 && k <= K.F24))
        return k;
      return 0;
    },
    onKeyDown: function(e) {
      if (TM.ended) return;
      // The key goes to the forms as they are once an ended modal loop has resumed.
      TM.finishModal();
      if (TM.helpKey(e)) return;
      var vk = TM.keyCode(e);
      if (vk === 0) return;
      if (vk === TMB.Key.Escape) {
        TM.escapeDown = true;
        setTimeout(function() { TM.escapeDown = false; }, 0);
      }
      var id = TM.idOf(document.activeElement);
      // A key with no control of ours focused goes to the innermost open form.
      if (id === 0 || !TM.elements[id]) {
        var top = TM.modals.length ? TM.modals[TM.modals.length - 1] : TM.mainForm;
        if (!top) return;
        id = top;
      }
      var el = TM.elements[id];
      // Enter on a button is the model's; the browser would press the button.
      if (vk === TMB.Key.Return && TM.kinds[id] === TMB.Kind.Button) e.preventDefault();
      var held = TMB.Modifier;
      var shift = (e.shiftKey ? held.Shift : 0) | (e.ctrlKey ? held.Ctrl : 0) |
                  (e.altKey ? held.Alt : 0);
      var taken = TM.call(function() {
        return Module['_tm_key_down'](TM.events[id], vk, shift);
      }, e);
      if (taken) {
        e.preventDefault();
        e.stopPropagation();
      } else if (vk === TMB.Key.Escape && TM.modals.length) {
        // Escape in a modal form is the program's key alone: the browser would close the
        // dialog, and after a first refusal closes it without asking.
        e.preventDefault();
      }
      void el;
    },
    onFocus: function(id) {
      var reason = TM.reason;
      if (reason < 0) {
        if (TM.pointerReason) reason = TMB.Reason.Mouse;
        else if (TM.pageBlurred) reason = TMB.Reason.Activation;
        else reason = TMB.Reason.Keyboard;
      }
      TM.pageBlurred = false;
      TM.call(function() { Module['_tm_focus_in'](TM.events[id], reason); });
    },

    invalidate: function(id) {
      TM.dirty.add(id);
      if (TM.frameAsked) return;
      TM.frameAsked = true;
      requestAnimationFrame(TM.paintAll);
    },
    paintAll: function() {
      TM.frameAsked = false;
      var ids = Array.from(TM.dirty);
      if (TM.firstPainting && !TM.inputCame) {
        var start = performance.now(), painted = 0;
        while (painted < ids.length && (painted === 0 || performance.now() - start < TM.paintSlice)) {
          TM.dirty.delete(ids[painted]);
          TM.paint(ids[painted++]);
        }
        if (TM.dirty.size === 0) TM.firstPaintDone();
        else if (!TM.frameAsked) {
          TM.frameAsked = true;
          requestAnimationFrame(TM.paintAll);
        }
        return;
      }
      TM.dirty.clear();
      ids.forEach(TM.paint);
      if (TM.firstPainting) TM.firstPaintDone();
    },
    firstPainting: false,  // while the main form's first painting is under way
    firstPainted: false,
    // A key or a click has gone into the program: what is left of the first painting comes in
    // the next frame, with what the input changed.
    inputCame: false,
    // Once the main form is painted whole, the page's static picture of the window under it has
    // served. That is made invisible rather than removed or undisplayed, either of which takes
    // it out of the browser's record of what the page has painted (its largest contentful paint).
    firstPaintDone: function() {
      TM.firstPainting = false;
      TM.firstPainted = true;
      document.querySelectorAll('.tm-first').forEach(function(first) {
        first.style.visibility = 'hidden';
      });
    },
    // Elements of a form not shown, or hidden themselves, are painted once they are shown.
    unshown: null,
    shown: function(el) {
      var form = el.closest('dialog');
      return form !== null && form.open && el.closest('[hidden]') === null;
    },
    paintUnshown: function() {
      TM.unshown.forEach(TM.invalidate);
      TM.unshown.clear();
    },
    paint: function(id) {
      var el = TM.elements[id];
      if (!el || !el.tmCanvas) return;
      if (!TM.shown(el)) {
        TM.unshown.add(id);
        return;
      }
      var w = el.tmWidth || 0, h = el.tmHeight || 0;
      var canvas = el.tmCanvas;
      var ratio = window.devicePixelRatio || 1;
      canvas.style.width = w + 'px';
      canvas.style.height = h + 'px';
      canvas.width = Math.max(1, Math.round(w * ratio));
      canvas.height = Math.max(1, Math.round(h * ratio));
      var ctx = canvas.getContext('2d');
      ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
      ctx.clearRect(0, 0, w, h);
      ctx.save();
      TM.ctx = ctx;
      try {
        TM.call(function() { Module['_tm_paint'](TM.events[id], w, h); });
      } finally {
        ctx.restore();
        TM.ctx = null;
      }
    },

    // Text as the model lays it out: lines broken at CR LF, CR or LF, with word wrap also at
    // blanks to fit the width; with mnemonics "&x" underlines x and "&&" is "&".
    measurer: null,
    measurerFont: '',
    fontMetrics: {},
    // Extents already measured, by font, flags, wrap width and text: the fonts are loaded
    // before the program starts and do not change.
    extents: null,
    metrics: function(font) {
      if (!TM.measurer) TM.measurer = document.createElement('canvas').getContext('2d');
      var ctx = TM.measurer;
      // Reading a context's font back is slow; the last one set is known.
      if (TM.measurerFont !== font) {
        ctx.font = font;
        TM.measurerFont = font;
      }
      var known = TM.fontMetrics[font];
      if (!known) {
        var m = ctx.measureText('Hg');
        var ascent = Math.round(m.fontBoundingBoxAscent);
        known = TM.fontMetrics[font] = {ascent: ascent,
                                        lineHeight: ascent + Math.round(m.fontBoundingBoxDescent)};
      }
      return {ctx: ctx, ascent: known.ascent, lineHeight: known.lineHeight};
    },
    withoutMnemonics: function(line) {
      var shown = '', underline = -1;
      for (var i = 0; i < line.length; ++i) {
        if (line[i] === '&' && i + 1 < line.length) {
          ++i;
          if (line[i] !== '&' && underline < 0) underline = shown.length;
        }
        shown += line[i];
      }
      return {text: shown, underline: underline};
    },
    // A word's pieces a line may break between: each Japanese character with the closing
    // punctuation after it, and each run of other characters. Made from character codes, as the
    // build passes this file's backslashes on to no regular expression.
    cjkPieces: function() {
      if (!TM.cjkPattern) {
        var range = function(a, b) { return String.fromCharCode(a) + '-' + String.fromCharCode(b); };
        var wide = range(0x3000, 0x30ff) + range(0x3400, 0x9fff) + range(0xff00, 0xffef);
        var closing = String.fromCharCode(0x3001, 0x3002, 0x300d, 0x300f, 0xff09, 0xff01, 0xff1f,
                                          0xff0c, 0xff0e, 0x30fc);
        TM.cjkPattern = new RegExp('[' + wide + '][' + closing + ']*|[^' + wide + ']+', 'g');
      }
      return TM.cjkPattern;
    },

    layoutText: function(ctx, text, flags, width) {
      var lines = text.split(/\r\n|\r|\n/);
      var out = [];
      lines.forEach(function(line) {
        var piece = (flags & TMB.TextFlags.Mnemonic) ? TM.withoutMnemonics(line) : {text: line, underline: -1};
        if (!(flags & TMB.TextFlags.WordWrap) || ctx.measureText(piece.text).width <= width) {
          out.push(piece);
          return;
        }
        // A line breaks at a blank, and between two characters of Japanese (which has no
        // blanks between words), but not before its closing punctuation.
        var pieces = [];
        piece.text.split(' ').forEach(function(word, i) {
          var parts = word.match(TM.cjkPieces()) || [''];
          parts.forEach(function(part, j) { pieces.push({text: part, joint: j > 0 ? '' : i > 0 ? ' ' : ''}); });
        });
        var current = '';
        pieces.forEach(function(part) {
          var tried = current === '' ? part.text : current + part.joint + part.text;
          if (current !== '' && ctx.measureText(tried).width > width) {
            out.push({text: current, underline: -1});
            current = part.text;
          } else {
            current = tried;
          }
        });
        out.push({text: current, underline: -1});
      });
      return out;
    },
  },

  tm_create__deps: ['$TM'],
  tm_create: function(kind, parent, events) {
    var id = TM.elements.length;
    var el;
    if (kind === TMB.Kind.Form) {
      el = document.createElement('dialog');
      el.className = 'tm-form';
      el.tabIndex = -1;
      var title = document.createElement('div');
      title.className = 'tm-title';
      title.setAttribute('aria-hidden', 'true');
      var client = document.createElement('div');
      client.className = 'tm-client';
      el.appendChild(title);
      el.appendChild(client);
      el.tmTitle = title;
      el.tmClient = client;
      TM.paintCanvas(el, client);
      title.id = 'tm-title-' + id;
      el.setAttribute('aria-labelledby', title.id);
      // A request to close the dialog from the system (a phone's back gesture) is its title
      // bar's close box; Escape is a key like any other, which the program has had.
      el.addEventListener('cancel', function(e) {
        e.preventDefault();
        if (TM.escapeDown) return;
        TM.call(function() { Module['_tm_close_requested'](TM.events[id]); }, e);
      });
      document.getElementById('tallymere').appendChild(el);
    } else {
      if (kind === TMB.Kind.Edit) {
        el = document.createElement('input');
        el.type = 'text';
        el.autocomplete = 'off';
        el.spellcheck = false;
        // The boxes take numbers: a phone offers its number pad, and any text may still be typed.
        el.inputMode = 'numeric';
      } else if (kind === TMB.Kind.ComboBox) {
        el = document.createElement('select');
      } else if (kind === TMB.Kind.Button) {
        el = document.createElement('button');
        el.type = 'button';
        TM.paintCanvas(el, el);
        el.addEventListener('click', function(e) {
          TM.call(function() { Module['_tm_clicked'](TM.events[id]); }, e);
        });
        var press = function(down) { return function() { el.tmPressed = down; TM.invalidate(id); }; };
        el.addEventListener('pointerdown', press(true));
        el.addEventListener('pointerup', press(false));
        el.addEventListener('pointerleave', press(false));
        el.addEventListener('keydown', function(e) { if (e.key === ' ') press(true)(); });
        el.addEventListener('keyup', function(e) { if (e.key === ' ') press(false)(); });
      } else {
        el = document.createElement('div');
        TM.paintCanvas(el, el);
        var text = document.createElement('span');
        text.className = 'tm-text';
        el.appendChild(text);
        el.tmText = text;
      }
      el.className = 'tm-control';
      if (kind !== TMB.Kind.Painted) {
        el.tabIndex = -1;
        el.addEventListener('focus', function() { TM.onFocus(id); });
      }
      el.style.zIndex = TM.z++;
      TM.container(parent).appendChild(el);
    }
    el.hidden = true;
    TM.add(id, el, kind, events);
    return id;
  },
  tm_destroy: function(id) {
    var el = TM.elements[id];
    if (!el) return;
    if (el.open) el.close();
    el.remove();
    TM.elements[id] = null;
    TM.events[id] = 0;
    TM.dirty.delete(id);
    TM.unshown.delete(id);
    TM.modals = TM.modals.filter(function(m) { return m !== id; });
  },
  tm_set_visible: function(id, visible) {
    var el = TM.elements[id];
    if (visible) TM.paintUnshown();
    if (TM.kinds[id] === TMB.Kind.Form) {
      // A modal dialog gives the focus back as it closes: that is the window coming back.
      if (!visible && el.open) TM.withReason(TMB.Reason.Activation, function() { el.close(); });
      if (!visible) el.hidden = true;
      return;
    }
    el.hidden = !visible;
  },
  tm_set_enabled: function(id, enabled) {
    var el = TM.elements[id];
    if ('disabled' in el && TM.kinds[id] !== TMB.Kind.Form) el.disabled = !enabled;
    else el.toggleAttribute('aria-disabled', !enabled);
  },
  tm_set_font: function(id, face, px, bold, rgb) {
    var el = TM.elements[id];
    el.style.font = TM.cssFont(UTF8ToString(face), px, bold);
    el.style.color = TM.cssColor(rgb);
  },
  tm_set_color: function(id, rgb) {
    var el = TM.elements[id];
    (el.tmClient || el).style.backgroundColor = TM.cssColor(rgb);
    TM.invalidate(id);
  },
  tm_set_text: function(id, what, text, length) {
    var el = TM.elements[id];
    var value = UTF8ToString(text, length);
    var kind = TM.kinds[id];
    if (what === TMB.Text.AccessibleName) {
      if (kind === TMB.Kind.Painted) {
        // A status line tells each answer as it comes, the same answer again included. Each
        // answer is a node of its own, put in place of the last one, so that the browser
        // tells of a new text and not of an unchanged one. A screen reader may still take the
        // same text inserted twice in a row for an echo (Orca does): every other answer ends
        // in a line break, which readers pass over and the status's text does not hold.
        if (el.tmStatus) {
          var answer = value.replace(/\s+$/, '');
          if (answer) {
            var told = document.createElement('div');
            told.textContent = answer;
            // A reader names the news by what it is ("Answer"), from the node that brought it.
            var description = el.tmText.getAttribute('aria-description');
            if (description) told.setAttribute('aria-description', description);
            el.tmToldBreak = !el.tmToldBreak;
            if (el.tmToldBreak) told.appendChild(document.createElement('br'));
            if (TM.modals.length === 0) el.tmText.setAttribute('aria-live', 'polite');
            el.tmText.replaceChildren(told);
          } else {
            el.tmText.replaceChildren();
          }
        } else {
          el.tmText.textContent = value;
        }
      } else if (kind === TMB.Kind.Form) {
        if (value) el.setAttribute('aria-label', value); else el.removeAttribute('aria-label');
      } else {
        if (value) el.setAttribute('aria-label', value); else el.removeAttribute('aria-label');
      }
    } else if (what === TMB.Text.AccessibleDescription) {
      var described = el.tmStatus ? el.tmText : el;
      if (value) described.setAttribute('aria-description', value);
      else described.removeAttribute('aria-description');
    } else if (what === TMB.Text.Caption) {
      if (kind === TMB.Kind.Form) {
        el.tmTitle.textContent = value;
        if (TM.mainForm === id) document.title = value;
        el.tmCaption = value;
      } else {
        el.tmCaption = value;
      }
    } else if (what === TMB.Text.Value) {
      el.value = value;
    } else if (what === TMB.Text.Identifier) {
      // A control is named within its form, whose name comes first.
      var form = kind === TMB.Kind.Form ? null : el.closest('dialog.tm-form');
      el.id = form && form.id ? form.id + '-' + value : 'tm-' + value;
    }
  },
  tm_set_role: function(id, role) {
    var el = TM.elements[id];
    if (role === TMB.Role.StatusBar) {
      // The status is the line's own text, not the controls that stand in it.
      el.tmText.setAttribute('role', 'status');
      el.tmText.setAttribute('aria-live', 'polite');
      el.tmStatus = true;
    } else if (role === TMB.Role.Alert) {
      el.setAttribute('role', 'alertdialog');
      el.tmAlert = true;
    } else if (role === TMB.Role.StaticText) {
      el.removeAttribute('role');
    }
  },
  tm_set_label_for: function(id, control) {
    var el = TM.elements[id];
    if (!el.id) el.id = 'tm-label-' + id;
    // A control captioned by several labels is read by them in the order they were bound.
    var bind = function(target, on) {
      if (!target) return;
      var ids = (target.getAttribute('aria-labelledby') || '').split(' ').filter(function(x) {
        return x !== '' && x !== el.id;
      });
      if (on) ids.push(el.id);
      if (ids.length) target.setAttribute('aria-labelledby', ids.join(' '));
      else target.removeAttribute('aria-labelledby');
    };
    bind(el.tmLabelFor, false);
    el.tmLabelFor = control ? TM.elements[control] : null;
    bind(el.tmLabelFor, true);
  },
  tm_focus: function(id, reason) {
    var el = TM.elements[id];
    // A control of a form not open yet is focused as the form opens.
    var form = el.closest('dialog.tm-form');
    if (form && form !== el && !form.open) {
      form.tmPendingFocus = {element: el, reason: reason};
      return;
    }
    // The page scrolls to a control that is out of sight, as on a narrow screen.
    TM.withReason(reason, function() { el.focus(); });
  },
  tm_has_focus: function(id) {
    return document.hasFocus() && document.activeElement === TM.elements[id] ? 1 : 0;
  },
  tm_invalidate: function(id) { TM.invalidate(id); },
  tm_set_bounds: function(id, left, top, width, height) {
    var el = TM.elements[id];
    el.style.left = left + 'px';
    el.style.top = top + 'px';
    el.style.width = width + 'px';
    el.style.height = height + 'px';
    el.tmWidth = width;
    el.tmHeight = height;
    TM.invalidate(id);
  },
  tm_bring_to_front: function(id) { TM.elements[id].style.zIndex = TM.z++; },
  tm_text__deps: ['malloc'],
  tm_text: function(id) {
    var el = TM.elements[id];
    var kind = TM.kinds[id];
    var value = kind === TMB.Kind.ComboBox
        ? (el.selectedIndex >= 0 ? el.options[el.selectedIndex].text : '') : el.value;
    return TM.cString(value);
  },
  tm_set_read_only: function(id, readOnly) { TM.elements[id].readOnly = !!readOnly; },
  tm_select_all: function(id) { TM.elements[id].select(); },
  // The selection in characters of the text, where the DOM counts UTF-16 units.
  tm_selection: function(id, which) {
    var el = TM.elements[id];
    var start = el.selectionStart || 0, end = el.selectionEnd || 0;
    var chars = function(units) { return Array.from(el.value.slice(0, units)).length; };
    return which === TMB.Selection.Start ? chars(start) : chars(end) - chars(start);
  },
  tm_set_items: function(id, joined, length, count) {
    var el = TM.elements[id];
    var items = count > 0 ? UTF8ToString(joined, length).split('\n') : [];
    el.replaceChildren();
    items.forEach(function(item) {
      var option = document.createElement('option');
      option.textContent = item;
      el.appendChild(option);
    });
    el.selectedIndex = -1;
  },
  tm_set_item_index: function(id, index) { TM.elements[id].selectedIndex = index; },
  tm_item_index: function(id) { return TM.elements[id].selectedIndex; },
  tm_set_drop_down_count: function(id, count) { TM.elements[id].dataset.rows = count; },
  tm_pressed: function(id) { return TM.elements[id].tmPressed ? 1 : 0; },
  tm_set_client_size: function(id, width, height) {
    var el = TM.elements[id];
    el.tmClient.style.width = width + 'px';
    el.tmClient.style.height = height + 'px';
    el.tmWidth = width;
    el.tmHeight = height;
    TM.invalidate(id);
  },
  tm_show: function(id, modal) {
    var el = TM.elements[id];
    el.hidden = false;
    if (TM.mainForm === undefined) {
      TM.mainForm = id;
      document.title = el.tmCaption || '';
    }
    if (el.open) return;
    if (TM.mainForm !== id) {
      // A dialog is described by its texts, and named by its caption.
      var texts = Array.from(el.querySelectorAll('div.tm-control')).filter(function(text) {
        return text.tmText && text.tmText.textContent !== '';
      });
      texts.forEach(function(text, i) { if (!text.id) text.id = el.id + '-text-' + i; });
      // An alert's text is its description and nothing more: a screen reader presents an alert
      // by its contents as it appears (Orca does so each time the browser reports it, which
      // Chromium does twice) and by its kind and description as the focus enters it, so text
      // that were also contents would be read again and again.
      if (el.tmAlert) texts.forEach(function(text) { text.setAttribute('aria-hidden', 'true'); });
      el.setAttribute('aria-describedby', texts.map(function(text) { return text.id; }).join(' '));
    }
    if (TM.mainForm === id) el.classList.add('tm-main');
    if (modal) TM.quietStatus();
    // The control the program chose has the focus as the form opens; a browser would otherwise
    // focus the first control, or the dialog itself.
    var pending = el.tmPendingFocus;
    el.tmPendingFocus = null;
    if (pending) pending.element.autofocus = true;
    if (modal) {
      el.showModal();
      TM.modals.push(id);
    } else {
      el.show();
    }
    if (pending) {
      pending.element.autofocus = false;
      if (document.activeElement !== pending.element && !pending.element.hidden)
        TM.withReason(pending.reason, function() { pending.element.focus(); });
    }
    if (TM.mainForm === id) TM.nameAlikeApart(el);
    // The main form's first painting takes a few frames, a slice's worth each, so that no frame
    // holds the page up for long: the compositor takes its canvases a part at a time.
    if (TM.mainForm === id && !TM.firstPainted) TM.firstPainting = true;
    TM.paintUnshown();
    if (TM.firstPainting && !TM.frameAsked) {
      TM.frameAsked = true;
      requestAnimationFrame(TM.paintAll);
    }
  },
  tm_activate: function(id) {
    var el = TM.elements[id];
    if (!el.contains(document.activeElement)) el.focus({preventScroll: true});
  },
  tm_is_active: function(id) {
    var el = TM.elements[id];
    if (!el.open || !document.hasFocus()) return 0;
    var top = TM.modals.length ? TM.modals[TM.modals.length - 1] : TM.mainForm;
    return top === id ? 1 : 0;
  },
  tm_set_modal: function(id, modal) {
    var el = TM.elements[id];
    el.tmModal = !!modal;
    if (!modal) {
      TM.modals = TM.modals.filter(function(m) { return m !== id; });
      if (el.open) el.close();
    }
  },
  // The modal loop: the model's stack sleeps here while the browser goes on handling events,
  // which come into the model as calls of their own, until tm_modal_end wakes it.
  tm_modal_wait: function(id) {
    // The key or click that opened the dialog was the program's.
    if (TM.current) TM.current.preventDefault();
    return Asyncify.handleSleep(function(wakeUp) {
      TM.wake = wakeUp;
    });
  },
  tm_modal_end: function(id) {
    var wake = TM.wake;
    TM.wake = null;
    if (!wake) return;
    // The loop ends once the event being handled is done: at the next turn of the page's event
    // loop, or before the page's next event, whichever comes first.
    var resume = function() {
      if (TM.resume !== resume) return;
      TM.resume = null;
      wake();
    };
    TM.resume = resume;
    setTimeout(resume, 0);
  },
  // A loop waiting, or ended and not yet resumed, has its stack put aside.
  tm_modal_busy: function() { return TM.wake || TM.resume ? 1 : 0; },

  // The canvas being painted.
  tm_fill: function(left, top, width, height, rgb) {
    var ctx = TM.ctx;
    ctx.fillStyle = TM.cssColor(rgb);
    ctx.fillRect(left, top, width, height);
  },
  tm_line: function(x1, y1, x2, y2, rgb) {
    var ctx = TM.ctx;
    ctx.fillStyle = TM.cssColor(rgb);
    // Both end points drawn, pixel by pixel as a one-pixel pen does; a straight line at once.
    if (x1 === x2 || y1 === y2) {
      ctx.fillRect(Math.min(x1, x2), Math.min(y1, y2), Math.abs(x2 - x1) + 1, Math.abs(y2 - y1) + 1);
      return;
    }
    var dx = Math.abs(x2 - x1), dy = Math.abs(y2 - y1);
    var steps = Math.max(dx, dy);
    for (var i = 0; i <= steps; ++i) {
      var x = steps ? x1 + Math.round((x2 - x1) * i / steps) : x1;
      var y = steps ? y1 + Math.round((y2 - y1) * i / steps) : y1;
      ctx.fillRect(x, y, 1, 1);
    }
  },
  tm_draw_text: function(left, top, width, height, text, length, face, px, bold, rgb, flags) {
    var ctx = TM.ctx;
    var font = TM.cssFont(UTF8ToString(face), px, bold);
    var m = TM.metrics(font);
    ctx.save();
    ctx.beginPath();
    ctx.rect(left, top, width, height);
    ctx.clip();
    ctx.font = font;
    ctx.fillStyle = TM.cssColor(rgb);
    ctx.textBaseline = 'alphabetic';
    var lines = TM.layoutText(ctx, UTF8ToString(text, length), flags, width);
    lines.forEach(function(line, i) {
      var y = top + i * m.lineHeight;
      ctx.fillText(line.text, left, y + m.ascent);
      if (line.underline >= 0) {
        var x = left + ctx.measureText(line.text.slice(0, line.underline)).width;
        var w = ctx.measureText(line.text.charAt(line.underline)).width;
        ctx.fillRect(Math.round(x), y + m.ascent + 1, Math.max(1, Math.round(w)), 1);
      }
    });
    ctx.restore();
  },
  tm_draw_image: function(x, y, width, height, pixels) {
    var data = new ImageData(width, height);
    var source = HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height);
    for (var i = 0; i < source.length; ++i) {
      var argb = source[i];
      data.data[i * 4] = (argb >>> 16) & 255;
      data.data[i * 4 + 1] = (argb >>> 8) & 255;
      data.data[i * 4 + 2] = argb & 255;
      data.data[i * 4 + 3] = (argb >>> 24) & 255 ? 255 : 0;
    }
    var scratch = document.createElement('canvas');
    scratch.width = width;
    scratch.height = height;
    scratch.getContext('2d').putImageData(data, 0, 0);
    TM.ctx.drawImage(scratch, x, y);
  },
  tm_clip: function(left, top, width, height) {
    var ctx = TM.ctx;
    ctx.restore();
    ctx.save();
    ctx.beginPath();
    ctx.rect(left, top, width, height);
    ctx.clip();
  },

  // Screen, fonts, sound, locale and clipboard.
  tm_screen_size: function(which) {
    return which === TMB.Screen.Width ? window.innerWidth : window.innerHeight;
  },
  tm_screen_narrow: function() { return TM.narrow ? 1 : 0; },
  tm_line_height: function(face, px, bold) {
    return TM.metrics(TM.cssFont(UTF8ToString(face), px, bold)).lineHeight;
  },
  // Writes the text's width and height to extent[0] and extent[1].
  tm_measure_text: function(face, px, bold, text, length, flags, wrapWidth, extent) {
    var font = TM.cssFont(UTF8ToString(face), px, bold);
    var value = UTF8ToString(text, length);
    var key = font + '\n' + flags + '\n' + wrapWidth + '\n' + value;
    var known = TM.extents.get(key);
    if (!known) {
      var m = TM.metrics(font);
      var lines = TM.layoutText(m.ctx, value, flags, wrapWidth);
      var widest = 0;
      lines.forEach(function(line) { widest = Math.max(widest, m.ctx.measureText(line.text).width); });
      known = [Math.ceil(widest), lines.length * m.lineHeight];
      TM.extents.set(key, known);
    }
    HEAP32[extent >> 2] = known[0];
    HEAP32[(extent >> 2) + 1] = known[1];
  },
  // The page's pictures for a message: a warning triangle, an error disc, a question disc;
  // 0xAARRGGBB pixels, alpha 0 where nothing is drawn.
  tm_system_icon: function(kind, size, pixels) {
    var canvas = document.createElement('canvas');
    canvas.width = canvas.height = size;
    var ctx = canvas.getContext('2d');
    var s = size;
    ctx.beginPath();
    if (kind === TMB.Icon.Warning) {
      ctx.moveTo(s / 2, 1); ctx.lineTo(s - 1, s - 2); ctx.lineTo(1, s - 2); ctx.closePath();
      ctx.fillStyle = '#ffcc00';
    } else {
      ctx.arc(s / 2, s / 2, s / 2 - 1, 0, 2 * Math.PI);
      ctx.fillStyle = kind === TMB.Icon.Error ? '#d42020' : '#2060c8';
    }
    ctx.fill();
    ctx.lineWidth = 1;
    ctx.strokeStyle = kind === TMB.Icon.Warning ? '#806000' : '#ffffff';
    ctx.stroke();
    ctx.fillStyle = kind === TMB.Icon.Warning ? '#000000' : '#ffffff';
    ctx.font = 'bold ' + Math.round(s * 0.7) + 'px "Liberation Sans", sans-serif';
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    ctx.fillText(kind === TMB.Icon.Warning ? '!' : kind === TMB.Icon.Error ? '\u00d7' : '?', s / 2, kind === TMB.Icon.Warning ? s * 0.6 : s / 2 + 1);
    var data = ctx.getImageData(0, 0, s, s).data;
    var out = HEAPU32.subarray(pixels >> 2, (pixels >> 2) + s * s);
    for (var i = 0; i < s * s; ++i) {
      var a = data[i * 4 + 3];
      out[i] = a < 128 ? 0 : (0xff000000 | (data[i * 4] << 16) | (data[i * 4 + 1] << 8) | data[i * 4 + 2]) >>> 0;
    }
  },
  tm_beep: function() {
    try {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!TM.audio) TM.audio = new Context();
      var audio = TM.audio;
      var tone = audio.createOscillator();
      var gain = audio.createGain();
      tone.type = 'sine';
      tone.frequency.value = 880;
      gain.gain.setValueAtTime(0.2, audio.currentTime);
      gain.gain.exponentialRampToValueAtTime(0.001, audio.currentTime + 0.15);
      tone.connect(gain);
      gain.connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.15);
    } catch (e) {
      // No sound where the page may make none.
    }
  },
  tm_decimal_separator__deps: ['malloc'],
  tm_decimal_separator: function() { return TM.cString(TM.decimalSeparator()); },
  tm_set_clipboard: function(text, length) {
    var value = UTF8ToString(text, length);
    if (navigator.clipboard) navigator.clipboard.writeText(value).catch(function() {});
  },
  // The help panel: the help viewer's window in the page. Shown beside the forms, or, while
  // a modal dialog is open, as a modal dialog above it.
  tm_help_page: function(windowTitle, title, blocks, length) {
    var panel = TM.helpPanel();
    panel.tmCaption.textContent = UTF8ToString(windowTitle);
    var body = panel.tmBody;
    var page = document.createDocumentFragment();
    var heading = document.createElement('h1');
    heading.textContent = UTF8ToString(title);
    page.appendChild(heading);
    var list = null;
    UTF8ToString(blocks, length).split('\n').forEach(function(line) {
      if (line === '') return;
      var kind = line[0];
      var element = document.createElement(kind === 'h' ? 'h2' : kind === 'l' ? 'li' : 'p');
      line.slice(1).split('\f').forEach(function(part, i) {
        if (i > 0) element.appendChild(document.createElement('br'));
        element.appendChild(document.createTextNode(part));
      });
      if (kind === 'l') {
        if (!list) {
          list = document.createElement('ul');
          page.appendChild(list);
        }
        list.appendChild(element);
      } else {
        list = null;
        page.appendChild(element);
      }
    });
    body.replaceChildren(page);
    body.scrollTop = 0;
  },
  tm_help_bring_up: function(session) {
    var panel = TM.helpPanel();
    panel.tmSession = session;
    if (panel.open && panel.tmModal !== (TM.modals.length > 0)) panel.close();
    if (!panel.open) {
      panel.tmModal = TM.modals.length > 0;
      if (panel.tmModal) panel.showModal(); else panel.show();
    }
    panel.tmBody.focus({preventScroll: true});
  },
  tm_help_in_view: function() { return TM.help && TM.help.open ? 1 : 0; },
  tm_help_hide: function() { if (TM.help && TM.help.open) TM.help.close(); },
  tm_help_turn: function(session) {
    clearTimeout(TM.helpTurn);
    if (session) TM.helpTurn = setTimeout(function() {
      TM.call(function() { Module['_tm_help_show_pending'](session); });
    }, 0);
  },
  tm_application: function(events) {
    TM.applicationEvents = events;
    TM.starting = events !== 0;
    // The task that runs main has compiled the program and set up its runtime first: the start's
    // first pause ends it.
    TM.sliceStart = -Infinity;
  },
  // A part of the start ends where it has run for a slice: its stack is put aside, and the page
  // handles what waits (a message to itself comes after the tasks already queued, without the
  // delay a chain of timers gets) before it goes on. A rewind comes back here to end.
  tm_start_pause: function() {
    if (Asyncify.state === Asyncify.State.Normal &&
        (!TM.starting || performance.now() - TM.sliceStart < TM.startSlice))
      return;
    return Asyncify.handleSleep(function(wakeUp) {
      var channel = new MessageChannel();
      channel.port1.onmessage = function() {
        channel.port1.close();
        TM.sliceStart = performance.now();
        wakeUp();
      };
      channel.port2.postMessage(0);
    });
  },
  tm_started: function() {
    if (!TM.starting) return;
    TM.starting = false;
    var held = TM.held;
    TM.held = [];
    held.forEach(function(type) { window.dispatchEvent(new Event(type)); });
    document.dispatchEvent(new Event('tallymere-started'));
  },
  tm_quit: function() {
    TM.ended = true;
    document.dispatchEvent(new CustomEvent('tallymere-ended'));
  },
});
