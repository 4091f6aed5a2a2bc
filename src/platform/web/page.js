// The page side of the game: the per-user folder kept in IndexedDB, sound that starts with the
// player's first touch, the service worker and the back gesture. Runs before the game's code
// (emscripten's --pre-js).

Module['preRun'] = Module['preRun'] || [];

// The folder SDL gives as the per-user folder in a browser lives under /libsdl. Whatever earlier
// visits kept there is read back before the game starts. When that fails, nothing is written
// back either: copying an empty folder over the stored one would lose the player's progress.
var pebblixFolder = { readBack: false, copying: false, again: false, copies: 0, failure: '' };
Module['pebblixFolder'] = pebblixFolder;

Module['preRun'].push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('pebblix-folder');
  FS.syncfs(true, function (error) {
    if (error) {
      pebblixFolder.failure = String(error);
      console.warn('pebblix: progress and settings from earlier visits cannot be read here (' +
                   error + '); this visit keeps them only until the page closes');
    } else {
      pebblixFolder.readBack = true;
    }
    removeRunDependency('pebblix-folder');
  });
});

// One copy to IndexedDB at a time; asks that arrive meanwhile make one more copy afterwards.
Module['pebblixKeepFolder'] = function () {
  if (!pebblixFolder.readBack) return;
  if (pebblixFolder.copying) {
    pebblixFolder.again = true;
    return;
  }
  pebblixFolder.copying = true;
  FS.syncfs(false, function (error) {
    pebblixFolder.copying = false;
    if (error) {
      pebblixFolder.failure = String(error);
      console.warn('pebblix: progress could not be kept in this browser (' + error + ')');
    } else {
      pebblixFolder.copies++;
    }
    if (pebblixFolder.again) {
      pebblixFolder.again = false;
      Module['pebblixKeepFolder']();
    }
  });
};

// Browsers start sound only from a player's gesture. A touch counts when it ends (not when it
// starts), a click and a key press too; the first of them wakes every sound context.
(function () {
  var events = ['touchend', 'pointerup', 'mouseup', 'click', 'keydown'];
  function wake() {
    if (typeof AL == 'undefined' || !AL.contexts) return;
    var suspended = false;
    for (var id in AL.contexts) {
      var context = AL.contexts[id];
      if (context && context.audioCtx && context.audioCtx.state === 'suspended') {
        context.audioCtx.resume();
        suspended = true;
      }
    }
    if (!suspended) {
      events.forEach(function (name) { document.removeEventListener(name, wake, true); });
    }
  }
  if (typeof document != 'undefined') {
    events.forEach(function (name) { document.addEventListener(name, wake, true); });
  }
})();

// Leaving the page copies what is left to copy, as far as the browser lets it finish.
if (typeof window != 'undefined') {
  window.addEventListener('pagehide', function () { Module['pebblixKeepFolder'](); });
}

// The web app: a service worker keeps the page's files, so the game starts offline and as an
// app installed on a phone. A browser without one (or a page not served securely) just plays.
// It is asked for once the game has drawn, so that keeping the files does not slow the start.
Module['pebblixKeepPage'] = function () {
  if (typeof navigator == 'undefined' || !('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register('pebblix-sw.js').catch(function (error) {
    console.warn('pebblix: this page cannot be kept for playing offline (' + error + ')');
  });
};

// A phone's back gesture (or button) goes back in the page's history; the game takes it as the
// Escape key, as on the desktop: back out of a panel, or open the menu. An entry of our own in
// the history catches it and is put back each time. It is added at the player's first touch or
// key, since browsers skip entries that a page added before it was used. Only on a touch screen
// (a coarse main pointer, as the game judges a phone): a desktop browser's Back still leaves.
(function () {
  if (typeof window == 'undefined' || !window.history || !history.pushState) return;
  if (typeof matchMedia != 'function' || !matchMedia('(pointer: coarse)').matches) return;
  var armed = false;
  function arm() {
    if (armed) return;
    armed = true;
    history.pushState({ pebblixBack: true }, '');
  }
  function send(type) {
    window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', bubbles: true }));
  }
  function afterFrames(frames, then) {
    if (frames == 0) return then();
    requestAnimationFrame(function () { afterFrames(frames - 1, then); });
  }
  // Each press is held for two frames and followed by two free ones, so the game sees every one
  // even when backs come quicker than frames on a slow phone: a press while one is still held
  // waits its turn instead of arriving as a repeat of the held key.
  var waiting = 0, pressing = false;
  function pressNext() {
    if (pressing || waiting == 0) return;
    waiting--;
    pressing = true;
    send('keydown');
    afterFrames(2, function () {
      send('keyup');
      afterFrames(2, function () { pressing = false; pressNext(); });
    });
  }
  window.addEventListener('popstate', function () {
    if (!armed) return;
    armed = false;
    waiting++;
    pressNext();
    arm();
  });
  ['touchend', 'pointerup', 'keydown'].forEach(function (name) {
    document.addEventListener(name, function first(event) {
      if (!event.isTrusted) return;
      document.removeEventListener(name, first, true);
      arm();
    }, true);
  });
})();
