"""The delivery note ("följesedel"): the user's own company form with the
company in the header and footer, delivery address and buyer, references
and 21 goods rows (description, marking, quantity)."""

from formparts import A4_HEIGHT, A4_WIDTH, SEARCH_PROMPT, cell, caption_text, columns, grid_lines
from svgform import CAPTION, FRAME, LINE, Drawing

L = 56                      # the goods pick list opens here
R = A4_WIDTH - 56
MID = (L + R) / 2
ROWS = 21
ROW = 23
# The description comes first, as wide as the pick list's first column.
GOODS = [('Benämning', 4), ('Märkning', 1), ('Antal', 2)]
GOODS_WIDTHS = [452, R - L - 452 - 80, 80]


def build():
    d = Drawing(A4_WIDTH, A4_HEIGHT, 'Följesedel')
    header(d)
    addresses(d, 134)
    y = goods(d, 258)
    receipt(d, y + 16)
    footer(d, 1020)
    d.button('btnSaveTemplate', 'Spara som mall', L, 8, 110, 20)
    d.button('btnEditDoc', 'Redigera', L + 116, 8, 80, 20)
    return d


def header(d):
    d.text(L, 72, 'Företaget AB', 22, bold=True, ident='lblFtgLogo')
    d.text(R, 66, 'FÖLJESEDEL', 22, bold=True, anchor='end')
    d.text(R - 70, 86, 'Nr.', 11, bold=True)
    d.text(R - 50, 86, '1000', 11, bold=True, ident='lblNummer')
    edges = columns(L, [140, 160, 190, R - L - 490])
    y = 96
    d.rect(L, y, R - L, 30, width=LINE)
    cell(d, edges[0], y, 140, 'Datum', 'edDatum')
    cell(d, edges[1], y, 160, 'Ordernummer', 'Nummer')
    cell(d, edges[2], y, 190, 'Er referens', 'edERef')
    cell(d, edges[3], y, edges[4] - edges[3], 'Vår referens', 'edVRef')
    grid_lines(d, edges, y, y + 30)


def addresses(d, y):
    half = MID - L
    h = 112
    d.rect(L, y, R - L, h, width=LINE)
    d.vline(MID, y, y + h)
    caption_text(d, L, y + 2, 'Leveransadress', title=True)
    for i, name in enumerate(('edMotAdr1', 'edMotAdr2', 'edMotAdr3')):
        d.edit(name, L + 6, y + 16 + i * 19, half - 12, 17)
    d.edit('edMotPostnummer', L + 6, y + 73, 70, 17)
    d.edit('edMotOrt', L + 82, y + 73, half - 88, 17)
    d.button('btnSaveReceiver', 'Spara', MID - 58, y + 2, 54, 15)
    d.frame(L + 2, y + 2, half - 4, h - 4, 'rectReceiver')
    caption_text(d, MID, y + 2, 'Köpare', title=True)
    for i, name in enumerate(('edBuyer', 'edBestAdr1', 'edBestAdr2', 'edBestAdr3')):
        d.edit(name, MID + 6, y + 16 + i * 19, half - 12, 17,
               prompt=SEARCH_PROMPT if name == 'edBuyer' else None)
    d.edit('edBestPostnr', MID + 6, y + 92, 70, 17)
    d.edit('edBestOrt', MID + 82, y + 92, half - 88, 17)


def goods(d, y):
    edges = columns(L, GOODS_WIDTHS)
    head = 22
    d.rect(L, y, R - L, head, stroke='none', fill='#E8E8E8')
    for i, (caption, _) in enumerate(GOODS):
        d.text(edges[i] + 5, y + 15, caption, 8, bold=True)
    top = y + head
    for row in range(1, ROWS + 1):
        ry = top + (row - 1) * ROW
        for i, (_, col) in enumerate(GOODS):
            d.edit('edC%dR%d' % (col, row), edges[i] + 3, ry + 2, edges[i + 1] - edges[i] - 6,
                   ROW - 4)
        d.hline(L, R, ry, 0.4 if row > 1 else LINE)
    end = top + ROWS * ROW
    grid_lines(d, edges, y, end)
    d.rect(L, y, R - L, end - y, width=FRAME)
    d.frame(2, top - 3, R + 2 - 2, ROW + 6, 'rectGoods')
    d.button('btnSaveGoods', 'Spara', 4, top + 2, 48, 18)
    return end


def receipt(d, y):
    caption_text(d, L, y, 'Godset mottaget', title=True)
    y += 14
    edges = columns(L, [140, 280, R - L - 420])
    d.rect(L, y, R - L, 44, width=LINE)
    for i, caption in enumerate(('Datum', 'Namnteckning', 'Namnförtydligande')):
        caption_text(d, edges[i], y, caption)
    grid_lines(d, edges, y, y + 44)
    y += 58
    caption_text(d, L, y, 'Anmärkningar', title=True)
    d.rect(L, y + 14, R - L, 1000 - y - 14, width=LINE)


def footer(d, y):
    d.hline(L, R, y, FRAME)
    blocks = [(L, 'Postadress', ['lblFtgAdr1', 'lblFtgAdr2', 'lblFtgAdr3'],
               ['Företaget AB', 'Box 123', '123 45  Staden']),
              (L + 250, 'Telefon', ['lblFtgTelefon'], ['08-123 45 67']),
              (L + 380, 'Fax', ['lblFtgFax'], ['08-123 45 68']),
              (L + 500, 'E-post', ['lblFtgEPost'], ['info@foretaget.se'])]
    for x, caption, idents, samples in blocks:
        d.text(x, y + 14, caption, CAPTION, bold=True)
        for i, (ident, sample) in enumerate(zip(idents, samples)):
            d.text(x, y + 27 + i * 11, sample, 8.5, ident=ident)
