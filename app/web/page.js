// The page around the program: what it shows once the program has ended, and the service worker
// that keeps the page's files for use without a network.
'use strict';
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
