// The content beyond what the loading screen draws (that comes in the module's package). The
// page lists it in parts, in order: what the tutorial shows, then the rest. Each part is
// fetched once the one before is in, each file written whole into the in-memory folder, so
// the game finds a file complete or not at all, and meanwhile hears that it is on its way
// (engine/platform/WebPlatform.cpp). Once every part is in, Module.onContentArrived runs.
Module.verotileContent = (function () {
  var page = window.verotilePage;
  var parts = window.verotileContentParts || [];  // [[path, url], ...] for each part
  var pending = {};
  parts.forEach(function (files) { files.forEach(function (file) { pending[file[0]] = true; }); });
  var kLateRetrySeconds = [2, 5, 15, 30];

  function fetchFile(file) {
    return fetch(file[1]).then(function (response) {
      if (!response.ok) throw new Error(file[1] + ': ' + response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    }).then(function (bytes) {
      FS.mkdirTree(file[0].slice(0, file[0].lastIndexOf('/')));
      FS.writeFile(file[0], new Uint8Array(bytes));
      delete pending[file[0]];
    });
  }

  function waiting(files) { return files.filter(function (file) { return pending[file[0]]; }); }

  // The tutorial waits for the first part: a failure there says so, with a way to try again.
  function fetchFirst(index) {
    var files = waiting(parts[index]);
    Promise.all(files.map(fetchFile)).then(function () { fetchLate(index + 1); }, function (error) {
      console.error('verotile: could not download ' + error.message);
      page.notice(page.text('web_download_failed'), page.text('web_try_again'), function () {
        page.clear();
        fetchFirst(index);
      });
    });
  }

  // The game plays on without the later parts: a failure is tried again after a while.
  function fetchLate(index, attempt) {
    if (index >= parts.length) {
      if (Module.onContentArrived) Module.onContentArrived();
      return;
    }
    attempt = attempt || 0;
    Promise.all(waiting(parts[index]).map(fetchFile)).then(function () { fetchLate(index + 1); }, function (error) {
      var seconds = kLateRetrySeconds[Math.min(attempt, kLateRetrySeconds.length - 1)];
      console.warn('verotile: ' + error.message + '; trying again in ' + seconds + ' s');
      setTimeout(function () { fetchLate(index, attempt + 1); }, seconds * 1000);
    });
  }

  Module['preRun'] = (Module['preRun'] || []).concat(function () {
    // The folders the game looks for at its start, filled as the parts come.
    FS.mkdirTree('/assets/resources');
    FS.mkdirTree('/assets/streaming');
    if (parts.length > 0) fetchFirst(0);
    else if (Module.onContentArrived) Module.onContentArrived();
  });

  return {
    arriving: function (path) { return pending[path] === true; },
  };
})();
