"""Pieces that every freight form is built of: captioned cells and tables."""

from svgform import CAPTION, LINE, TITLE

A4_WIDTH = 793.7
A4_HEIGHT = 1122.5
SEARCH_PROMPT = 'Söktext (Namn/Ort)'
CELL = 30          # height of a one-line captioned cell
EDIT = 16          # height of an input field


def cell(d, x, y, w, caption, ident=None, h=CELL, prompt=None, title=False, hint=None):
    """Caption in the top left corner, the input field below it."""
    caption_text(d, x, y, caption, title=title, hint=hint)
    if ident:
        d.edit(ident, x + 4, y + 11, w - 8, h - 13, prompt=prompt)


def caption_text(d, x, y, caption, title=False, hint=None, ident=None):
    spans = [(' ' + hint, CAPTION, False, False)] if hint else ()
    d.text(x + 4, y + 8.5, caption, TITLE if title else CAPTION, bold=title,
           spans=spans, ident=ident)


def columns(x, widths):
    """Left edges of consecutive columns followed by the right edge."""
    edges = [x]
    for w in widths:
        edges.append(edges[-1] + w)
    return edges


def grid_lines(d, edges, y1, y2, width=LINE):
    for x in edges[1:-1]:
        d.vline(x, y1, y2, width)
