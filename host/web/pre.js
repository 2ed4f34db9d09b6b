// Two emscripten library helpers that SDL's audio code calls but this emscripten release
// only includes on request.

// The browser keeps an AudioContext suspended until the user touches the page; these are
// the events that count as that touch.
var autoResumeAudioContext = function (ctx) {
  var resume = function () {
    if (ctx.state === 'suspended') ctx.resume();
  };
  ['keydown', 'mousedown', 'pointerup', 'touchend'].forEach(function (type) {
    document.addEventListener(type, resume, true);
  });
};

// Calls a function of the wasm table by its index.
var dynCall = function (sig, ptr, args) {
  return wasmTable.get(ptr).apply(null, args || []);
};
