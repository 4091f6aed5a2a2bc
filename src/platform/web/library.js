// The page's functions that the game's code calls (emscripten's --js-library).
mergeInto(LibraryManager.library, {
  // SDL's own page code calls back into the game through dynCall.
  pebblix_page_started__deps: ['$dynCall'],
  // The page hides its loading message once the game draws; when that was is kept for the
  // browser test's first-frame figure.
  pebblix_page_started: function () {
    Module['pebblixFirstFrame'] = performance.now();
    if (Module['pebblixStarted']) Module['pebblixStarted']();
    Module['pebblixKeepPage']();
  },
  // A coarse main pointer is a finger: a phone or a tablet.
  pebblix_coarse_pointer: function () {
    return (typeof matchMedia == 'function' && matchMedia('(pointer: coarse)').matches) ? 1 : 0;
  },
  // How the game stands: a sentence for people, JSON for scripts; the page changes only when
  // the game did.
  pebblix_show_state: function (sentence, json) {
    var element = document.getElementById('play-state');
    if (!element) return;
    var text = UTF8ToString(sentence), data = UTF8ToString(json);
    if (element.textContent !== text) element.textContent = text;
    if (element.getAttribute('data-state') !== data) element.setAttribute('data-state', data);
  },
  // Copies the per-user folder to IndexedDB (page.js coalesces the requests).
  pebblix_keep_folder: function () {
    Module['pebblixKeepFolder']();
  },
});
