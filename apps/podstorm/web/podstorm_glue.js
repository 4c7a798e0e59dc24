// Glue between the page and the game, run inside the module before main(): the save folder kept
// in IndexedDB, and the driver call.

Module.podstormStarted = Module.podstormStarted || function () {};
Module.podstormFailed = Module.podstormFailed || function () {};
Module.podstormFirstFrame = Module.podstormFirstFrame || function () {};

// The save folder is loaded from IndexedDB before main() runs, so the first screen reads it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('podstorm-save');
  FS.syncfs(true, function (err) {
    if (err) console.error('podstorm: cannot read the saved progress from IndexedDB: ' + err);
    removeRunDependency('podstorm-save');
  });
});

// Every commit is carried to IndexedDB; one at a time, a flush asked for meanwhile runs after it.
(function () {
  var flushing = null;
  var again = false;
  Module.podstormFlushSave = function () {
    if (flushing) {
      again = true;
      return;
    }
    flushing = new Promise(function (resolve) {
      var run = function () {
        FS.syncfs(false, function (err) {
          if (err) console.error('podstorm: cannot save the progress to IndexedDB: ' + err);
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
  // Resolves once every commit so far is in IndexedDB.
  Module.podstormSaved = function () {
    return flushing || Promise.resolve();
  };
})();

// podstorm.run(script): the --headless script commands, one a line, on the driven page
// (?driven); resolves to the snapshot once the progress it shows is in IndexedDB, or rejects
// with the error naming the line.
Module.podstormRun = function (script) {
  var answer = JSON.parse(Module.ccall('podstorm_web_run', 'string', ['string'], [String(script)]));
  return Module.podstormSaved().then(function () {
    if (answer.error) throw new Error(answer.error);
    return answer.snapshot;
  });
};
