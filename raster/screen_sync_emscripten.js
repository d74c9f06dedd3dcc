// The Screen of the browser's SDL 1.2 is the page's canvas; its pixel memory
// is a copy, made by SDL_LockSurface from the whole canvas and written back
// by SDL_UnlockSurface. The kit locks once per drawing operation, about 1500
// times for an atlas page, and two copies of the whole 800 x 600 canvas each
// time take seconds per page.
//
// Here the Screen's copies are made only when the other side has changed:
// the pixel memory goes to the canvas before anything draws on the canvas
// itself (a fill, a blit) and at the flip, which precedes every wait for a
// key, so the browser never shows a page that lacks its last pixels; the
// canvas comes back into the pixel memory only at a lock that follows such a
// fill or blit. What the program and the page see is unchanged. Other
// surfaces keep SDL's own behaviour.
(function () {
  var library = LibraryManager.library;
  var wrapped = ['SDL_LockSurface', 'SDL_UnlockSurface', 'SDL_FillRect', 'SDL_UpperBlit', 'SDL_Flip',
                 'SDL_UpdateRect'];
  var layer = {
    $screenSync: {
      canvasAhead: true,  // the canvas has pixels that the pixel memory lacks
      memoryAhead: false, // and the other way round
      // Writes the pixel memory to the canvas, if it has anything new, through
      // SDL's own unlock, which does exactly that when the last lock ends.
      toCanvas: function () {
        if (!screenSync.memoryAhead) return;
        screenSync.memoryAhead = false;
        SDL.surfaces[SDL.screen].locked = 1;
        screenSyncSDL_UnlockSurface(SDL.screen);
      },
      drewOnCanvas: function () { screenSync.canvasAhead = true; }
    },

    SDL_LockSurface: function (surf) {
      var data = SDL.surfaces[surf];
      if (surf !== SDL.screen || data.locked > 0 || screenSync.canvasAhead || !data.image) {
        if (surf === SDL.screen) {
          screenSync.toCanvas();
          screenSync.canvasAhead = false;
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
    }
  };
  layer.$screenSync__deps = ['$SDL', '$screenSyncSDL_UnlockSurface'];
  wrapped.forEach(function (name) {
    // SDL's own function, kept under another name for the layer to call.
    layer['$screenSync' + name] = library[name];
    layer['$screenSync' + name + '__deps'] = (library[name + '__deps'] || []).slice();
    layer[name + '__deps'] = ['$SDL', '$screenSync', '$screenSync' + name];
    if (library[name + '__sig']) layer[name + '__sig'] = library[name + '__sig'];
  });
  mergeInto(library, layer);
})();
