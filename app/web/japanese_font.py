#!/usr/bin/python3
# Build tool: cuts the page's Japanese face, Noto Sans CJK JP (Debian's fonts-noto-cjk, under the
# SIL Open Font License), to the characters the Japanese texts use beyond Latin-1, in two WOFF2
# files a weight: those of the window and its dialogs (the catalog's translations of the layouts'
# and the window's texts), and those only the help and the rest of the catalog add. It writes the
# style sheet STYLE with their @font-face rules before it, into OUTPUT-DIR; the browser loads a
# file only when a text on the page has one of its characters.
#
#   japanese_font.py STYLE OUTPUT-DIR FONT-DIR CATALOG.po HELP.HLP WEIGHT=FONT.ttc...
import os
import re
import sys

from fontTools.ttLib import TTCollection

from page_fonts import cut, face_rule

FAMILY = 'Tallymere Japanese'


def translations(catalog):
    """Each entry's translation with the files its text comes from."""
    with open(catalog, encoding='utf-8') as f:
        entries = f.read().split('\n\n')
    for entry in entries:
        sources = ' '.join(re.findall(r'^#: (.*)$', entry, re.M))
        found = re.search(r'^msgstr ((?:"(?:[^"\\]|\\.)*"\s*)+)', entry, re.M)
        if found:
            yield sources, ''.join(re.findall(r'"((?:[^"\\]|\\.)*)"', found.group(1)))


def beyond_latin1(text):
    return {ord(c) for c in text if ord(c) > 0xFF}


# The sources of the texts the window and its dialogs show.
WINDOW_SOURCES = ('.layout', 'engine/', 'main_window/', 'platform/')


def japanese_number(collection):
    for number, font in enumerate(TTCollection(collection).fonts):
        if font['name'].getDebugName(1) == 'Noto Sans CJK JP':
            return number
    sys.exit('%s holds no Noto Sans CJK JP' % collection)


def main(argv):
    if len(argv) < 7:
        sys.exit('usage: japanese_font.py STYLE OUTPUT-DIR FONT-DIR CATALOG.po HELP.HLP '
                 'WEIGHT=FONT.ttc...')
    style, folder, font_folder, catalog, help_file = argv[1:6]
    window = set()
    rest = set()
    for sources, text in translations(catalog):
        (window if any(s in sources for s in WINDOW_SOURCES) else rest).update(beyond_latin1(text))
    with open(help_file, encoding='utf-8') as f:
        rest.update(beyond_latin1(f.read()))
    rest -= window
    rules = ['/* The Japanese texts\' face, written by japanese_font.py: Noto Sans CJK JP cut to\n'
             '   the characters of the window\'s texts, and of the rest on demand. */\n']
    for face in argv[6:]:
        weight, source = face.split('=', 1)
        number = japanese_number(source)
        have = set(TTCollection(source).fonts[number].getBestCmap())
        missing = (window | rest) - have
        if missing:
            sys.exit('%s lacks %s' % (source, ''.join(sorted(chr(c) for c in missing))))
        base = 'TallymereJapanese-%s' % ('Bold' if weight == 'bold' else 'Regular')
        for name, codes in ((base + '.woff2', window), (base + '-more.woff2', rest)):
            cut(TTCollection(source).fonts[number], codes, os.path.join(font_folder, name),
                desubroutinize=True)
            rules.append(face_rule(FAMILY, name, weight, codes))
    with open(style, encoding='utf-8') as f:
        rest_of_style = f.read()
    with open(os.path.join(folder, os.path.basename(style)), 'w', encoding='utf-8') as f:
        f.write(''.join(rules) + rest_of_style)


if __name__ == '__main__':
    main(sys.argv)
