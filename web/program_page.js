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

  var Module = {
    canvas: canvas,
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
      var reason = String(what).replace(/\s*Build with .*$/, '');
      showFailure(program + ' stopped: ' + reason + ' If this happens at once, ' + program + '.wasm or ' +
                  program + '.js is missing from the site, beside this page.');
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
  var script = document.createElement('script');
  script.src = program + '.js';
  script.onerror = function () {
    showFailure('Cannot load ' + script.src + ': the file is missing from the site.');
  };
  body.appendChild(script);
})();
