"""Package labels at their real sizes. Every value the program fills is a
text or a bar code with an id; the drawings carry sample values so that a
label shows its layout before it is filled."""

from svgform import FRAME, LINE, Drawing

MM = 96 / 25.4
SAMPLE = {
    'sender': ['Avsändaren AB', 'Industrigatan 4', '123 45  Staden'],
    'phone': '08-123 45 67',
    'gan': '12345678',
    'date': '2026-03-14',
    'receiver': ['Mottagaren AB', 'Lagervägen 12'],
    'zip': '543 21',
    'city': 'MOTTAGARBY',
    'delivery': ['Lossning vardagar 7–15', 'Ring 30 min före ankomst'],
    'waybill': '5123400029',
    'sscc': '123456789040002001',
    'packages': '1 / 2',
    'weight': '12 / 30',
}


def label(width_mm, height_mm, title):
    d = Drawing(round(width_mm * MM, 2), round(height_mm * MM, 2), title)
    d.rect(2, 2, d.width - 4, d.height - 4, width=LINE)
    # The label logo of the settings, placed and sized by them; under the
    # texts, so that a logo put over one leaves it readable.
    d.image('imgLogo', round(10 * MM, 2), round(10 * MM, 2), round(20 * MM, 2), round(20 * MM, 2))
    return d


def field(d, x, y, title, ident, sample, size=10, bold=False, anchor='start'):
    """A small title over its value; y is the value's baseline."""
    d.text(x, y - size - 2, title, 6.5, anchor=anchor)
    d.text(x, y, sample, size, bold=bold, ident=ident, anchor=anchor)


def weight_pictogram(d, x, y, size):
    """Turns black over 15 kg and gets a white cross over 25 kg."""
    t = size * 0.12
    with d.group('grpWeight'):
        d.rect(x, y, size, size, ident='rectBox', fill='#FFFFFF', width=2)
        d.polygon([(x + t, y), (x + size, y + size - t), (x + size - t, y + size), (x, y + t)],
                  ident='polyX1', fill='#FFFFFF', hidden=True)
        d.polygon([(x + size - t, y), (x + size, y + t), (x + t, y + size), (x, y + size - t)],
                  ident='polyX2', fill='#FFFFFF', hidden=True)
    d.text(x + size / 2, y + size + 9, 'Tungt kolli', 6.5, anchor='middle')


def sender_block(d, x, y, idents, title='Från'):
    d.text(x, y, title, 7, bold=True)
    for i, (ident, sample) in enumerate(zip(idents, SAMPLE['sender'])):
        d.text(x, y + 12 + i * 11, sample, 9, ident=ident)


def receiver_block(d, x, y, idents, big=16):
    """Name, address, then postal code and city large for sorting."""
    name, address, zipcode, city = idents
    d.text(x, y, 'Till', 8, bold=True)
    d.text(x, y + big + 4, SAMPLE['receiver'][0], big, bold=True, ident=name)
    d.text(x, y + 2 * big + 6, SAMPLE['receiver'][1], big - 3, ident=address)
    zip_size = big + 8
    d.text(x, y + 3 * big + 20, SAMPLE['zip'], zip_size, bold=True, ident=zipcode)
    if city:
        d.text(x + zip_size * 3.6, y + 3 * big + 20, SAMPLE['city'], zip_size, bold=True,
               ident=city)
    return y + 3 * big + 22 + round(0.3 * zip_size)


def barcode_with_text(d, x, y, w, h, caption, bar_id, value, text_id, text):
    d.text(x, y - 3, caption, 6.5)
    d.barcode(bar_id, x, y, w, h, value)
    d.text(x + w / 2, y + h + 13, text, 11, bold=True, anchor='middle', ident=text_id)


# -- the five templates -----------------------------------------------------

def label066034e():
    d = label(66, 34, 'Adressetikett 66 x 34')
    d.text(8, 14, 'Från:', 7, bold=True)
    d.text(30, 14, SAMPLE['sender'][0], 7, ident='edAvsAdr1')
    d.hline(6, d.width - 6, 19)
    d.text(8, 35, SAMPLE['receiver'][0], 12, bold=True, ident='edMotAdr1')
    d.text(8, 50, SAMPLE['receiver'][1], 10, ident='edMotAdr2')
    d.text(8, 70, SAMPLE['zip'], 14, bold=True, ident='edMotPostnummer')
    d.text(62, 70, SAMPLE['city'], 14, bold=True, ident='edMotOrt')
    d.hline(6, d.width - 6, 80)
    field(d, 8, 104, 'Kolli', 'xedKolli', '1 av 2', 13, bold=True)
    field(d, 120, 104, 'Vikt kg', 'edWeight', '12', 13, bold=True)
    return d


def ste_addresses(d, dated):
    """The top band of an STE label: from, to and the delivery notes."""
    w = d.width
    sender_block(d, 10, 18, ['edAvsAdr1', 'edAvsAdr2', 'edAvsOrt'])
    field(d, 10, 72, 'Telefon', 'edAvsTfn', SAMPLE['phone'], 8)
    if dated:
        field(d, w - 10, 30, 'Datum', 'edUtskriftDat', SAMPLE['date'], 9, anchor='end')
    d.hline(6, w - 6, 80, FRAME)
    y = receiver_block(d, 10, 94, ['edMotAdr1', 'edMotAdr2', 'edMotPostnummer', 'edMotOrt'])
    d.text(10, y + 8, SAMPLE['delivery'][0], 8.5, ident='edLevAnv1')
    d.text(10, y + 19, SAMPLE['delivery'][1], 8.5, ident='edLevAnv2')
    y += 26
    d.hline(6, w - 6, y, FRAME)
    return y


def label100152ste(with_codes=True):
    title = 'STE-etikett 100 x 152' + ('' if with_codes else ' med lastnotanummer')
    d = label(100, 152, title)
    w = d.width
    y = ste_addresses(d, dated=with_codes)
    if with_codes:
        field(d, 10, y + 26, 'Lastnota nr', 'edLNotaNr', SAMPLE['waybill'], 13, bold=True)
        field(d, 190, y + 26, 'Sändningsnr', 'sedSTE_LNotaNr', SAMPLE['waybill'], 13)
    else:
        field(d, 10, y + 26, 'Datum', 'edUtskriftDat', SAMPLE['date'], 13)
    d.hline(6, w - 6, y + 34)
    field(d, 10, y + 72, 'Kolli', 'xedKolli', SAMPLE['packages'], 24, bold=True)
    field(d, 130, y + 72, 'Vikt kg (kolli / totalt)', 'edWeight', SAMPLE['weight'], 24,
          bold=True)
    y += 84
    d.hline(6, w - 6, y, FRAME)
    if with_codes:
        weight_pictogram(d, w - 52, y - 48, 36)
        barcode_with_text(d, 24, y + 18, 180, 64, 'Postnummer (420)', 'barSTE_Postnummer',
                          '42054321', 'sedSTE_Postnumm', '54321')
        barcode_with_text(d, 31, y + 118, w - 62, 124, 'Kolli-id SSCC (00)', 'barSTE_KolliNr',
                          '00' + SAMPLE['sscc'], 'sedSTE_KolliNr', '(00)' + SAMPLE['sscc'])
    else:
        field(d, 10, y + 60, 'Postnummer', 'sedSTE_Postnumm', '54321', 44, bold=True)
        field(d, 10, y + 160, 'Lastnota nr', 'sedSTE_LNotaNr', SAMPLE['waybill'], 52,
              bold=True)
    d.text(w - 8, d.height - 8, 'STE – Standardiserad transportetikett', 6.5, anchor='end')
    return d


def label100152ste_lnotanr():
    return label100152ste(with_codes=False)


def label105297ste():
    d = label(105, 297, 'STE-etikett 105 x 297')
    w = d.width
    # Part 1: the package label.
    field(d, 150, 72, 'Kundnr', 'edAvsGAN', '(96)' + SAMPLE['gan'], 8)
    y = ste_addresses(d, dated=True)
    field(d, 10, y + 24, 'Lastnota nr', 'edLNotaNr_1', SAMPLE['waybill'], 12, bold=True)
    field(d, 200, y + 24, 'Mottagarens referens', 'edMotRef_1', 'Order 4711', 10)
    d.hline(6, w - 6, y + 32)
    field(d, 10, y + 68, 'Kolli', 'xedKolli_1', SAMPLE['packages'], 22, bold=True)
    field(d, 130, y + 68, 'Vikt kg (kolli / totalt)', 'edWeight_1', SAMPLE['weight'], 22,
          bold=True)
    weight_pictogram(d, w - 52, y + 36, 34)
    y += 90
    d.hline(6, w - 6, y, FRAME)
    barcode_with_text(d, 24, y + 16, 180, 66, 'Postnummer (420)', 'bcPostnummer', '42054321',
                      'sedSTE_Postnumm', '(420)54321')
    barcode_with_text(d, 33, y + 118, w - 66, 110, 'Kolli-id SSCC (00)', 'bsKolliId',
                      '00' + SAMPLE['sscc'], 'sedSTE_KolliNr1', '(00)' + SAMPLE['sscc'])
    cut(d, 590)
    # Part 2: the sending's data, kept by the carrier.
    y = 606
    d.text(10, y, 'Sändning', 8, bold=True)
    sender = ['edAvsAdr1_2', 'edAvsAdr2_2', 'edAvsOrt_2']
    for i, (ident, sample) in enumerate(zip(sender, SAMPLE['sender'])):
        d.text(10, y + 14 + i * 11, sample, 8.5, ident=ident)
    receiver = [('edMotAdr1_2', SAMPLE['receiver'][0]), ('edMotAdr2_2', SAMPLE['receiver'][1])]
    for i, (ident, sample) in enumerate(receiver):
        d.text(200, y + 14 + i * 11, sample, 8.5, ident=ident)
    d.text(200, y + 36, SAMPLE['zip'], 8.5, bold=True, ident='edMotPostnr_2')
    d.text(240, y + 36, SAMPLE['city'], 8.5, bold=True, ident='edMotOrt_2')
    y += 46
    d.hline(6, w - 6, y)
    field(d, 10, y + 22, 'Kolli', 'xedKolli_2', SAMPLE['packages'], 11, bold=True)
    field(d, 80, y + 22, 'Vikt kg', 'edWeight_2', SAMPLE['weight'], 11, bold=True)
    field(d, 170, y + 22, 'Efterkrav kr', 'edEfterkravKr', '1 250,00', 10)
    field(d, 260, y + 22, 'Bankgiro/Plusgiro', 'edGironr', '123-4567', 10)
    field(d, 10, y + 46, 'Kolli-id', 'sedSTE_KolliNr2', '(00)' + SAMPLE['sscc'], 9)
    field(d, 200, y + 46, 'Mottagarens referens', 'edMotRef_2', 'Order 4711', 9)
    y += 54
    d.hline(6, w - 6, y)
    barcode_with_text(d, 33, y + 16, w - 66, 60, 'Sändnings-id (93) lastnota nr (96) kundnr',
                      'bcSendId_2', '93' + SAMPLE['waybill'] + '96' + SAMPLE['gan'], 'edLNotaNr_2',
                      '(93)' + SAMPLE['waybill'])
    d.text(24, y + 109, 'Postnummer', 6.5)
    d.barcode('bcSendId_1', 24, y + 112, 150, 44, '54321')
    cut(d, 910)
    # Part 3: the receipt stub.
    d.text(10, 928, 'Kvitto', 8, bold=True)
    field(d, 10, 958, 'Mottagare', 'edMotAdr1_3', SAMPLE['receiver'][0], 12, bold=True)
    field(d, 10, 990, 'Lastnota nr', 'edLNotaNr_3', SAMPLE['waybill'], 12, bold=True)
    d.text(10, 1030, 'Mottaget (datum och namnteckning)', 6.5)
    d.hline(10, w - 10, 1070)
    d.text(w - 8, d.height - 10, 'STE – Standardiserad transportetikett', 6.5, anchor='end')
    return d


def cut(d, y):
    d.text(d.width / 2, y - 4, 'klipp här', 6.5, anchor='middle')
    d.hline(6, d.width - 6, y, 0.5, dash='4 3')


def label130100e():
    d = label(130, 100, 'Adressetikett 130 x 100')
    w = d.width
    sender_block(d, 12, 20, ['edAvsAdr1', 'edAvsAdr2', 'edAvsAdr3'], 'Avsändare')
    field(d, 250, 32, 'Avsändarens kundnr', 'edAvsGAN', SAMPLE['gan'], 9)
    field(d, 250, 56, 'Transportföretag', 'edTranspFrtg', 'Åkeriet AB', 9)
    d.hline(6, w - 6, 66, FRAME)
    y = receiver_block(d, 12, 84, ['edMotAdr1', 'edMotAdr2', 'edMotPostnummer', 'edMotOrt'], 22)
    d.hline(6, w - 6, y)
    field(d, 12, y + 26, 'Mottagarens kundnr', 'edMotGAN', '87654321', 10)
    field(d, 130, y + 26, 'Bestämmelseort', 'edBestOrt', 'Mottagarby terminal', 10)
    field(d, 300, y + 26, 'Kod', '_edBestOrtKod', 'A12', 10, bold=True)
    field(d, 360, y + 26, 'Avisering', 'edAvisering', '070-123 45 67', 10)
    d.text(12, y + 46, SAMPLE['delivery'][0], 9.5, ident='edLevAnv1')
    d.text(12, y + 59, SAMPLE['delivery'][1], 9.5, ident='edLevAnv2')
    y += 68
    d.hline(6, w - 6, y, FRAME)
    field(d, 12, y + 56, 'Lastnota nr', 'edLNotaNr', SAMPLE['waybill'], 28, bold=True)
    field(d, 250, y + 56, 'Kolli', 'xedKolli', '1 av 2', 28, bold=True)
    field(d, 380, y + 56, 'Vikt kg', 'edWeight', '12', 28, bold=True)
    return d
