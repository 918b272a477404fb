#!/usr/bin/python3
# Build tool: writes the page's index.html from its source with the tab's icon inline (a data:
# URL, which the page's policy allows for images), so that the page asks for no file for it, and
# the window's first frames (first_frame_generator's, one a layout) inside the program's <main>,
# so that the browser paints the window before the program's code has arrived.
#
#   page_html.py SOURCE.html ICON.png OUTPUT.html [FRAME.html...]
import base64
import sys

source, icon, output = sys.argv[1:4]
frames = []
for name in sys.argv[4:]:
    with open(name, encoding='utf-8') as f:
        frames.append(f.read())
with open(source, encoding='utf-8') as f:
    page = f.read()
with open(icon, 'rb') as f:
    url = 'data:image/png;base64,' + base64.b64encode(f.read()).decode('ascii')
for mark in ('href="icon-32.png"', '<main id="tallymere"></main>'):
    if page.count(mark) != 1:
        sys.exit(f'{source}: not once: {mark}')
page = page.replace('href="icon-32.png"', f'href="{url}"')
page = page.replace('<main id="tallymere"></main>',
                    '<main id="tallymere">\n' + ''.join(frames) + '</main>')
with open(output, 'w', encoding='utf-8') as f:
    f.write(page)
