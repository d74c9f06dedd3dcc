// Two things this browser SDL 1.2 does differently from the SDL the kit was
// written for, made right here by wrapping its surface functions (and its
// window caption left to the page, at the end).
//
// 1. The Screen is the page's canvas, and its pixel memory is a copy, made
// by SDL_LockSurface from the whole canvas and written back by
// SDL_UnlockSurface (through an image of its own, copied whole). The kit
// locks once per drawing operation, about 1500 times for an atlas page, and
// two copies of the whole 800 x 600 canvas each time take seconds per page.
//
// Here the Screen's copies are made only when the other side has changed:
// the pixel memory goes to the canvas before anything draws on the canvas
// itself (a fill, a blit) and at the flip, which precedes every wait for a
// key, so the browser never shows a page that lacks its last pixels; the
// canvas comes back into the pixel memory only at a lock that follows such a
// fill or blit. The pixel memory goes to the canvas straight, through an
// image whose pixels are that memory itself, not a copy of it: on the
// first page a copy made a fresh 1.9 MB image, touched every one of its
// pages and was soon garbage. What the program and the page see is
// unchanged.
//
// 2. Every surface is a canvas of its own, and a blit draws one canvas on
// another; colour keys are ignored. A surface with a palette (the 8-bit text
// surfaces) holds one colour index a byte, rows a pitch apart, which nothing
// ever puts on its canvas. Before such a surface is blitted its canvas is
// painted from its indices: the colour-keyed index fully transparent, every
// other one its palette colour, opaque, so that the blit changes exactly the
// pixels that are not the key, to exactly their colour, as SDL's blit does.
(function () {
  var library = LibraryManager.library;
  var wrapped = ['SDL_LockSurface', 'SDL_UnlockSurface', 'SDL_FillRect', 'SDL_UpperBlit', 'SDL_Flip',
                 'SDL_UpdateRect'];
  // The functions below are copied into the program as text: they see only
  // each other and the program's globals, not this file's variables.
  var layer = {
    $screenSync: {
      SRCCOLORKEY: 0x00020000,  // SDL_SRCCOLORKEY in this SDL's headers
      HWPALETTE: 0x00200000,    // surfaces whose indices SDL itself converts
      canvasAhead: true,  // the canvas has pixels that the pixel memory lacks
      memoryAhead: false, // and the other way round
      canvasBlank: true,  // nothing has drawn on the canvas yet
      // Writes the pixel memory to the canvas, if it has anything new, as
      // SDL's own unlock does when the last lock ends, less its copy.
      // Every pixel in the memory is opaque already: it starts opaque black
      // (lockBlankScreen, or a read of the canvas, which only ever gets
      // opaque pixels), and the kit stores only values that SDL_MapRGB
      // gave, which here carry alpha 255. So SDL's pass that sets the
      // alpha of every pixel once more is left out too: at every flip it
      // was a loop over the whole screen.
      toCanvas: function () {
        if (!screenSync.memoryAhead) return;
        screenSync.memoryAhead = false;
        var data = SDL.surfaces[SDL.screen];
        data.ctx.putImageData(screenSync.imageOfMemory(data), 0, 0);
      },
      // An image over the Screen's pixel memory (its rows are the width
      // apart, no padding). It stays valid while the memory keeps its
      // buffer, which a growing memory would replace: then a new one.
      imageOfMemory: function (data) {
        var image = data.memoryImage;
        if (!image || image.data.buffer !== HEAPU8.buffer) {
          var bytes = new Uint8ClampedArray(HEAPU8.buffer, data.buffer, data.width * data.height * 4);
          image = data.memoryImage = new ImageData(bytes, data.width, data.height);
        }
        return image;
      },
      drewOnCanvas: function () {
        screenSync.canvasAhead = true;
        screenSync.canvasBlank = false;
      },
      // SDL's first lock of the Screen, without reading back a canvas that
      // nothing has drawn on: the pixel memory gets what that read gives,
      // every pixel opaque black, at a fraction of the cost. Nor does SDL
      // make the fresh image opaque, a loop over every pixel that ran cold
      // at every page's start: the image is only ever written whole from the
      // pixel memory, at the unlock that puts it on the canvas, before
      // anything reads it.
      lockBlankScreen: function (surf) {
        var data = SDL.surfaces[surf];
        // SDL's lock would make an image of its own to copy into, unused
        // here: the memory, made as SDL makes it, stands in for it.
        if (!data.buffer) data.buffer = _malloc(data.width * data.height * 4);
        if (!data.image) data.image = screenSync.imageOfMemory(data);
        var discard = SDL.defaults.discardOnLock;
        var opaque = SDL.defaults.opaqueFrontBuffer;
        SDL.defaults.discardOnLock = true;
        SDL.defaults.opaqueFrontBuffer = false;
        screenSyncSDL_LockSurface(surf);
        SDL.defaults.discardOnLock = discard;
        SDL.defaults.opaqueFrontBuffer = opaque;
        var first = data.buffer >> 2;
        HEAPU32.fill(0xff000000, first, first + data.width * data.height);
        return 0;
      },

      paintIndexed: function (surf) {
        var data = SDL.surfaces[surf];
        if (!data.colors || data.isFlagSet(screenSync.HWPALETTE)) return;
        var pixels = {{{ makeGetValue('surf', C_STRUCTS.SDL_Surface.pixels, 'void*') }}};
        var pitch = {{{ makeGetValue('surf', C_STRUCTS.SDL_Surface.pitch, 'i32') }}};
        var image = data.ctx.createImageData(data.width, data.height);
        var painted = new Uint32Array(image.data.buffer);
        var keyed = data.colourKey !== undefined;
        for (var y = 0; y < data.height; ++y) {
          var row = pixels + y * pitch;
          for (var x = 0; x < data.width; ++x) {
            var index = HEAPU8[row + x];
            painted[y * data.width + x] = keyed && index === data.colourKey ? 0 : data.colors32[index];
          }
        }
        data.ctx.putImageData(image, 0, 0);
      }
    },

    SDL_SetColorKey: function (surf, flag, key) {
      var data = SDL.surfaces[surf];
      if (flag & screenSync.SRCCOLORKEY) {
        data.colourKey = key;
      } else {
        delete data.colourKey;
      }
      return 0;
    },

    SDL_LockSurface: function (surf) {
      if (surf !== SDL.screen) return screenSyncSDL_LockSurface(surf);
      var data = SDL.surfaces[surf];
      if (data.locked > 0) {
        data.locked++;
        return 0;
      }
      if (screenSync.canvasAhead || !data.image) {
        // SDL's own lock copies the canvas into the pixel memory. (Nothing
        // is waiting to go the other way: every canvas drawing flushed it.)
        screenSync.canvasAhead = false;
        if (screenSync.canvasBlank) {
          screenSync.canvasBlank = false;
          return screenSync.lockBlankScreen(surf);
        }
        return screenSyncSDL_LockSurface(surf);
      }
      data.locked = 1;
      return 0;
    },

    SDL_UnlockSurface: function (surf) {
      if (surf !== SDL.screen) return screenSyncSDL_UnlockSurface(surf);
      var data = SDL.surfaces[surf];
      if (!data.locked || --data.locked > 0) return;
      screenSync.memoryAhead = true;
    },

    SDL_FillRect: function (surf, rect, color) {
      if (surf === SDL.screen) screenSync.toCanvas();
      var result = screenSyncSDL_FillRect(surf, rect, color);
      if (surf === SDL.screen) screenSync.drewOnCanvas();
      return result;
    },

    SDL_UpperBlit: function (src, srcrect, dst, dstrect) {
      if (src === SDL.screen || dst === SDL.screen) screenSync.toCanvas();
      if (src !== SDL.screen) screenSync.paintIndexed(src);
      var result = screenSyncSDL_UpperBlit(src, srcrect, dst, dstrect);
      if (dst === SDL.screen) screenSync.drewOnCanvas();
      return result;
    },

    SDL_Flip: function (surf) {
      if (surf === SDL.screen) screenSync.toCanvas();
      return screenSyncSDL_Flip(surf);
    },

    SDL_UpdateRect: function (surf, x, y, w, h) {
      if (surf === SDL.screen) screenSync.toCanvas();
      return screenSyncSDL_UpdateRect(surf, x, y, w, h);
    },

    // The window's caption is the page's title here, and the page's own
    // title already begins with the program's name: SDL's would cut it to
    // that name alone (and set it while the first page is being drawn).
    SDL_WM_SetCaption: function (title, icon) {}
  };
  layer.$screenSync__deps = ['$SDL', 'malloc'];
  layer.SDL_SetColorKey__deps = ['$SDL', '$screenSync'];
  wrapped.forEach(function (name) {
    // SDL's own function, kept under another name for the layer to call.
    layer['$screenSync' + name] = library[name];
    layer['$screenSync' + name + '__deps'] = (library[name + '__deps'] || []).slice();
    layer[name + '__deps'] = ['$SDL', '$screenSync', '$screenSync' + name];
    if (library[name + '__sig']) layer[name + '__sig'] = library[name + '__sig'];
  });
  mergeInto(library, layer);
})();
