// Test programs under node read the environment (SDL_AUDIODRIVER=dummy and the like) as they
// do on the desktop; emscripten otherwise gives them a made-up one.
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  Object.assign(ENV, process.env);
}]);
