#!/usr/bin/python3
# Build tool: cuts each of the page's TrueType faces in two WOFF2 files, the characters the
# program and its help draw (Latin-1 and the common punctuation: what the page loads up front) and
# every other character of the face (which a browser loads only when a text needs one of them),
# into FONT-DIR, and writes the page's style sheet STYLE-OUT: their @font-face rules before the
# rest of STYLE.
#
#   page_fonts.py STYLE STYLE-OUT FONT-DIR FAMILY WEIGHT=FONT.ttf...
#
# Each face keeps its layout tables; it loses its hinting instructions (half its bytes), which the
# browsers' light hinting does not read: the page's screenshots are the same pixels with them or
# without. Needs Debian's python3-fonttools and python3-brotli.
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# What the first file of each face holds: the layouts' and the help's characters, Latin-1 and the
# dashes, quotes, bullet, ellipsis and euro sign of typed or pasted text.
FIRST = [(0x20, 0x7E), (0xA0, 0xFF), (0x2013, 0x2014), (0x2018, 0x201E), (0x2022, 0x2022),
         (0x2026, 0x2026), (0x20AC, 0x20AC)]


def ranges(codes):
    """The sorted code points as (first, last) runs."""
    runs = []
    for code in sorted(codes):
        if runs and code == runs[-1][1] + 1:
            runs[-1][1] = code
        else:
            runs.append([code, code])
    return runs


def css_range(runs):
    return ', '.join('U+%X' % a if a == b else 'U+%X-%X' % (a, b) for a, b in runs)


def cut(font, codes, output, drop_tables=(), desubroutinize=False):
    """Writes the characters `codes` of `font` (a fontTools font, which the cut changes) as a
    WOFF2 file without hinting."""
    options = subset.Options()
    options.flavor = 'woff2'
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.notdef_outline = True
    options.glyph_names = False
    options.hinting = False
    options.desubroutinize = desubroutinize
    options.drop_tables += list(drop_tables)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codes)
    subsetter.subset(font)
    font.flavor = 'woff2'
    font.save(output)


def face_rule(family, name, weight, codes):
    """The @font-face rule of the file `name`, which holds the characters `codes`."""
    return ('@font-face {\n  font-family: "%s";\n  src: url("%s") format("woff2");\n'
            '  font-weight: %s;\n  font-display: swap;\n  unicode-range: %s;\n}\n'
            % (family, name, weight, css_range(ranges(codes))))


def main(argv):
    if len(argv) < 6:
        sys.exit('usage: page_fonts.py STYLE STYLE-OUT FONT-DIR FAMILY WEIGHT=FONT.ttf...')
    style, style_out, folder, family = argv[1:5]
    rules = ['/* The page\'s faces, written by page_fonts.py: the characters the window draws come\n'
             '   first; the others load only when a text has one. Until a face has arrived, text is\n'
             '   set in a face of the same widths where the system has one. */\n']
    for face in argv[5:]:
        weight, source = face.split('=', 1)
        base = os.path.splitext(os.path.basename(source))[0]
        have = set(TTFont(source).getBestCmap())
        first = {c for a, b in FIRST for c in range(a, b + 1)} & have
        more = have - first
        for name, codes in ((base + '.woff2', first), (base + '-more.woff2', more)):
            cut(TTFont(source), codes, os.path.join(folder, name), drop_tables=['FFTM'])
            rules.append(face_rule(family, name, weight, codes))
        rules.append('@font-face {\n  font-family: "%s fallback";\n  src: local("%s%s"), '
                     'local("Arimo%s"), local("Arial%s");\n  font-weight: %s;\n}\n'
                     % (family, family, ' Bold' if weight == 'bold' else '',
                        ' Bold' if weight == 'bold' else '', ' Bold' if weight == 'bold' else '',
                        weight))
    with open(style, encoding='utf-8') as f:
        rest = f.read()
    with open(style_out, 'w', encoding='utf-8') as f:
        f.write(''.join(rules) + rest)


if __name__ == '__main__':
    main(sys.argv)
