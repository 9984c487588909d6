"""The domestic waybill ("fraktsedel"): one A4 page printed as four parts,
each marked in the left margin, with a goods table of 20 rows."""

from formparts import A4_HEIGHT, A4_WIDTH, CELL, SEARCH_PROMPT, caption_text, cell, columns, grid_lines
from svgform import CAPTION, FRAME, LINE, SUBCAPTION, TITLE, Drawing

L, R = 90.7, 770.7              # the goods pick list opens at L
M = (L + R) / 2                 # the sender/receiver divide
TOP, BOTTOM = 30, 1098
GOODS_WIDTHS = [155, 50, 62, 183, 75, 80, 75]
GOODS_CAPTIONS = ['Godsmärkning', 'Kolliantal', 'Kollislag', 'Varuslag', 'Varunummer',
                  'Bruttovikt kg', 'Volym m³']
GOODS_ROWS = 20
ROW = 19
HEADER_END = 154


def build():
    d = Drawing(A4_WIDTH, A4_HEIGHT, 'Fraktsedel')
    margin(d)
    header(d)
    y = parties(d, HEADER_END)
    y = goods(d, y)
    copy_parts(d, y)
    d.rect(L, TOP, R - L, BOTTOM - TOP, width=FRAME)
    buttons(d)
    return d


def margin(d):
    """Which of the four parts this page is, printed in the left margin."""
    d.text(54, 70, 'Ti', 26, bold=True, anchor='middle', ident='lblLMargId')
    d.lines(24, 88, ['Transport-', 'instruktion', '(registrerings-', 'underlag)'], 8,
            ident='lblLMargText')


def header(d):
    d.text(L + 6, TOP + 30, 'FRAKTSEDEL', 24, bold=True)
    d.text(L + 6, TOP + 45, 'Inrikes godstransport – fyra blad', 8.5)
    d.text(L + 6, TOP + 62, 'Avsändarens kundnummer hos transportföretaget', CAPTION)
    d.barcode('barAvsGAN', L + 16, TOP + 66, 170, 34, '12345678')
    d.image('imgLogo', 310, 95, 105, 45)
    d.vline(M, TOP, HEADER_END)
    # Number, date and carrier on the right, as the carriers read them first.
    caption_text(d, M, TOP, 'Lastnota nr', title=True)
    d.edit('edLNotaNr', M + 6, TOP + 14, 124, 18)
    d.text(M + 6, TOP + 46, 'Numret får inte återanvändas', SUBCAPTION, italic=True)
    d.barcode('barLNotaNr', M + 146, TOP + 6, 170, 48, '5123400029')
    d.hline(M, R, 92)
    cell(d, M, 92, 170, 'Utskriftsdatum', 'edUtskriftDat')
    d.vline(M + 170, 92, 122)
    caption_text(d, M + 170, 92, 'Blad')
    d.text(M + 182, 117, '1', 14, bold=True, ident='lblPage')
    d.text(M + 196, 117, 'av 4', 9)
    d.hline(M, R, 122)
    cell(d, M, 122, R - M, 'Transportföretag', 'edTranspFrtg', h=32)
    d.hline(L, R, HEADER_END, FRAME)


def parties(d, y):
    """Sender and receiver side by side, then payment, pallets and freight."""
    half = M - L
    # Sender column.
    cell(d, L, y, half, 'Godsavsändare', title=True, hint='(namn, adress, postnummer)')
    d.edit('edAvsAdr1', L + 6, y + 13, half - 12, 17, prompt=SEARCH_PROMPT)
    d.edit('edAvsAdr2', L + 6, y + 32, half - 12, 17)
    d.edit('edAvsPostnummer', L + 6, y + 51, 90, 17)
    receiver_top = y
    d.hline(L, M, y + 72)
    pair(d, y + 72, L, 'Avsändningsort/-station (inkl postnr)', 'edAvsOrt', 206,
         'Avsändarens kundnr', 'edAvsGAN')
    pair(d, y + 102, L, 'Avsändarens telefon', 'edAvsTfn', 160,
         'Avsändarens referens', 'edAvsRef')
    pair(d, y + 132, L, 'Särskilda transportinstruktioner', 'edTranspInstr', 266,
         'Kod', 'edKod')
    cod(d, y + 162)
    d.frame(L + 2, y + 2, half - 4, 128, 'rectSender')
    # Receiver column.
    y = receiver_top
    cell(d, M, y, half, 'Godsmottagare', title=True, hint='(namn, leveransadress – ej box)')
    d.edit('edMotAdr1', M + 6, y + 13, half - 12, 17, prompt=SEARCH_PROMPT)
    d.edit('edMotAdr2', M + 6, y + 32, half - 12, 17)
    d.edit('edMotPostnummer', M + 6, y + 51, 70, 17)
    d.edit('edMotOrt', M + 82, y + 51, half - 88, 17)
    d.hline(M, R, y + 72)
    pair(d, y + 72, M, 'Mottagarens kundnr', 'edMotGAN', 160, 'Bestämmelseort', 'edBestOrt')
    advice(d, y + 102)
    delivery(d, y + 132)
    payer(d, y + 162)
    d.frame(M + 2, y + 2, half - 4, 158, 'rectReceiver')
    d.vline(M, HEADER_END, y + 192)
    y += 192
    payment_details(d, y)
    d.hline(L, R, y)
    d.hline(L, R, y + CELL)
    pallets(d, y + CELL)
    return y + 2 * CELL


def pair(d, y, x, caption1, ident1, width1, caption2, ident2, total=None):
    total = total or (M - L)
    cell(d, x, y, width1, caption1, ident1)
    d.vline(x + width1, y, y + CELL)
    cell(d, x + width1, y, total - width1, caption2, ident2)
    d.hline(x, x + total, y + CELL)


def advice(d, y):
    cell(d, M, y, 160, 'Mottagarens referens', 'edMotRef')
    d.vline(M + 160, y, y + CELL)
    x = M + 160
    caption_text(d, x, y, 'Avisering')
    d.checkbox('cbAvisTfn', x + 5, y + 13)
    d.text(x + 21, y + 24, 'Tfn', CAPTION)
    d.checkbox('cbAvisFax', x + 39, y + 13)
    d.text(x + 55, y + 24, 'Fax', CAPTION)
    d.edit('edAvisering', x + 74, y + 11, R - x - 78)
    d.hline(M, R, y + CELL)


def delivery(d, y):
    caption_text(d, M, y, 'Leveransanvisning (överenskommen lossningstid, portkod m.m.)')
    d.edit('edLevAnv1', M + 4, y + 11, 164)
    d.edit('edLevAnv2', M + 172, y + 11, R - M - 176)
    d.hline(M, R, y + CELL)


def payer(d, y):
    caption_text(d, M, y, 'Frakten betalas av')
    for ident, text, dx in (('cbAvsBet', 'avsändaren', 6), ('cbMotBet', 'mottagaren', 106),
                            ('cbAnnanBet', 'annan betalare', 206)):
        d.checkbox(ident, M + dx, y + 13)
        d.text(M + dx + 17, y + 24, text, CAPTION)
    d.hline(M, R, y + CELL)


def cod(d, y):
    edges = columns(L, [110, 110, 120])
    cell(d, edges[0], y, 110, 'Efterkrav kr', 'edEfterkravKr')
    cell(d, edges[1], y, 110, 'Bankgiro/Plusgiro', 'edGironr')
    cell(d, edges[2], y, 120, 'Efterkravsreferens', 'edEfterkravref')
    grid_lines(d, edges, y, y + CELL)
    d.hline(L, M, y + CELL)


def payment_details(d, y):
    edges = columns(L, [130, 210, 170, 170])
    cell(d, edges[0], y, 130, 'Fraktbetalningskod', 'edFraktbetKod')
    cell(d, edges[1], y, 210, 'Transportavtal nr', 'edTranspAvtalNr')
    cell(d, edges[2], y, 170, 'Fraktbetalarens kundnr', 'edFraktbetGAN')
    # Filled in by hand by the carrier.
    caption_text(d, edges[3], y, 'Fraktgrundande vikt kg')
    grid_lines(d, edges, y, y + CELL)


def pallets(d, y):
    edges = columns(L, [130, 170, 170, 210])
    cell(d, edges[0], y, 130, 'Antal godkända EUR-pallar', 'edAntGodkEUR')
    cell(d, edges[1], y, 170, 'Avsändarens pallregisternr', 'edAvsPallregNr')
    cell(d, edges[2], y, 170, 'Mottagarens pallregisternr', 'edMotRegNr')
    cell(d, edges[3], y, 210, 'Lastbärare/tillbehör', 'edLastTillbeh')
    grid_lines(d, edges, y, y + CELL)
    d.hline(L, R, y + CELL, FRAME)


def goods(d, y):
    edges = columns(L, GOODS_WIDTHS)
    head = 22
    d.rect(L, y, R - L, head, stroke='none', fill='#E8E8E8')
    for i, caption in enumerate(GOODS_CAPTIONS):
        d.text(edges[i] + 4, y + 15, caption, 7.5, bold=True)
    top = y + head
    d.hline(L, R, top)
    for row in range(1, GOODS_ROWS + 1):
        ry = top + (row - 1) * ROW
        for col in range(1, 8):
            d.edit('edC%dR%d' % (col, row), edges[col - 1] + 3, ry + 1.5,
                   edges[col] - edges[col - 1] - 6, ROW - 3)
        if row > 1:
            d.hline(L, R, ry, 0.4)
    end = top + GOODS_ROWS * ROW
    grid_lines(d, edges, y, end)
    d.hline(L, R, end, LINE)
    dangerous(d, top + 9 * ROW, end)
    totals(d, edges, end)
    d.frame(26, top - 4, R + 2 - 26, ROW + 8, 'rectGoods')
    d.button('btnSaveGoods', 'Spara', 30, top + 1, 54, 17)
    return end + 30


def dangerous(d, y, end):
    """Covers goods rows 10 to 20 while dangerous goods are declared."""
    # Blank under the heading while the declaration is edited.
    d.frame(L + 1, y + 1, R - L - 2, end - y - 2, 'rectDangerous', fill='#FFFFFF')
    # One run: spans of a hidden text stay hidden when the text is shown.
    d.text(L + 6, y + 14,
           'FARLIGT GODS – UN-nr, officiell transportbenämning, klass, förpackningsgrupp, tunnelkod',
           8, bold=True, ident='lblFarligt', hidden=True)
    d.button('btnSaveDangerous', 'Spara', R - 60, y + 3, 54, 14)
    d.memo('memFarligt', L + 4, y + 20, R - L - 8, end - y - 24)


def totals(d, edges, y):
    caption_text(d, edges[0], y, 'Typkod')
    d.edit('edTypKod', edges[0] + 4, y + 11, edges[1] - edges[0] - 8)
    caption_text(d, edges[1], y, 'Summa')
    d.text(edges[2] - 4, y + 25, '0', 11, bold=True, anchor='end', ident='fmCount')
    caption_text(d, edges[2], y, 'Varunummer')
    d.edit('edVarunummer', edges[2] + 4, y + 11, edges[4] - edges[2] - 8)
    caption_text(d, edges[4], y, 'Kontrolltal')
    d.edit('edKontrolltal', edges[4] + 4, y + 11, edges[5] - edges[4] - 8)
    caption_text(d, edges[5], y, 'Summa kg')
    d.text(edges[6] - 4, y + 25, '0', 11, bold=True, anchor='end', ident='fmWeight')
    caption_text(d, edges[6], y, 'Summa m³')
    d.text(edges[7] - 4, y + 25, '0', 11, bold=True, anchor='end', ident='fmVolume')
    for i in (1, 2, 4, 5, 6):
        d.vline(edges[i], y, y + 30)
    d.hline(L, R, y + 30, FRAME)


def copy_parts(d, y):
    """The receipt and stamp areas differ between the four parts; the
    document shows the set of the part being printed (part 1 here)."""
    d.vline(M, y, BOTTOM)
    # Parts 1 and 4: the carrier's stamp and codes.
    d.text(L + 6, y + 12, 'Godset mottaget för transport – transportföretagets stämpel och signatur',
           CAPTION, ident='lblStamp')
    d.hline(L, M, y + 118, ident='lineTiA_H1')
    d.text(L + 6, y + 130, 'Koder', TITLE, bold=True, ident='lblKoder')
    d.text(L + 6, y + 142, 'Fylls i av transportföretaget', SUBCAPTION, italic=True,
           ident='lblTiA_Arrow')
    d.polygon([(L + 110, y + 136), (L + 130, y + 136), (L + 130, y + 131), (L + 140, y + 139),
               (L + 130, y + 147), (L + 130, y + 142), (L + 110, y + 142)],
              ident='polyTiArrowCode')
    d.hline(L, M, y + 190, ident='lineTiA_H2')
    d.text(L + 6, y + 202, 'Ej genomskrivning – detta fält kopieras inte till övriga blad',
           SUBCAPTION, italic=True, ident='lblTiEjGenomskrivning')
    # Parts 2 and 3: the receipt of delivery.
    hidden = True
    d.text(L + 6, y + 12, 'Kvittens', TITLE, bold=True, ident='lblTuM_Kvittens', hidden=hidden)
    d.text(L + 6, y + 24, 'Ovanstående gods mottaget i gott skick', CAPTION,
           ident='lblTuM_Mottagen', hidden=hidden)
    d.hline(L, M, y + 80, ident='lineTuM_H1', hidden=hidden)
    d.vline(L + 120, y + 80, y + 140, ident='lineTuM_Mid', hidden=hidden)
    d.text(L + 6, y + 90, 'Datum', CAPTION, ident='lblTuM_Datum', hidden=hidden)
    d.text(L + 126, y + 90, 'Mottagarens namnteckning och namnförtydligande', CAPTION,
           ident='lblTuM_Namnteckning', hidden=hidden)
    d.hline(L, M, y + 140, ident='lineTuM_H2', hidden=hidden)
    d.text(L + 6, y + 150, 'Aviserad: namn', CAPTION, ident='lblTuM_AviserasNamn', hidden=hidden)
    d.text(L + 126, y + 150, 'datum', CAPTION, ident='lblTuM_AviserasDatum', hidden=hidden)
    d.text(L + 196, y + 150, 'klockan', CAPTION, ident='lblTuM_AviserasKlocka', hidden=hidden)
    d.text(L + 266, y + 150, 'sign.', CAPTION, ident='lblTuM_AviserasSign', hidden=hidden)
    d.text(L + 6, y + 202, 'VIKTIGT! Utlämningskvittot ska undertecknas av mottagaren.',
           CAPTION, bold=True, ident='lblA_Viktigt', hidden=hidden)
    d.text(L + 6, y + 218, 'Kontant betalt kr', CAPTION, ident='lblM_Kontant', hidden=hidden)
    # The same on every part: the sender's signature and the carrier's notes.
    caption_text(d, M, y, 'Avsändarens underskrift')
    d.hline(M, R, y + 80)
    caption_text(d, M, y + 80, 'Transportföretagets anteckningar')
    d.hline(M, R, y + 190)
    caption_text(d, M, y + 190, 'Förare (signatur)')


def buttons(d):
    d.button('btnSaveTemplate', 'Spara som mall', L, 6, 110, 20)
    d.button('btnEditDoc', 'Redigera', L + 116, 6, 80, 20)
    d.button('btnSaveSender', 'Spara', M - 58, HEADER_END + 2, 54, 15)
    d.button('btnSaveReceiver', 'Spara', R - 58, HEADER_END + 2, 54, 15)
