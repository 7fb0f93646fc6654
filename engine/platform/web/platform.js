// The page side of the web platform (engine/platform/WebPlatform.cpp), run before the module.
// The data folder lives in memory; IndexedDB keeps it file by file. One tab of the origin
// at a time owns it (a Web Lock): it loads the folder when it takes the lock and stores each
// file it changes, and a second tab takes over only after the first has stored all it holds.
Module['arguments'] = ['--data-dir', '/data', '--assets-dir', '/assets'];
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  FS.mkdir('/data');
  addRunDependency('verotile-data');
  Module.verotile.start(function () { removeRunDependency('verotile-data'); });
});

Module.verotile = (function () {
  var page = window.verotilePage;
  var picked = 0, leaving = false;

  // The layout Emscripten's IDBFS gave the folder before, so earlier saves load as they are:
  // one entry per file or folder, keyed by its full path.
  var DB_NAME = '/data', DB_VERSION = 21, STORE = 'FILE_DATA', FOLDER = '/data', LOCK = 'verotile-data';
  var database = null;
  var owner = false;       // this tab holds the lock and has loaded the folder
  var release = null;      // lets the lock go
  var known = {};          // path -> modification time (ms) of what IndexedDB holds
  var dirty = {};          // paths written since they were last stored
  var storing = false, again = false, flushed = [];
  var played = false, persistenceAsked = false;

  function openDatabase(done) {
    var request;
    try {
      request = indexedDB.open(DB_NAME, DB_VERSION);
    } catch (error) {
      done(error);
      return;
    }
    request.onupgradeneeded = function () {
      var db = request.result;
      var store = db.objectStoreNames.contains(STORE) ? request.transaction.objectStore(STORE) : db.createObjectStore(STORE);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function () { done(null, request.result); };
    request.onerror = function (event) { event.preventDefault(); done(request.error); };
  }

  // Every stored file and folder into the in-memory folder, with its modification time.
  function load(done) {
    openDatabase(function (error, db) {
      if (error) {
        console.warn('verotile: saved data could not be read from IndexedDB:', error);
        done(0);
        return;
      }
      database = db;
      var entries = [];
      var request = db.transaction(STORE, 'readonly').objectStore(STORE).openCursor();
      request.onsuccess = function () {
        var cursor = request.result;
        if (cursor) {
          entries.push([cursor.primaryKey, cursor.value]);
          cursor.continue();
          return;
        }
        entries.forEach(function (entry) { restore(entry[0], entry[1]); });
        done(entries.length);
      };
      request.onerror = function (event) {
        event.preventDefault();
        console.warn('verotile: saved data could not be read from IndexedDB:', request.error);
        done(0);
      };
    });
  }

  function restore(path, entry) {
    if (path.indexOf(FOLDER + '/') !== 0) return;
    try {
      if (FS.isDir(entry.mode)) {
        FS.mkdirTree(path);
      } else {
        FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        FS.writeFile(path, entry.contents);
        FS.chmod(path, entry.mode);
      }
      FS.utime(path, entry.timestamp.getTime(), entry.timestamp.getTime());
      known[path] = entry.timestamp.getTime();
    } catch (error) {
      console.warn('verotile: saved file ' + path + ' could not be restored:', error);
    }
  }

  // What the folder holds now: path -> stat. The folder lock and half-written temporary
  // files are the game's own business, not data.
  function scan() {
    var found = {};
    (function walk(folder) {
      FS.readdir(folder).forEach(function (name) {
        if (name === '.' || name === '..' || name === '.verotile.lock' || /^\..*\.tmp-/.test(name)) return;
        var path = folder + '/' + name, stat = FS.stat(path);
        found[path] = stat;
        if (FS.isDir(stat.mode)) walk(path);
      });
    })(FOLDER);
    return found;
  }

  // Stores what changed since the last time: each written or newer file, and the removal
  // of each file this tab stored or loaded that is gone now. One transaction at a time.
  function store() {
    if (!owner || !database) return;
    if (storing) { again = true; return; }
    var found = scan(), changed = {}, removed = [];
    Object.keys(found).forEach(function (path) {
      if (dirty[path] || known[path] !== found[path].mtime.getTime()) changed[path] = found[path];
    });
    Object.keys(known).forEach(function (path) { if (!found[path]) removed.push(path); });
    dirty = {};
    if (Object.keys(changed).length === 0 && removed.length === 0) {
      settle();
      return;
    }
    var transaction;
    try {
      transaction = database.transaction(STORE, 'readwrite');
      var objects = transaction.objectStore(STORE);
      Object.keys(changed).forEach(function (path) {
        var stat = changed[path], entry = { timestamp: stat.mtime, mode: stat.mode };
        if (!FS.isDir(stat.mode)) entry.contents = FS.readFile(path);
        objects.put(entry, path);
      });
      removed.forEach(function (path) { objects.delete(path); });
    } catch (error) {
      failed(error, changed);
      return;
    }
    storing = true;
    transaction.oncomplete = function () {
      Object.keys(changed).forEach(function (path) { known[path] = changed[path].mtime.getTime(); });
      removed.forEach(function (path) { delete known[path]; });
      if (played) askPersistence();
      finish();
    };
    transaction.onabort = function () { failed(transaction.error, changed); };
  }

  // Stored again with the next change.
  function failed(error, changed) {
    console.warn('verotile: data not stored in IndexedDB:', error);
    Object.keys(changed).forEach(function (path) { dirty[path] = true; });
    finish();
  }

  function finish() {
    storing = false;
    if (again) {
      again = false;
      store();
      return;
    }
    settle();
  }

  function settle() {
    if (storing) return;
    var waiting = flushed;
    flushed = [];
    waiting.forEach(function (done) { done(); });
  }

  // Runs `done` once everything written so far is in IndexedDB (or could not be stored).
  function flush(done) {
    flushed.push(done);
    store();
  }

  function fileWritten(path) {
    dirty[path] = true;
    store();
  }

  // The browser may evict an origin's data unless asked to keep it: asked once there is
  // progress to lose (saved data from an earlier visit, or a save after the player's input).
  function askPersistence() {
    if (persistenceAsked || !navigator.storage || !navigator.storage.persist) return;
    persistenceAsked = true;
    navigator.storage.persisted().then(function (persisted) {
      return persisted || navigator.storage.persist();
    }).then(function (persisted) {
      if (!persisted) console.log('verotile: the browser keeps the data without a promise to persist it');
    }).catch(function () {});
  }
  ['pointerdown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, function () { played = true; }, true);
  });

  // The lock, then the folder, then the game.
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('verotile') : null;

  function hold(ready) {
    return new Promise(function (resolve) {
      release = resolve;
      owner = true;
      load(function (count) {
        if (!owner) return;  // handed over while loading
        if (count > 0) askPersistence();
        ready();
      });
    });
  }

  function start(ready) {
    if (!navigator.locks) {
      console.warn('verotile: no Web Locks in this browser; two tabs of the game could overwrite each other');
      owner = true;
      load(function () { ready(); });
      return;
    }
    if (sessionStorage.getItem('verotile-take-over')) {
      sessionStorage.removeItem('verotile-take-over');
      takeOver(ready);
      return;
    }
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      if (lock) return hold(ready);
      console.log('verotile: the game is open in another tab');
      page.notice(page.text('web_other_tab'), page.text('web_continue_here'), function () { takeOver(ready); });
    });
  }

  // Queued for the lock first, then the owner is asked to store all and let it go.
  function takeOver(ready) {
    page.notice(page.text('web_waiting_other_tab'));
    navigator.locks.request(LOCK, function () {
      console.log('verotile: the data folder is this tab\'s now');
      page.clear();
      return hold(ready);
    });
    if (channel) channel.postMessage('take-over');
  }

  // Another tab continues the game: this one saves, stores everything, stops and lets go.
  function handOver() {
    if (!release) return;
    if (Module.calledRun) {
      Module.ccall('verotile_web_paused', null, ['number'], [1]);
      Module.pauseMainLoop();
    }
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context) context.suspend();
    flush(function () {
      owner = false;
      var letGo = release;
      release = null;
      letGo();
      console.log('verotile: the data folder is handed over to another tab');
      page.notice(page.text('web_other_tab'), page.text('web_continue_here'), function () {
        sessionStorage.setItem('verotile-take-over', '1');
        location.reload();
      });
    });
  }
  if (channel) channel.onmessage = function (event) { if (event.data === 'take-over') handOver(); };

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
    if (Module.calledRun && owner) Module.ccall('verotile_web_back', null, [], []);
  });

  // Browsers start sound only after a touch, a click or a key.
  function startSound() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (owner && context && context.state === 'suspended') context.resume();
  }
  ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
    window.addEventListener(type, startSound, true);
  });

  // The edges a notch, a status bar or rounded corners cover (the page is drawn under them:
  // viewport-fit=cover), in the canvas's pixels, to the game whenever they may have changed.
  var edges = document.createElement('div');
  edges.style.cssText = 'position: fixed; visibility: hidden; pointer-events: none; padding: ' +
    'env(safe-area-inset-top, 0px) env(safe-area-inset-right, 0px) env(safe-area-inset-bottom, 0px) env(safe-area-inset-left, 0px)';
  var toldEdges = '';
  function tellSafeArea() {
    if (!Module.calledRun) return;
    if (!edges.parentNode) document.body.appendChild(edges);
    var style = getComputedStyle(edges), canvas = Module.canvas;
    var scale = canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : window.devicePixelRatio || 1;
    var insets = ['Left', 'Top', 'Right', 'Bottom'].map(function (side) {
      return Math.round((parseFloat(style['padding' + side]) || 0) * scale);
    });
    if (insets.join() === toldEdges) return;
    toldEdges = insets.join();
    Module.ccall('verotile_web_safe_area', null, ['number', 'number', 'number', 'number'], insets);
  }
  ['resize', 'orientationchange'].forEach(function (type) {
    window.addEventListener(type, function () { requestAnimationFrame(tellSafeArea); });
  });
  Module['postRun'] = (Module['postRun'] || []).concat(function () { tellSafeArea(); });

  // A hidden page gets no frames and may be closed: the game pauses (and saves) at once.
  function paused(hidden) {
    if (Module.calledRun && owner) Module.ccall('verotile_web_paused', null, ['number'], [hidden ? 1 : 0]);
  }
  document.addEventListener('visibilitychange', function () { paused(document.hidden); });
  window.addEventListener('pagehide', function () { paused(true); });

  // The game cannot start: said in the page's own font, since the game's may be what failed.
  function cannotStart(reason) {
    page.notice(page.text('web_cannot_start') + '\n' + reason, page.text('web_reload'), function () { location.reload(); });
  }

  // Whether every save so far is in IndexedDB.
  function stored() { return !storing && Object.keys(dirty).length === 0; }

  return {
    start: start, fileWritten: fileWritten, store: store, stored: stored, openUrl: openUrl, share: share,
    copyText: copyText, pickImage: pickImage, leave: leave, cannotStart: cannotStart,
  };
})();
