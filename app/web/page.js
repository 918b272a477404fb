// The page around the program: what it shows where the browser cannot run it and once it has
// ended, the height the on-screen keyboard takes, and the service worker that keeps the page's
// files for use without a network.
'use strict';
if (typeof WebAssembly !== 'object') {
  document.getElementById('unsupported').hidden = false;
  document.getElementById('tallymere').hidden = true;
}
// What of the page's height the on-screen keyboard covers, for what stays in sight along the
// bottom of a narrow page.
if (window.visualViewport) {
  var keyboardHeight = function() {
    var view = window.visualViewport;
    var covered = Math.max(0, window.innerHeight - view.height - view.offsetTop);
    document.documentElement.style.setProperty('--tm-keyboard', Math.round(covered) + 'px');
  };
  window.visualViewport.addEventListener('resize', keyboardHeight);
  window.visualViewport.addEventListener('scroll', keyboardHeight);
}
document.addEventListener('tallymere-ended', function() {
  document.getElementById('tallymere').hidden = true;
  document.getElementById('ended').hidden = false;
  document.getElementById('restart').focus();
});
document.addEventListener('click', function(event) {
  if (event.target.id === 'restart') location.reload();
});
// The service worker copies the files once the program has started, when the page has loaded
// them all (from the browser's cache, where they are then), not while it loads them.
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  document.addEventListener('tallymere-started', function() {
    navigator.serviceWorker.register('sw.js').catch(function(error) {
      console.warn('tallymere: no offline copy: ' + error.message);
    });
  }, {once: true});
}
