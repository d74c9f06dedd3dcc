// Runs one of the programs on its page. The page names the program
// (data-program), the module it is compiled into (data-module, by default
// the program's own <program>.js and .wasm: the windowed programs share
// windowed_programs.js and .wasm, which the browser then fetches once for
// all their pages) and how many times it waits for a key (data-waits); the
// program draws on the canvas or writes the transcript, and this script
// shows where it is. The page loads the module's script itself, after this
// one: a script in the page runs as soon as it is there, where one added
// from here waited for the browser to lay out and paint the page first.
//
// body[data-state] tells a reader (and the browser tests) what the program
// is doing: "loading", "waiting" (a page is complete and the program waits
// for a key), "ended" or "failed".
//
// Without a keyboard (a phone, a tablet, a projector's remote mouse) a tap or
// a click on the page, or the "Next" button, turns the page as a key does;
// the program's wait takes them from Module.takePageTurn. The page is laid
// out to fit the window, and the "Full screen" button shows it as large as
// the screen allows.
(function () {
  'use strict';

  var body = document.body;
  var program = body.dataset.program;
  var module = body.dataset.module || program;
  var waits = Number(body.dataset.waits);
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');
  var output = document.getElementById('output');
  var stage = document.getElementById('stage');
  var controls = document.getElementById('controls');
  var nextButton = document.getElementById('next');
  var fullscreenButton = document.getElementById('fullscreen');

  function show(state, text) {
    body.dataset.state = state;
    status.textContent = text;
    var running = state === 'loading' || state === 'waiting';
    nextButton.disabled = !running;
    if (!running && !document.fullscreenElement) fullscreenButton.hidden = true;
    // A new status line may take more lines or fewer, and the canvas must
    // then make room: the observer below sees that after the browser's own
    // layout. Fitting here would force a layout of the page at every wait,
    // the first page's included.
    if (!controlsObserved) fitStage();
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
    if (canvas) canvas.hidden = true;
    show('failed', text);
  }

  // --- Turning the page without a key.

  // Turns asked for while a page is still being drawn are kept, as keys
  // typed ahead are: one tap, one page.
  var pageTurns = 0;
  function turnPage() {
    var state = body.dataset.state;
    if (state === 'loading' || state === 'waiting') pageTurns++;
  }
  function takePageTurn() {
    if (pageTurns === 0) return 0;
    pageTurns--;
    return 1;
  }

  // A tap or a click is a press and a release of the same pointer, close
  // together: a drag (selecting the transcript's text) or a swipe (scrolling
  // it, which the browser then cancels) turns nothing. Pointer events, since
  // SDL swallows the canvas's touch events, so no click follows a tap there.
  var TAP_SLOP_PX = 10;
  function turnOnTap(surface) {
    var down = null;
    surface.addEventListener('pointerdown', function (event) {
      down = event.isPrimary && event.button === 0 ? {id: event.pointerId, x: event.clientX, y: event.clientY} : null;
    });
    surface.addEventListener('pointercancel', function () { down = null; });
    surface.addEventListener('pointerup', function (event) {
      if (!down || event.pointerId !== down.id) return;
      var moved = Math.abs(event.clientX - down.x) + Math.abs(event.clientY - down.y);
      down = null;
      if (moved <= TAP_SLOP_PX) turnPage();
    });
  }

  // Also a click from the keyboard (Enter or Space on the focused button):
  // a key on a button or a link is that control's, not the program's.
  function setUpNextButton() {
    nextButton.addEventListener('click', function () {
      nextButton.blur();
      turnPage();
    });
  }

  // --- Fitting the window.

  // The canvas keeps its 800 x 600 wherever that fits with the line and the
  // buttons under it, and is scaled down (4:3 kept) where it does not; full
  // screen it takes all the screen allows. At a whole number of device pixels
  // per canvas pixel its edges stay crisp; at any other scale it is smoothed,
  // which reads better than uneven blocks.
  var PAGE_WIDTH = 800, PAGE_HEIGHT = 600;
  function fitCanvas(full) {
    var room = stage.clientWidth;
    var above = full ? 0 : stage.getBoundingClientRect().top + window.scrollY;
    var height = window.innerHeight - above - controls.offsetHeight - (full ? 0 : 8);
    var scale = Math.min(room / PAGE_WIDTH, height / PAGE_HEIGHT);
    if (!full) scale = Math.min(1, scale);
    scale = Math.max(scale, 0.1);
    canvas.style.width = Math.floor(PAGE_WIDTH * scale) + 'px';
    canvas.style.height = Math.floor(PAGE_HEIGHT * scale) + 'px';
    var devicePixels = scale * (window.devicePixelRatio || 1);
    var whole = Math.abs(devicePixels - Math.round(devicePixels)) < 0.01;
    canvas.style.imageRendering = whole ? 'pixelated' : 'auto';
  }

  // The transcript's box fills what the window leaves, and scrolls as a
  // terminal does, with the newest line at its foot.
  function fitOutput(full) {
    var above = full ? 0 : output.getBoundingClientRect().top + window.scrollY;
    var height = window.innerHeight - above - controls.offsetHeight - (full ? 0 : 8);
    output.style.height = Math.max(height, 160) + 'px';
  }

  // A page may fit its canvas itself (the explorer's, at the device's
  // pixels): Module.fitCanvas.
  function fitStage() {
    var full = document.fullscreenElement === stage;
    if (canvas && !canvas.hidden) (Module.fitCanvas || fitCanvas)(full);
    if (output) fitOutput(full);
  }

  function setUpFullscreen() {
    if (!stage.requestFullscreen) {
      fullscreenButton.hidden = true;
      return;
    }
    // The keys go on to the program, full screen or not.
    fullscreenButton.addEventListener('click', function () {
      fullscreenButton.blur();
      if (canvas && !canvas.hidden) canvas.focus({preventScroll: true});
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else {
        stage.requestFullscreen().catch(function () {});
      }
    });
    document.addEventListener('fullscreenchange', function () {
      var full = document.fullscreenElement === stage;
      fullscreenButton.textContent = full ? 'Leave full screen' : 'Full screen';
      body.dataset.fullscreen = full ? 'yes' : 'no';
      fitStage();
    });
  }

  turnOnTap(canvas || output);
  setUpNextButton();
  setUpFullscreen();
  window.addEventListener('resize', fitStage);
  var controlsObserved = typeof ResizeObserver === 'function';
  if (controlsObserved) new ResizeObserver(fitStage).observe(controls);

  // The transcript arrives byte by byte on standard output and is put on
  // the page whole, as a terminal shows it, each time the program waits.
  var pending = [];
  var decoder = new TextDecoder();
  function flushOutput() {
    if (!output || pending.length === 0) return;
    output.textContent += decoder.decode(new Uint8Array(pending), {stream: true});
    pending = [];
  }

  // The newest text in view, as on a terminal.
  function showLatest() {
    if (output) output.scrollTop = output.scrollHeight;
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

  // Enter on a link follows it, Space on a button presses it.
  function isOnControl(event) {
    var target = event.target;
    return !!target && !!target.closest && !!target.closest('a, button, input, select, textarea');
  }

  function isProgramKey(event) {
    return programRuns() && KEYS_SENDING_NOTHING.indexOf(event.key) < 0 && !isBrowserKey(event) &&
           !isOnControl(event);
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

  // The page's canvas has the focus from the start (its autofocus, which the
  // browser gives when it next lays the page out; a focus() here would lay
  // it out at once, before the program has even loaded). SDL prevents the
  // default of a mouse press on the canvas, and with it the focus a click
  // gives: it is given here instead.
  function giveCanvasTheKeys() {
    canvas.tabIndex = 0;
    if (!canvas.autofocus) canvas.focus();
    canvas.addEventListener('pointerdown', function () { canvas.focus(); });
  }

  // What the runtime's reason for giving up means for whoever hosts the site.
  function explainAbort(reason) {
    var wasm = module + '.wasm';
    if (/wasm-unsafe-eval|unsafe-eval|Refused to compile/i.test(reason)) {
      return 'the server\'s Content-Security-Policy forbids WebAssembly, so ' + wasm + ' cannot run. The ' +
             'policy must allow it with \'wasm-unsafe-eval\' in script-src (or default-src). (' + reason + ')';
    }
    if (/CompileError|LinkError|magic|section|out of bounds|unexpected end|expected/i.test(reason)) {
      return wasm + ' could not be compiled: the file on the server is damaged or cut short (copy it again ' +
             'from the build). (' + reason + ')';
    }
    return reason + ' If this happens at once, ' + wasm + ' or ' + module + '.js is missing from the site, ' +
           'beside this page.';
  }

  // --- The program's WebAssembly, compiled from here.
  //
  // This script runs as soon as it is there, while the module's much larger
  // script is still on its way and then being run: the runtime would ask for
  // the .wasm only at the end of that, and the browser lays the page out and
  // paints it in between. Started here, the compiling goes on meanwhile.
  // Like the runtime, a server that does not send the file as
  // application/wasm has its bytes compiled whole instead.
  function compileEarly(url) {
    function fetched() {
      return fetch(url, {credentials: 'same-origin'});
    }
    function compiledWhole() {
      return fetched().then(function (response) {
        if (!response.ok) throw 'failed to load wasm binary file at \'' + url + '\' (' + response.status + ')';
        return response.arrayBuffer();
      }).then(function (bytes) { return WebAssembly.compile(bytes); });
    }
    var compiled = typeof WebAssembly.compileStreaming === 'function' ?
      WebAssembly.compileStreaming(fetched()).catch(compiledWhole) : compiledWhole();
    // Should the module's script never come (it is missing), nobody else
    // waits on this: its failure is not one more error on the console.
    compiled.catch(function () {});
    return compiled;
  }

  // The runtime's hook for making the instance itself: it hands over what
  // the module imports and takes the instance back, and the program starts
  // there. A failure to compile or instantiate ends the program as the
  // runtime's own would, with the same explanation; what the program itself
  // throws is left to the runtime, as before.
  function instantiateCompiled(compiled) {
    return function (imports, receive) {
      compiled.then(function (compiledModule) {
        return WebAssembly.instantiate(compiledModule, imports).then(function (instance) {
          return {instance: instance, module: compiledModule};
        });
      }).then(function (made) {
        receive(made.instance, made.module);
      }, function (reason) {
        console.error('failed to prepare ' + module + '.wasm: ' + reason);
        Module.onAbort(reason);
      });
      return {};
    };
  }

  var Module = {
    // The program's argv[0], as its name would be natively: a shared
    // module's entry picks the program by it.
    thisProgram: program,
    canvas: canvas,
    keyboardListeningElement: canvas ? programKeysOf(canvas) : undefined,
    isProgramKey: isProgramKey,
    takePageTurn: takePageTurn,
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
      var next = count < waits ? 'A key, a tap or Next for the next page.' : 'A key, a tap or Next to end the program.';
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

  // A script missing from the site fails with no word but this event,
  // which does not bubble: it is caught on its way down to the script.
  window.addEventListener('error', function (event) {
    var target = event.target;
    if (target && target.tagName === 'SCRIPT' && target.getAttribute('src') === module + '.js')
      showFailure('Cannot load ' + target.src + ': the file is missing from the site.');
  }, true);

  // Browsers refuse a page opened from the disk the program's .wasm file, and
  // some then wait for ever: say so at once. The module's script still runs:
  // it is handed a start of the program that never completes, so that it
  // neither asks for the file nor reports the refusal over this message.
  if (location.protocol === 'file:') {
    Module.instantiateWasm = function () { return {}; };
    showFailure(program + ' runs only from a web server: this page was opened as a file, and the browser does ' +
                'not let it load ' + module + '.wasm. Serve the folder (for example with scripts/web.sh --serve) ' +
                'and open the page from there.');
    return;
  }

  Module.instantiateWasm = instantiateCompiled(compileEarly(module + '.wasm'));
  show('loading', 'Loading ' + program + '…');
  if (canvas) {
    prepareCanvasForReading();
    giveCanvasTheKeys();
  }
})();
