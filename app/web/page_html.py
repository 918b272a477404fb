#!/usr/bin/python3
# Build tool: writes the page's index.html from its source with the tab's icon inline (a data:
# URL, which the page's policy allows for images), so that the page asks for no file for it.
#
#   page_html.py SOURCE.html ICON.png OUTPUT.html
import base64
import sys

source, icon, output = sys.argv[1:4]
with open(source, encoding='utf-8') as f:
    page = f.read()
with open(icon, 'rb') as f:
    url = 'data:image/png;base64,' + base64.b64encode(f.read()).decode('ascii')
if page.count('href="icon-32.png"') != 1:
    sys.exit(f'{source}: no single link to icon-32.png')
with open(output, 'w', encoding='utf-8') as f:
    f.write(page.replace('href="icon-32.png"', f'href="{url}"'))
