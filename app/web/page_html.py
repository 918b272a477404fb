#!/usr/bin/python3
# Build tool: writes the page's index.html from its source, with
#  - the style sheet inside it (no request stands between the page and its first paint),
#  - the tab's icon inline (a data: URL, which the page's policy allows for images),
#  - the window's first frames (first_frame_generator's, one a layout) inside the program's
#    <main>, so that the browser paints the window before the program's code has arrived,
#  - the policy's SHA-256 of the page's inline script, in place of 'sha256-@SCRIPT@'.
#
#   page_html.py SOURCE.html STYLE.css ICON.png OUTPUT.html [FRAME.html...]
import base64
import hashlib
import re
import sys

source, style, icon, output = sys.argv[1:5]
frames = []
for name in sys.argv[5:]:
    with open(name, encoding='utf-8') as f:
        frames.append(f.read())
with open(source, encoding='utf-8') as f:
    page = f.read()
with open(style, encoding='utf-8') as f:
    sheet = f.read()
with open(icon, 'rb') as f:
    url = 'data:image/png;base64,' + base64.b64encode(f.read()).decode('ascii')
scripts = re.findall(r'<script>(.*?)</script>', page, re.S)
marks = ('href="icon-32.png"', '<main id="tallymere"></main>', '<link rel="stylesheet" href="tallymere.css">',
         "'sha256-@SCRIPT@'")
for mark in marks:
    if page.count(mark) != 1:
        sys.exit(f'{source}: not once: {mark}')
if len(scripts) != 1 or '</style' in sheet:
    sys.exit(f'{source}: one inline script, and a style sheet without "</style", are needed')
digest = base64.b64encode(hashlib.sha256(scripts[0].encode('utf-8')).digest()).decode('ascii')
page = page.replace("'sha256-@SCRIPT@'", f"'sha256-{digest}'")
page = page.replace('href="icon-32.png"', f'href="{url}"')
page = page.replace('<link rel="stylesheet" href="tallymere.css">', '<style>\n' + sheet + '</style>')
page = page.replace('<main id="tallymere"></main>',
                    '<main id="tallymere">\n' + ''.join(frames) + '</main>')
with open(output, 'w', encoding='utf-8') as f:
    f.write(page)
