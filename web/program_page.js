// Runs one of the programs on its page. The page names the program
// (data-program) and how many times it waits for a key (data-waits); the
// program's own code, compiled to <program>.js and .wasm, draws on the
// canvas or writes the transcript, and this script shows where it is.
//
// body[data-state] tells a reader (and the browser tests) what the program
// is doing: "loading", "waiting" (a page is complete and the program waits
// for a key), "ended" or "failed".
(function () {
  'use strict';

  var body = document.body;
  var program = body.dataset.program;
  var waits = Number(body.dataset.waits);
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');
  var output = document.getElementById('output');

  function show(state, text) {
    body.dataset.state = state;
    status.textContent = text;
  }

  function showEnd(text) {
    show('ended', text + ' ');
    var again = document.createElement('a');
    again.href = location.pathname.split('/').pop() || 'index.html';
    again.textContent = 'Start it again';
    status.appendChild(again);
    status.appendChild(document.createTextNode(' (or reload the page).'));
  }

  function showFailure(text) {
    show('failed', text);
    if (canvas) canvas.hidden = true;
  }

  // The transcript arrives byte by byte on standard output and is put on
  // the page whole, as a terminal shows it, each time the program waits.
  var pending = [];
  var decoder = new TextDecoder();
  function flushOutput() {
    if (!output || pending.length === 0) return;
    output.textContent += decoder.decode(new Uint8Array(pending), {stream: true});
    pending = [];
  }

  // The newest text and the line under it in view, as on a terminal.
  function showLatest() {
    if (output) status.scrollIntoView({block: 'end'});
  }

  // --- Which keys are the program's.
  //
  // A key turns a page only while the program runs; the browser's own keys
  // and those of moving around the page keep their meaning, as do keys that
  // a terminal sends nothing for.
  var KEYS_SENDING_NOTHING = ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'Super', 'Hyper', 'Fn',
                              'FnLock', 'CapsLock', 'NumLock', 'ScrollLock', 'Symbol', 'SymbolLock', 'Dead',
                              'Unidentified'];
  // Help, find, reload, address bar, caret browsing, menu, full screen, tools.
  var BROWSER_FUNCTION_KEYS = ['F1', 'F3', 'F5', 'F6', 'F7', 'F10', 'F11', 'F12'];

  function isBrowserKey(event) {
    // AltGr, which some systems report as Ctrl and Alt, types characters.
    var altGraph = event.getModifierState && event.getModifierState('AltGraph');
    if ((event.ctrlKey || event.metaKey || event.altKey) && !altGraph) return true;
    return event.key === 'Tab' || event.key === 'ContextMenu' || BROWSER_FUNCTION_KEYS.indexOf(event.key) >= 0;
  }

  function programRuns() {
    return body.dataset.state === 'loading' || body.dataset.state === 'waiting';
  }

  function isProgramKey(event) {
    return programRuns() && KEYS_SENDING_NOTHING.indexOf(event.key) < 0 && !isBrowserKey(event);
  }

  // SDL listens where it is told and takes every key it hears (it prevents
  // the browser's action). It is told to listen here: on the canvas, so
  // only while the canvas has the focus, and it hears the program's keys
  // alone.
  function programKeysOf(element) {
    return {
      addEventListener: function (type, listener) {
        element.addEventListener(type, function (event) {
          if (isProgramKey(event)) listener(event);
        });
      }
    };
  }

  // The program reads its pages back from the canvas after each one; a
  // context made for that keeps its pixels where they are read. The context
  // asked for first is the one the program gets.
  function prepareCanvasForReading() {
    canvas.getContext('2d', {willReadFrequently: true});
  }

  // SDL prevents the default of a mouse press on the canvas, and with it
  // the focus a click gives: it is given here instead.
  function giveCanvasTheKeys() {
    canvas.tabIndex = 0;
    canvas.focus();
    canvas.addEventListener('pointerdown', function () { canvas.focus(); });
  }

  // What the runtime's reason for giving up means for whoever hosts the site.
  function explainAbort(reason) {
    var wasm = program + '.wasm';
    if (/wasm-unsafe-eval|unsafe-eval|Refused to compile/i.test(reason)) {
      return 'the server\'s Content-Security-Policy forbids WebAssembly, so ' + wasm + ' cannot run. The ' +
             'policy must allow it with \'wasm-unsafe-eval\' in script-src (or default-src). (' + reason + ')';
    }
    if (/CompileError|LinkError|magic|section|out of bounds|unexpected end|expected/i.test(reason)) {
      return wasm + ' could not be compiled: the file on the server is damaged or cut short (copy it again ' +
             'from the build). (' + reason + ')';
    }
    return reason + ' If this happens at once, ' + wasm + ' or ' + program + '.js is missing from the site, ' +
           'beside this page.';
  }

  var Module = {
    canvas: canvas,
    keyboardListeningElement: canvas ? programKeysOf(canvas) : undefined,
    isProgramKey: isProgramKey,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    preRun: [function () {
      if (!output) return;
      // No input (end of file at once), bytes of standard output kept for
      // the page, standard error to the browser's console.
      FS.init(function () { return null; }, function (byte) { pending.push(byte); }, null);
    }],
    onPageWait: function (count) {
      flushOutput();
      if (count === 1) body.dataset.firstPageMs = String(Math.round(performance.now()));
      var next = count < waits ? 'Press any key for the next page.' : 'Press any key to end the program.';
      show('waiting', 'Page ' + count + ' of ' + waits + '. ' + next);
      showLatest();
    },
    showStartFailure: function (message) {
      showFailure(program + ' could not start: ' + message);
    },
    onExit: function (code) {
      flushOutput();
      if (code === 0) {
        // As the window closes when the native program ends.
        if (canvas) canvas.hidden = true;
        showEnd('The program has ended.');
        showLatest();
      } else if (body.dataset.state !== 'failed') {
        showFailure(program + ' stopped with status ' + code + '.');
      }
    },
    onAbort: function (what) {
      showFailure(program + ' stopped: ' + explainAbort(String(what).replace(/\s*Build with .*$/, '')));
    }
  };
  window.Module = Module;

  // Browsers refuse a page opened from the disk the program's .wasm file, and
  // some then wait for ever: say so at once.
  if (location.protocol === 'file:') {
    showFailure(program + ' runs only from a web server: this page was opened as a file, and the browser does ' +
                'not let it load ' + program + '.wasm. Serve the folder (for example with scripts/web.sh --serve) ' +
                'and open the page from there.');
    return;
  }

  show('loading', 'Loading ' + program + '…');
  if (canvas) {
    prepareCanvasForReading();
    giveCanvasTheKeys();
  }
  var script = document.createElement('script');
  script.src = program + '.js';
  script.onerror = function () {
    showFailure('Cannot load ' + script.src + ': the file is missing from the site.');
  };
  body.appendChild(script);
})();
