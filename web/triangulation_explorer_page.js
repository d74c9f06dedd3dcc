// What triangulation_explorer's page does beyond program_page.js, which the
// build puts before it in the one script that every page loads: the
// program waits for input without end, not for a count of pages; a tap on
// the canvas is a click at that place, not a page turn; and the "Next step"
// button is the one page turn the program takes.
//
// The canvas has the device's own pixels: the program draws its page for
// the canvas's shown size times the device pixel ratio, so that the text
// is sharp on a phone and on a projector. On a narrow screen (a phone,
// either way up) the page shows the program's controls as buttons of its
// own, which the program offers (Module.showPageButtons), under the canvas
// or beside it, and the canvas takes the rest of the window; the program
// then draws no column of controls, and no text under 12 CSS pixels.
// Module.hostPage tells the program the layout, Module.takeHostChange that
// it changed, Module.takePageButton which button was pressed.
(function () {
  'use strict';

  var body = document.body;
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');
  var stage = document.getElementById('stage');
  var controls = document.getElementById('controls');
  var nextButton = document.getElementById('next');
  var pageButtons = document.getElementById('pagebuttons');
  var Module = window.Module;
  if (body.dataset.program !== 'triangulation_explorer') return;
  if (!Module || !canvas) return;  // program_page.js has already said why

  var problem = '';
  Module.onPageWait = function (count) {
    // The canvas keeps its size whatever lines the status takes (roomUnder).
    if (count === 1) body.dataset.firstPageMs = String(Math.round(performance.now()));
    body.dataset.state = 'waiting';
    status.textContent = (body.classList.contains('compact') ?
      'Tap the buttons, the diagonals and the figures.' :
      'Keys as below, or click the controls, the diagonals and the figures.') + problem;
  };
  Module.onGlyphsMissing = function (why) {
    problem = ' Some text is drawn at another size: ' + why + '.';
  };

  // --- The layout, at the device's pixels.

  // The page's smallest text on a phone, and the sizes the program draws
  // (page_export --size takes the same).
  var LEAST_TEXT_CSS_PX = 12;
  var PAGE = {width: 800, height: 600, least: [320, 240], most: [3840, 2160]};
  var narrow = window.matchMedia('(max-width: 699px), (max-height: 499px)');
  var changes = 0;
  // Worked out when the program first asks for it (its start), not while the
  // page loads: a layout forced then held the program's start back by some
  // 2 ms.
  var hostPage = null;
  Object.defineProperty(Module, 'hostPage', {
    get: function () {
      if (!hostPage) Module.fitCanvas(document.fullscreenElement === stage);
      return hostPage;
    }
  });
  Module.takeHostChange = function () {
    if (changes === 0) return 0;
    changes = 0;
    return 1;
  };

  function clamp(value, least, most) { return Math.max(least, Math.min(most, value)); }

  // The room the line and the buttons under the canvas take, as first laid
  // out in each layout: a status line that takes more lines later does not
  // make the canvas smaller, which would be a new page for the program to
  // draw (the window scrolls instead).
  var controlsRoom = {};
  function roomUnder(layout) {
    if (!(layout in controlsRoom)) controlsRoom[layout] = controls.offsetHeight;
    return controlsRoom[layout];
  }

  // The canvas's shown size in CSS pixels, for the window as it is.
  function shownSize(full, compact, across) {
    var above = full ? 0 : stage.getBoundingClientRect().top + window.scrollY;
    var height = window.innerHeight - above - (full ? 0 : 8);
    if (compact && across) {
      return {width: stage.clientWidth - pageButtons.offsetWidth - 6, height: height};
    }
    if (compact) {
      return {width: stage.clientWidth, height: height - pageButtons.offsetHeight - roomUnder('compact') - 6};
    }
    height -= roomUnder(full ? 'full' : 'page');
    if (full) return {width: stage.clientWidth, height: height};
    // As the other programs' pages: 800 x 600 at most, 4:3 kept.
    var scale = Math.min(1, stage.clientWidth / PAGE.width, height / PAGE.height);
    return {width: PAGE.width * scale, height: PAGE.height * scale};
  }

  // The buttons are made when the page first shows them: a wide window
  // never does, and its first page comes sooner without them.
  var buttonLabels = [];
  function makePageButtons() {
    if (pageButtons.childElementCount === buttonLabels.length) return;
    pageButtons.textContent = '';
    buttonLabels.forEach(function (label, k) {
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      button.addEventListener('click', function () {
        button.blur();
        if (body.dataset.state === 'loading' || body.dataset.state === 'waiting') buttonPresses.push(k);
      });
      pageButtons.appendChild(button);
    });
  }

  Module.fitCanvas = function (full) {
    var compact = narrow.matches && buttonLabels.length > 0;
    if (compact) makePageButtons();
    var across = compact && window.innerWidth > window.innerHeight;
    body.classList.toggle('compact', compact);
    body.classList.toggle('across', across);
    pageButtons.hidden = !compact;
    nextButton.hidden = compact;  // the buttons' "Step +" is the same
    var ratio = window.devicePixelRatio || 1;
    var shown = shownSize(full, compact, across);
    var width = clamp(Math.floor(shown.width * ratio), PAGE.least[0], PAGE.most[0]);
    var height = clamp(Math.floor(shown.height * ratio), PAGE.least[1], PAGE.most[1]);
    // SDL sets the canvas's own width and height, and clears any shown size
    // set on its style: the page's rule reads these instead.
    canvas.style.setProperty('--canvas-width', width / ratio + 'px');
    canvas.style.setProperty('--canvas-height', height / ratio + 'px');
    body.dataset.fitted = 'yes';
    var least = compact ? Math.round(LEAST_TEXT_CSS_PX * ratio) : 0;
    var had = hostPage;
    if (had && had.width === width && had.height === height && had.buttons === compact && had.leastText === least)
      return;
    hostPage = {width: width, height: height, buttons: compact, leastText: least};
    changes++;
  };
  narrow.addEventListener('change', function () { Module.fitCanvas(document.fullscreenElement === stage); });

  // --- The program's controls as the page's buttons.

  var buttonPresses = [];
  Module.takePageButton = function () { return buttonPresses.length ? buttonPresses.shift() : -1; };
  Module.showPageButtons = function (labels) {
    buttonLabels = labels;
    pageButtons.textContent = '';
    if (narrow.matches) Module.fitCanvas(document.fullscreenElement === stage);
  };

  // program_page.js counts taps on the canvas as page turns too; here they
  // are clicks, which SDL hands over itself, so only the button counts.
  var steps = 0;
  Module.takePageTurn = function () {
    if (steps === 0) return 0;
    steps--;
    return 1;
  };
  // Presses while the program still loads are kept too, for its first wait,
  // as keys typed ahead are; none once it has ended or failed.
  nextButton.addEventListener('click', function () {
    var state = body.dataset.state;
    if (state === 'loading' || state === 'waiting') steps++;
  });

  // This SDL takes a touch's position relative to the viewport for one
  // relative to the document, which is off once the page is scrolled; the
  // browser works out a mouse event's position itself. The touch itself is
  // kept from the page, which would scroll or zoom, and from SDL.
  // A made-up event's pageX and pageY are its clientX and clientY, whatever
  // the scroll, and SDL reads the page's: they are set to the touch's own.
  function asMouse(type, touch) {
    var mouse = new MouseEvent(type, {
      bubbles: true, cancelable: true, button: 0, buttons: type === 'mousedown' ? 1 : 0,
      clientX: touch.clientX, clientY: touch.clientY, screenX: touch.screenX, screenY: touch.screenY
    });
    Object.defineProperty(mouse, 'pageX', {value: touch.pageX});
    Object.defineProperty(mouse, 'pageY', {value: touch.pageY});
    canvas.dispatchEvent(mouse);
  }
  function onTouch(event) {
    if (event.target !== canvas) return;
    event.preventDefault();
    event.stopPropagation();
    var touch = event.changedTouches[0];
    if (!touch) return;
    if (event.type === 'touchstart') asMouse('mousedown', touch);
    if (event.type === 'touchend') asMouse('mouseup', touch);
  }
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
    window.addEventListener(type, onTouch, {capture: true, passive: false});
  });
})();
