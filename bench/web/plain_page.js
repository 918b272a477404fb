// The plain page's script: one statistic, the winning percentage, calculated as a web programmer
// would write it and shown in the status panel.
(function() {
  var answer = document.createElement('div');
  answer.setAttribute('role', 'status');
  answer.style.cssText = 'left:8px;top:8px;width:240px;height:20px';
  document.getElementById('Panel1').appendChild(answer);
  document.getElementById('WLBtn').addEventListener('click', function() {
    var wins = Number(document.getElementById('WinsEdit').value);
    var losses = Number(document.getElementById('LossesEdit').value);
    var games = wins + losses;
    answer.textContent = games > 0 ? (wins / games).toFixed(6).replace(/^0/, '') : 'Wins and losses?';
  });
})();
