// What triangulation_explorer's page does beyond program_page.js, which the
// build puts before it in the one script that every page loads: the
// program waits for input without end, not for a count of pages; a tap on
// the canvas is a click at that place, not a page turn; and the "Next step"
// button is the one page turn the program takes.
(function () {
  'use strict';

  var body = document.body;
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');
  var nextButton = document.getElementById('next');
  var Module = window.Module;
  if (body.dataset.program !== 'triangulation_explorer') return;
  if (!Module || !canvas) return;  // program_page.js has already said why

  Module.onPageWait = function (count) {
    // program_page.js fits the canvas to the window again when the line
    // below takes more room or less.
    if (count === 1) body.dataset.firstPageMs = String(Math.round(performance.now()));
    body.dataset.state = 'waiting';
    status.textContent = 'Keys as below, or click the controls, the diagonals and the figures.';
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
