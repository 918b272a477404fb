// Before the program starts: the help files, one a language (help/), which the page's head has
// asked for beside the program's code, go into the program's file system (its help viewer reads
// them from /help), and the page's fonts are loaded, so that text is measured in them.
var tallymereJapanese = (navigator.languages || [navigator.language || '']).some(function(tag) {
  return /^ja\b/i.test(tag);
});
var tallymereFiles = Promise.all([
  Promise.all([
    document.fonts.load('13px "Liberation Sans"'),
    document.fonts.load('bold 13px "Liberation Sans"'),
  ].concat(tallymereJapanese ? [
    // A browser that asks for Japanese gets the window's Japanese glyphs before text is
    // measured; the others never load them.
    document.fonts.load('13px "Tallymere Japanese"', '\u6253\u7387'),
    document.fonts.load('bold 13px "Tallymere Japanese"', '\u6253\u7387'),
  ] : [])),
  tallymereHelp,
]);
// Each step of the program's start (this script, the code instantiated, main) runs in a task of
// the page's own, so that none holds the page up for long: a promise's callbacks would run in
// the task that settled it. A message to itself comes after the tasks already queued, without
// the delay a chain of timers gets.
function tallymereNextTask() {
  return new Promise(function(resolve) {
    var channel = new MessageChannel();
    channel.port1.onmessage = function() {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(0);
  });
}
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  addRunDependency('tallymere-files');
  tallymereFiles.then(function(loaded) {
    FS.mkdir('/help');
    tallymereHelpFiles.forEach(function(name, i) {
      FS.writeFile('/help/' + name, new Uint8Array(loaded[1][i]));
    });
    // Where the help link looks for its viewer, which here is part of the program.
    FS.writeFile('/tallymere-help', 'The help viewer runs inside the program.\n');
  }).catch(function(error) {
    console.error('tallymere: ' + error.message);
  }).then(tallymereNextTask).then(function() {
    removeRunDependency('tallymere-files');
  });
});

// The program's code, compiled by the page's head as it arrived; without that, or should it have
// failed (a server that does not send it as application/wasm), the runtime fetches it itself.
if (typeof tallymereWasm === 'object' && tallymereWasm !== null) {
  Module['instantiateWasm'] = function(imports, receiveInstance) {
    tallymereWasm.catch(function() {
      return fetch('tallymere.wasm').then(function(response) {
        return response.arrayBuffer();
      }).then(function(bytes) {
        return WebAssembly.compile(bytes);
      });
    }).then(function(module) {
      return tallymereNextTask().then(function() {
        return WebAssembly.instantiate(module, imports);
      }).then(function(instance) {
        receiveInstance(instance, module);
      });
    }).catch(function(error) {
      console.error('tallymere: ' + error.message);
    });
    return {};
  };
}
