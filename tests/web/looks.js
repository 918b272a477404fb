// Writes the page's kept look (tests/web/looks/*.png), which the e2e suite compares the page with.
// Run it only when the look is meant to change, and look at the pictures before committing them.
//   node tests/web/looks.js PAGE-FOLDER
'use strict';
const fs = require('fs');
const path = require('path');
const {PageSession, missingTool} = require('./lib/session.js');
const {LOOKS, shoot} = require('./lib/looks.js');

const folder = process.argv[2];
const missing = folder ? missingTool(path.resolve(folder)) : 'usage: looks.js PAGE-FOLDER';
if (missing) {
  console.error(missing);
  process.exit(2);
}
(async () => {
  const session = await PageSession.start(path.resolve(folder));
  for (const look of LOOKS) {
    const page = await session.open({viewport: look.viewport});
    const file = path.join(__dirname, 'looks', look.name + '.png');
    fs.writeFileSync(file, await shoot(page, look));
    console.log(file);
    await session.close();
  }
  await session.stop();
})();
