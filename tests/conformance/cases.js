// Reads cases.txt for the page's driver, as conformance_test.cpp reads it for the others: a
// case is its name and its steps, each step a verb and its words, with quoted texts unquoted
// and their escapes read.
'use strict';
const fs = require('fs');

function wordsOf(line, number) {
  const words = [];
  const fail = (why) => { throw new Error(`cases.txt:${number}: ${why}`); };
  let i = 0;
  while (i < line.length) {
    if (line[i] === ' ') {
      ++i;
    } else if (line[i] === '"') {
      let text = '';
      for (++i; i < line.length && line[i] !== '"'; ++i) {
        if (line[i] !== '\\') {
          text += line[i];
          continue;
        }
        if (++i === line.length) fail('a backslash ends the line');
        const escaped = {r: '\r', n: '\n', '"': '"', '\\': '\\'}[line[i]];
        if (escaped === undefined) fail('an unknown escape');
        text += escaped;
      }
      if (i === line.length) fail('a quoted text is not closed');
      ++i;
      words.push(text);
    } else {
      let end = line.indexOf(' ', i);
      if (end < 0) end = line.length;
      words.push(line.slice(i, end));
      i = end;
    }
  }
  return words;
}

function readCases(file) {
  const cases = [];
  fs.readFileSync(file, 'utf8').split('\n').forEach((raw, index) => {
    const line = raw.replace(/\r$/, '');
    if (line === '' || line.startsWith('#')) return;
    const [verb, ...words] = wordsOf(line, index + 1);
    if (verb === 'case') {
      cases.push({name: words[0], steps: []});
      return;
    }
    if (cases.length === 0) throw new Error('cases.txt: a step before the first case');
    cases[cases.length - 1].steps.push({verb, words, line: index + 1});
  });
  return cases;
}

module.exports = {readCases};
