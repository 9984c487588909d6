#!/usr/bin/python3
"""Writes resources/CMRLanguages.xlsx (or the file given as the only
argument) from resources/cmr/CMRLanguages.tsv.

Layout read by the program (rows and columns counted from 0): row 0 the
instructions, row 2 the English names of the languages, row 3 their own
names, from row 4 on the text id in column 0 and one language per column.
Box numbers are written as numbers, the way a spreadsheet stores them."""

import datetime
import io
import os
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from openpyxl import Workbook  # noqa: E402
from openpyxl.styles import Alignment, Font  # noqa: E402

from cmrtexts import CmrTexts  # noqa: E402

TARGET = os.path.normpath(os.path.join(HERE, '..', '..', 'resources', 'CMRLanguages.xlsx'))
# A fixed date keeps the committed workbook unchanged when nothing else changed.
STAMP = datetime.datetime(2026, 1, 1)


def cell_id(ident):
    return int(ident) if ident.isdigit() else ident


def main():
    texts = CmrTexts()
    book = Workbook()
    sheet = book.active
    sheet.title = 'CMR'
    sheet.cell(row=1, column=1, value=texts.meta['instructions'][0])
    sheet.cell(row=3, column=1, value='Language')
    sheet.cell(row=4, column=1, value='Name')
    for col, (english, own) in enumerate(zip(texts.meta['english'], texts.meta['own']), start=2):
        sheet.cell(row=3, column=col, value=english).font = Font(bold=True)
        sheet.cell(row=4, column=col, value=own).font = Font(bold=True)
    for row, ident in enumerate(texts.ids, start=5):
        sheet.cell(row=row, column=1, value=cell_id(ident))
        for col, language in enumerate(texts.languages, start=2):
            value = texts.text(ident, language)
            if value:
                sheet.cell(row=row, column=col, value=value).alignment = Alignment(wrap_text=False)
    sheet.column_dimensions['A'].width = 12
    for letter in 'BCDEFG':
        sheet.column_dimensions[letter].width = 45
    book.properties.created = STAMP
    book.properties.modified = STAMP
    book.properties.creator = 'Lastnota'
    target = sys.argv[1] if len(sys.argv) > 1 else TARGET
    write_reproducibly(book, target)
    print('wrote', os.path.relpath(target, os.getcwd()))


def write_reproducibly(book, path):
    """The package with every part dated STAMP, so the same texts always
    give the same bytes."""
    buffer = io.BytesIO()
    book.save(buffer)
    with zipfile.ZipFile(io.BytesIO(buffer.getvalue())) as source, \
            zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as target:
        for item in source.infolist():
            entry = zipfile.ZipInfo(item.filename, date_time=STAMP.timetuple()[:6])
            entry.compress_type = zipfile.ZIP_DEFLATED
            target.writestr(entry, source.read(item.filename))


if __name__ == '__main__':
    main()
