// The page around the program: what it shows once the program has ended, and the service worker
// that keeps the page's files for use without a network.
document.addEventListener('tallymere-ended', function() {
  document.getElementById('tallymere').hidden = true;
  document.getElementById('ended').hidden = false;
  document.getElementById('restart').focus();
});
document.getElementById('restart').addEventListener('click', function() {
  location.reload();
});
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('sw.js').catch(function(error) {
    console.warn('tallymere: no offline copy: ' + error.message);
  });
}
