// Glue between the page and the game, run inside the module before main(): the save kept in
// IndexedDB, the audio held while the page is hidden, and the driver call.

Module.podstormStarted = Module.podstormStarted || function () {};
Module.podstormFailed = Module.podstormFailed || function () {};
Module.podstormFirstFrame = Module.podstormFirstFrame || function () {};
// Tells the player something in plain words, on the page; the page sets it.
Module.podstormTell = Module.podstormTell || function (text) { console.warn(text); };

// The save is one SQLite file in a folder of the page's memory. IndexedDB keeps it between
// visits: one record per file in the store 'FILE_DATA' of the database '/save', keyed by its
// path (the layout emscripten's IDBFS uses, so progress kept by earlier builds is read).
// Every commit writes the whole file again, so a write that fails loses nothing the next one does
// not bring back. A browser that refuses (no IndexedDB, no quota, site data cleared while playing)
// never stops the game: it plays on in memory, the player is told once, and saving resumes as soon
// as a write goes through again (a later commit, or a retry every few seconds).
(function () {
  var PATH = '/save/progress.sqlite';
  var DB_NAME = '/save', DB_VERSION = 21, STORE = 'FILE_DATA';
  var TIMEOUT_MS = 4000;  // a write that neither completes nor fails is taken as failed
  var READ_TIMEOUT_MS = 15000;  // the start waits for the read: longer, for a slow phone
  var RETRY_MS = 5000;
  var TOLD_FAILING = 'Your progress is not being saved: the browser refuses to store it. ' +
    'The game plays on, and saves again as soon as the browser lets it.';
  var TOLD_NONE = 'Your progress cannot be saved in this browser (it keeps no site data). ' +
    'The game plays on; what you win lasts until the page is closed.';
  var TOLD_RESUMED = 'Your progress is being saved again.';

  var db = null;
  var state = 'starting';  // 'saved', 'failing' (writes refused; retried) or 'memory' (no IndexedDB)
  var toldFailing = false;
  var flushing = null;
  var again = false;
  var retry = null;

  function opened(timeoutMs, callback) {
    if (db) return callback(null, db);
    var done = false;
    var finish = function (err, handle) {
      if (done) return;
      done = true;
      clearTimeout(timer);
      callback(err, handle);
    };
    var timer = setTimeout(function () { finish(new Error('IndexedDB did not answer')); }, timeoutMs);
    var request;
    try {
      request = indexedDB.open(DB_NAME, DB_VERSION);
    } catch (e) {
      return finish(e);
    }
    request.onupgradeneeded = function () {
      var handle = request.result;
      if (!handle.objectStoreNames.contains(STORE)) {
        handle.createObjectStore(STORE).createIndex('timestamp', 'timestamp', { unique: false });
      }
    };
    request.onerror = function () { finish(request.error || new Error('IndexedDB refused to open')); };
    request.onblocked = function () { finish(new Error('IndexedDB is blocked by another page')); };
    request.onsuccess = function () {
      var handle = request.result;
      if (done) return handle.close();
      // Site data cleared while playing closes the connection: the next write opens a new one
      // and writes everything again, at once.
      handle.onclose = function () {
        if (db === handle) db = null;
        Module.podstormFlushSave();
      };
      handle.onversionchange = function () {
        handle.close();
        if (db === handle) db = null;
      };
      db = handle;
      finish(null, handle);
    };
  }

  // Runs `work(store)` in one transaction; `callback(err)` once it has completed, failed, aborted
  // or timed out, whichever comes first.
  function transact(mode, timeoutMs, work, callback) {
    opened(timeoutMs, function (err, handle) {
      if (err) return callback(err);
      var done = false;
      var finish = function (e) {
        if (done) return;
        done = true;
        clearTimeout(timer);
        callback(e);
      };
      var timer = setTimeout(function () {
        // A transaction the browser aborted without saying so: the connection goes with it.
        if (db === handle) db = null;
        try { handle.close(); } catch (e) {}
        finish(new Error('IndexedDB did not finish the transaction'));
      }, timeoutMs);
      var tx;
      try {
        tx = handle.transaction([STORE], mode);
        work(tx.objectStore(STORE));
      } catch (e) {
        if (db === handle) db = null;
        return finish(e);
      }
      tx.oncomplete = function () { finish(null); };
      tx.onerror = function () { finish(tx.error || new Error('the transaction failed')); };
      tx.onabort = function () { finish(tx.error || new Error('the transaction was aborted')); };
    });
  }

  function becomeFailing(err) {
    console.warn('podstorm: cannot save the progress to IndexedDB: ' + err);
    var was = state;
    state = 'failing';
    if (!toldFailing && was !== 'memory') {
      toldFailing = true;
      Module.podstormTell(TOLD_FAILING);
    }
    if (!retry) {
      retry = setTimeout(function () {
        retry = null;
        if (state === 'failing') Module.podstormFlushSave();
      }, RETRY_MS);
    }
  }

  function becomeSaved() {
    if (state === 'failing' && toldFailing) Module.podstormTell(TOLD_RESUMED);
    state = 'saved';
  }

  function writeOnce(callback, again) {
    var contents;
    try {
      contents = FS.readFile(PATH);
    } catch (e) {
      return callback();  // nothing saved yet
    }
    var hadConnection = !!db;
    transact('readwrite', TIMEOUT_MS, function (store) {
      store.put({ timestamp: new Date(), mode: 33188, contents: contents }, PATH);
    }, function (err) {
      // A connection the browser closed (the site's data cleared) fails its next transaction
      // before it says so: a new connection is tried at once before anyone is told.
      if (err && hadConnection && !db && !again) return writeOnce(callback, true);
      if (err) becomeFailing(err);
      else becomeSaved();
      callback();
    });
  }

  // The save folder is read before main() runs, so the first screen finds the progress.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/save');
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      state = 'memory';
      console.warn('podstorm: this browser has no IndexedDB; the progress is kept in memory only');
      Module.podstormTell(TOLD_NONE);
      return;
    }
    addRunDependency('podstorm-save');
    var record = null;
    transact('readonly', READ_TIMEOUT_MS, function (store) {
      var get = store.get(PATH);
      get.onsuccess = function () { record = get.result; };
    }, function (err) {
      if (err) {
        // Opened later if it can be; the game starts from what it finds, which is nothing.
        console.warn('podstorm: cannot read the saved progress from IndexedDB: ' + err);
        state = 'failing';
        toldFailing = true;
        Module.podstormTell(TOLD_FAILING);
      } else {
        state = 'saved';
        if (record && record.contents) FS.writeFile(PATH, new Uint8Array(record.contents));
      }
      removeRunDependency('podstorm-save');
    });
  });

  // Every commit is carried to IndexedDB; one write at a time, and one asked for meanwhile runs
  // after it, so the last commit always arrives.
  Module.podstormFlushSave = function () {
    if (state === 'memory') return;
    if (flushing) {
      again = true;
      return;
    }
    flushing = new Promise(function (resolve) {
      var run = function () {
        writeOnce(function () {
          if (again) {
            again = false;
            run();
          } else {
            flushing = null;
            resolve();
          }
        });
      };
      run();
    });
  };
  // Resolves once every commit so far is in IndexedDB, or has failed to get there.
  Module.podstormSaved = function () {
    return flushing || Promise.resolve();
  };
  Module.podstormSaveState = function () { return state; };
})();

// A hidden page goes on playing its audio in most browsers: the game holds it meanwhile.
(function () {
  var held = false;
  Module.podstormHoldAudio = function (hold) {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (hold && context.state === 'running') {
      held = true;
      context.suspend();
    } else if (!hold && held) {
      held = false;
      context.resume();
    }
  };
})();

// podstorm.run(script): the --headless script commands, one a line, on the driven page
// (?driven); resolves to the snapshot once the progress it shows is in IndexedDB (or the browser
// has refused it), or rejects with the error naming the line.
Module.podstormRun = function (script) {
  var answer = JSON.parse(Module.ccall('podstorm_web_run', 'string', ['string'], [String(script)]));
  return Module.podstormSaved().then(function () {
    if (answer.error) throw new Error(answer.error);
    return answer.snapshot;
  });
};
