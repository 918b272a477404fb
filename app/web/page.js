// The page around the program: the locale data its answers need, what it shows once the program
// has ended, and the service worker that keeps the page's files for use without a network. Run
// from the page's head, while the program's files are still on their way.
'use strict';
// The browser loads its locale data at a page's first number format, some 20 ms of this thread.
// Made now, that time is spent while the program's files download, and the program's own
// lookup of the decimal separator at its start finds the data loaded.
try {
  new Intl.NumberFormat(navigator.language).formatToParts(1.5);
} catch (e) {
  // An unknown language: the program's lookup keeps the point.
}
document.addEventListener('tallymere-ended', function() {
  document.getElementById('tallymere').hidden = true;
  document.getElementById('ended').hidden = false;
  document.getElementById('restart').focus();
});
document.addEventListener('click', function(event) {
  if (event.target.id === 'restart') location.reload();
});
// The service worker copies the files once the page has loaded them, not while it loads them.
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  window.addEventListener('load', function() {
    navigator.serviceWorker.register('sw.js').catch(function(error) {
      console.warn('tallymere: no offline copy: ' + error.message);
    });
  });
}
