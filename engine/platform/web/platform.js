// The page side of the web platform (engine/platform/WebPlatform.cpp), run before the module.
// The data folder lives in memory and is copied from IndexedDB before the game starts and
// back to it after every save.
Module['arguments'] = ['--data-dir', '/data', '--assets-dir', '/assets'];
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('verotile-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('verotile: saved data could not be read from IndexedDB:', error);
    removeRunDependency('verotile-data');
  });
});

Module.verotile = (function () {
  var syncing = false, again = false, leaving = false, picked = 0;

  // One copy to IndexedDB at a time; a save during one asks for another after it.
  function syncData() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      if (error) console.warn('verotile: data not stored in IndexedDB:', error);
      syncing = false;
      if (again) { again = false; syncData(); }
    });
  }

  // A tab opened without a link back to this page answers null, as a blocked one would.
  function openUrl(url) {
    window.open(url, '_blank', 'noopener');
    return true;
  }

  function share(subject, text, url) {
    if (navigator.share) {
      navigator.share({ title: subject, text: text, url: url || undefined }).catch(function () {});
      return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(url ? text + '\n' + url : text).catch(function (error) {
        console.warn('verotile: clipboard refused the text:', error);
      });
      return 2;
    }
    return 0;
  }

  function copyText(text) {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return false;
    navigator.clipboard.writeText(text).catch(function (error) {
      console.warn('verotile: clipboard refused the text:', error);
    });
    return true;
  }

  // The browser's file chooser; a phone offers its camera there too, first when asked.
  function pickImage(camera) {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = 'image/png,image/jpeg';
    if (camera) input.capture = 'environment';
    input.onchange = function () {
      var file = input.files && input.files[0];
      if (!file) return;
      file.arrayBuffer().then(function (buffer) {
        var extension = /\.jpe?g$/i.test(file.name) || file.type === 'image/jpeg' ? '.jpg' : '.png';
        try { FS.mkdir('/picked'); } catch (e) {}
        var path = '/picked/' + (++picked) + extension;
        FS.writeFile(path, new Uint8Array(buffer));
        Module.ccall('verotile_web_image_picked', null, ['string'], [path]);
      });
    };
    input.click();
  }

  // Leaving the game leaves the page, as the back gesture would without it.
  function leave() {
    leaving = true;
    history.back();
  }

  // The back gesture pops the entry pushed here; it is pushed again and the game gets the back key.
  history.pushState({ verotile: true }, '');
  window.addEventListener('popstate', function () {
    if (leaving) { history.back(); return; }
    history.pushState({ verotile: true }, '');
    if (Module.calledRun) Module.ccall('verotile_web_back', null, [], []);
  });

  // Browsers start sound only after a touch, a click or a key.
  function startSound() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
    window.addEventListener(type, startSound, true);
  });

  // A hidden page gets no frames and may be closed: the game pauses (and saves) at once.
  function paused(hidden) {
    if (Module.calledRun) Module.ccall('verotile_web_paused', null, ['number'], [hidden ? 1 : 0]);
  }
  document.addEventListener('visibilitychange', function () { paused(document.hidden); });
  window.addEventListener('pagehide', function () { paused(true); });

  // Whether every save so far is in IndexedDB.
  function stored() { return !syncing; }

  return { syncData: syncData, stored: stored, openUrl: openUrl, share: share, copyText: copyText, pickImage: pickImage, leave: leave };
})();
