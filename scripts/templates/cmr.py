"""The CMR consignment note: the 24 numbered boxes of the IRU model with
their captions in two languages (first line and second line), a goods table
of 6 rows and the charges table. The captions printed here are the
workbook's defaults (German over English); the program replaces them by the
languages the user chose."""

from cmrtexts import CmrTexts
from formparts import A4_HEIGHT, A4_WIDTH, SEARCH_PROMPT, columns, grid_lines
from svgform import FRAME, LINE, Drawing

X0, X1 = 62, 772
MID = 417
TOP = 30
LANG1, LANG2 = 'de', 'en'
LINE_STEP = 18
GOODS_EDGES = columns(X0, [116, 90, 100, 178, 80, 80, 66])
GOODS_ROW = 22


class Cmr:
    def __init__(self):
        self.d = Drawing(A4_WIDTH, A4_HEIGHT, 'CMR')
        self.texts = CmrTexts()
        self.free = 0   # free fields are numbered in the order they are made

    # -- captions -----------------------------------------------------------
    def caption(self, ident, x, y, size=7.5, second=7.0):
        """The two caption lines of a box or sub-box, first language above."""
        self.d.text(x, y, self.texts.text(ident, LANG1), size, ident='lbl%sR1' % ident)
        self.d.text(x, y + size + 2, self.texts.text(ident, LANG2), second, italic=True,
                    ident='lbl%sR2' % ident)

    def box(self, number, x, y):
        """Box number in bold, its captions beside it."""
        self.d.text(x + 4, y + 10, str(number), 8, bold=True)
        self.caption(str(number), x + (12 if number < 10 else 16.5), y + 10)

    def edits(self, names, x, y, w, first=22):
        for i, name in enumerate(names):
            prompt = SEARCH_PROMPT if name in ('SenderAddr1', 'ConsigneeAddr1') else None
            self.d.edit(name, x + 6, y + first + i * LINE_STEP, w - 12, prompt=prompt)

    def free_field(self, x, y, w, h=16):
        self.free += 1
        self.d.edit('TDrawEditBox%d' % self.free, x, y, w, h)

    # -- the form -----------------------------------------------------------
    def build(self):
        d = self.d
        d.text(40, TOP + 28, '1.', 20, bold=True, anchor='middle', ident='lblPageNo')
        self.addresses()
        y = self.goods(478)
        self.instructions(y)
        self.charges(y)
        self.signatures(892)
        d.rect(X0, TOP, X1 - X0, 1096 - TOP, width=FRAME)
        d.button('btnSaveTemplate', 'Spara som mall', X0, 6, 110, 20)
        d.button('btnEditDoc', 'Redigera', X0 + 116, 6, 80, 20)
        return d

    def addresses(self):
        d = self.d
        left = MID - X0
        right = X1 - MID
        self.box(1, X0, TOP)
        self.edits(['SenderAddr%d' % i for i in range(1, 5)], X0, TOP, left, first=26)
        d.button('btnSaveSender', 'Spara', MID - 56, TOP + 2, 52, 15)
        d.frame(X0 + 2, TOP + 2, left - 4, 116, 'rectSender')
        self.heading()
        d.hline(X0, X1, 150)
        self.box(2, X0, 150)
        self.edits(['ConsigneeAddr%d' % i for i in range(1, 5)], X0, 150, left)
        d.button('btnSaveReceiver', 'Spara', MID - 56, 152, 52, 15)
        d.frame(X0 + 2, 152, left - 4, 96, 'rectReceiver')
        self.box(16, MID, 150)
        self.edits(['Carrier%d' % i for i in range(1, 5)], MID, 150, right)
        d.hline(X0, X1, 250)
        self.box(3, X0, 250)
        self.edits(['PlaceDel1', 'PlaceDel2', 'Note1', 'Note2'], X0, 250, left)
        self.box(17, MID, 250)
        self.edits(['SuccCarrier%d' % i for i in range(1, 5)], MID, 250, right)
        d.hline(X0, X1, 350)
        self.box(4, X0, 350)
        self.edits(['PlaceTakeOver1', 'PlaceTakeOver2'], X0, 350, left)
        d.hline(X0, MID, 414)
        self.box(5, X0, 414)
        self.edits(['AnnexedDocs1', 'AnnexedDocs2'], X0, 414, left)
        self.box(18, MID, 350)
        self.edits(['CarriersRes%d' % i for i in range(1, 5)], MID, 350, right)
        d.vline(MID, TOP, 478)

    def heading(self):
        d = self.d
        x = MID + 6
        d.text(x, TOP + 11, self.texts.text('PageName1', LANG1), 8, bold=True,
               ident='lblPageNameR1')
        d.text(x, TOP + 21, self.texts.text('PageName1', LANG2), 7, italic=True,
               ident='lblPageNameR2')
        d.text(X1 - 6, TOP + 30, 'CMR', 28, bold=True, anchor='end')
        d.text(x, TOP + 38, self.texts.text('Heading', LANG1), 9.5, bold=True,
               ident='lblHeadingR1')
        d.text(x, TOP + 49, self.texts.text('Heading', LANG2), 8, ident='lblHeadingR2')
        d.text(X1 - 98, TOP + 49, 'Nr.', 7)
        d.edit('edNum1234', X1 - 86, TOP + 37, 80, 16)
        # The note on the convention, one line per font size as the program
        # lays it out again when the languages change.
        d.lines(x, TOP + 63, self.texts.lines('HeadingA', LANG1), 7, ident='lblHeadingAR1')
        d.lines(x, TOP + 92, self.texts.lines('HeadingA', LANG2), 7, italic=True,
                ident='lblHeadingAR2')

    def goods(self, y):
        d = self.d
        edges = GOODS_EDGES
        d.hline(X0, X1, y)
        for col, number in enumerate(range(6, 13)):
            d.text(edges[col] + 4, y + 10, str(number), 8, bold=True)
            self.caption(str(number), edges[col] + 4, y + 21, 7.5, 7)
        top = y + 36
        d.hline(X0, X1, top)
        for row in range(1, 7):
            ry = top + (row - 1) * GOODS_ROW
            for col in range(1, 8):
                inset = 6 if col == 1 else 4
                d.edit('edC%dR%d' % (col, row), edges[col - 1] + inset, ry + 3,
                       edges[col] - edges[col - 1] - inset - 4, GOODS_ROW - 6)
            if row > 1:
                d.hline(X0, X1, ry, 0.4)
        d.frame(20, top - 3, X1 + 2 - 20, GOODS_ROW + 6, 'rectGoods')
        d.button('btnSaveGoods', 'Spara', 20, top + 2, 40, 17)
        end = top + 6 * GOODS_ROW
        grid_lines(d, edges, y, end + GOODS_ROW)
        d.hline(X0, X1, end)
        # Totals of packages, weight and volume.
        self.caption('6E', edges[0] + 6, end + 9, 7, 6.5)
        for col in (1, 5, 6):
            self.free_field(edges[col] + 4, end + 3, edges[col + 1] - edges[col] - 8)
        end += GOODS_ROW
        d.hline(X0, X1, end)
        return self.adr_line(end)

    def adr_line(self, y):
        """Class, number and letter of dangerous goods under the table."""
        d = self.d
        width = (X1 - X0) / 4
        self.caption('6D', X0 + 6, y + 9, 7, 6.5)
        for i, ident in enumerate(('6A', '6B', '6C'), start=1):
            x = X0 + i * width
            d.vline(x, y, y + 22)
            self.caption(ident, x + 4, y + 9, 7, 6.5)
            self.free_field(x + 95, y + 3, width - 99)
        d.hline(X0, X1, y + 22, FRAME)
        return y + 22

    def instructions(self, y):
        d = self.d
        left = MID - X0
        self.box(13, X0, y)
        d.edit('SendersInst1', X0 + 6, y + 22, left - 12)
        d.edit('SendersInst2', X0 + 6, y + 40, left - 12)
        self.free_field(X0 + 6, y + 58, left - 12)
        self.free_field(X0 + 6, y + 76, left - 12)
        y += 100
        d.hline(X0, MID, y)
        self.box(14, X0, y)
        self.caption('14A', X0 + 6, y + 31, 7, 6.5)
        self.free_field(X0 + 80, y + 27, 90)
        self.caption('14B', X0 + 180, y + 31, 7, 6.5)
        self.free_field(X0 + 254, y + 27, left - 260)
        y += 50
        d.hline(X0, MID, y)
        self.box(15, X0, y)
        self.free_field(X0 + 6, y + 26, 220)
        self.free_field(X0 + 232, y + 26, left - 238)

    def charges(self, y):
        """Box 19 and the table of box 20, summed into the two totals."""
        d = self.d
        right = X1 - MID
        d.vline(MID, y, 892)
        self.box(19, MID, y)
        for i in range(3):
            self.free_field(MID + 6, y + 22 + i * LINE_STEP, right - 12)
        y += 76
        d.hline(MID, X1, y)
        self.box(20, MID, y)
        # The column heads share the band of the box caption.
        edges = columns(MID, [150, 80, 50, 75])
        for col, ident in ((1, '20A'), (2, '20B'), (3, '20C')):
            self.caption(ident, edges[col] + 3, y + 9, 7, 6.5)
        grid_lines(d, edges, y, 892)
        head = y + 22
        rows = ['20D', '20E', '20F', '20G', '20H']
        step = (892 - head) / len(rows)
        for i, ident in enumerate(rows):
            ry = head + i * step
            d.hline(MID, X1, ry, 0.4 if i else LINE)
            self.caption(ident, MID + 5, ry + 8, 7, 6.5)
            if i < 4:
                d.edit('edChargSend%d' % (i + 1), edges[1] + 3, ry + 1.5, 74, step - 3)
                d.edit('edChargCons%d' % (i + 1), edges[3] + 3, ry + 1.5, 69, step - 3)
            self.free_field(edges[2] + 3, ry + 1.5, 44, step - 3)
        total = head + 4 * step
        d.text(edges[2] - 4, total + step - 4, '0', 9, bold=True, anchor='end',
               ident='lblChargeSend')
        d.text(edges[4] - 4, total + step - 4, '0', 9, bold=True, anchor='end',
               ident='lblChargeCons')

    def signatures(self, y):
        d = self.d
        d.hline(X0, X1, y)
        self.box(21, X0, y)
        self.free_field(X0 + 220, y + 6, 200)
        self.caption('21A', X0 + 430, y + 11, 7.5, 7)
        self.free_field(X0 + 470, y + 6, 130)
        y += 28
        d.hline(X0, X1, y)
        third = (X1 - X0) / 3
        for i, number in enumerate((22, 23, 24)):
            x = X0 + i * third
            if i:
                d.vline(x, y, 1096)
            self.box(number, x, y)
        x = X0 + third
        self.caption('23A', x + 4, 1062, 7, 6.5)
        self.free_field(x + 4, 1076, 110)
        self.caption('23B', x + 122, 1062, 7, 6.5)
        self.free_field(x + 122, 1076, third - 126)
        x = X0 + 2 * third
        self.caption('24A', x + 4, y + 34, 7, 6.5)
        self.free_field(x + 40, y + 28, 110)
        self.caption('24C', x + 156, y + 34, 7, 6.5)
        self.free_field(x + 176, y + 28, third - 180)
        self.caption('24D', x + 4, y + 60, 7, 6.5)
        self.free_field(x + 50, y + 54, 64)
        self.caption('24E', x + 120, y + 60, 7, 6.5)
        self.free_field(x + 170, y + 54, third - 174)
        self.caption('24B', x + 4, 1080, 7, 6.5)


def build():
    return Cmr().build()
