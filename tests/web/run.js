// Runs the page's tests (node's test runner over the files named), or reports them skipped with
// the reason and exits 77 when Chromium, playwright-core or the built page is missing.
//   node run.js PAGE-FOLDER TEST-FILE...
'use strict';
const {spawnSync} = require('child_process');
const path = require('path');
const {missingTool} = require('./lib/session.js');

const [folder, ...files] = process.argv.slice(2);
const pageFolder = path.resolve(folder || '');
const missing = missingTool(pageFolder);
if (missing) {
  console.log(`SKIP: ${missing}`);
  process.exit(77);
}
const run = spawnSync(process.execPath,
                      ['--test', ...files],
                      {stdio: 'inherit', cwd: __dirname,
                       env: {...process.env, TALLYMERE_WEB_DIR: pageFolder}});
process.exit(run.status === null ? 1 : run.status);
