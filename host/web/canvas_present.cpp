#include "host/web/canvas_present.h"

#include <emscripten.h>

namespace cradle {

bool presentOnCanvas(SDL_Surface* surface, const SDL_Rect* rects, int count) {
  // The surface SDL makes for the canvas: four bytes a pixel, red first, the fourth unused.
  if (!surface || SDL_MUSTLOCK(surface) || surface->pitch % 4 != 0 ||
      (surface->format->format != SDL_PIXELFORMAT_XBGR8888 &&
       surface->format->format != SDL_PIXELFORMAT_ABGR8888)) {
    return false;
  }
  for (int i = 0; i < count; ++i) {
    SDL_Rect r;
    const SDL_Rect all{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&rects[i], &all, &r)) continue;
    // One picture of the canvas's size is kept; a rectangle's rows are copied into it, made
    // opaque, and only that rectangle is put on the canvas.
    EM_ASM(
        {
          // (One name a statement: a comma here would split the macro's arguments.)
          var pixels = $0;
          var pitch = $1;
          var w = $2;
          var h = $3;
          var x = $4;
          var y = $5;
          var rw = $6;
          var rh = $7;
          var canvas = Module['canvas'];
          var kept = Module['cradleCanvasPicture'] || (Module['cradleCanvasPicture'] = {});
          if (kept.canvas != canvas) {
            kept.canvas = canvas;
            kept.context = canvas.getContext('2d');
            kept.image = null;
          }
          if (!kept.image || kept.image.width != w || kept.image.height != h) {
            kept.image = kept.context.createImageData(w, h);
            kept.words = new Int32Array(kept.image.data.buffer);
          }
          var words = kept.words;
          for (var row = y; row < y + rh; ++row) {
            var from = ((pixels + row * pitch) >> 2) + x;
            var to = row * w + x;
            var end = to + rw;
            words.set(HEAP32.subarray(from, from + rw), to);
            for (var k = to; k < end; ++k) words[k] |= 0xff000000;
          }
          kept.context.putImageData(kept.image, 0, 0, x, y, rw, rh);
        },
        surface->pixels, surface->pitch, surface->w, surface->h, r.x, r.y, r.w, r.h);
  }
  return true;
}

}  // namespace cradle
