#!/usr/bin/python3
"""Writes the workbooks that the sheet tests read into the folder given.

The workbooks are written by openpyxl; what openpyxl cannot write (shared
strings, stored formula results, shared and array formulas, damaged
packages) is made by editing the written package with zipfile.
"""
import datetime
import os
import re
import sys
import zipfile

import openpyxl
from openpyxl.chart import BarChart, Reference

SHEET = "xl/worksheets/sheet1.xml"
WORKBOOK = "xl/workbook.xml"
WORKBOOK_RELS = "xl/_rels/workbook.xml.rels"
ROOT_RELS = "_rels/.rels"
TYPES = "[Content_Types].xml"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
MAIN_NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
LARGE_ROWS = 12000


def patch(src, dst, changes):
    """Copies a package; per entry name a change is new text, a function of
    the old text, or None to leave the entry out. Names not in the package
    are added."""
    with zipfile.ZipFile(src) as zin, zipfile.ZipFile(dst, "w", zipfile.ZIP_DEFLATED) as zout:
        names = zin.namelist()
        for name in names:
            change = changes.get(name, lambda text: text)
            if change is None:
                continue
            if callable(change):
                zout.writestr(name, change(zin.read(name).decode("utf-8")))
            else:
                zout.writestr(name, change)
        for name, change in changes.items():
            if name not in names and isinstance(change, (str, bytes)):
                zout.writestr(name, change)


def with_sheet_data(rows, dimension=None):
    """A change for sheet1.xml: its sheetData replaced by `rows`, and its
    dimension by `dimension` (or removed when None)."""
    def change(text):
        start = text.index("<sheetData")
        end = text.index("</sheetData>") + len("</sheetData>") if "</sheetData>" in text else text.index("/>", start) + 2
        text = text[:start] + "<sheetData>" + rows + "</sheetData>" + text[end:]
        if "<dimension" in text:
            d0 = text.index("<dimension")
            text = text[:d0] + text[text.index("/>", d0) + 2:]
        if dimension:
            text = text.replace("<sheetData>", '<dimension ref="%s"/><sheetData>' % dimension, 1)
        return text
    return change


def with_shared_strings(items):
    """Changes that add a shared-strings part holding the si bodies given."""
    sst = '<sst xmlns="%s" count="%d" uniqueCount="%d">%s</sst>' % (
        MAIN_NS, len(items), len(items), "".join("<si>%s</si>" % item for item in items))
    return {
        "xl/sharedStrings.xml": sst,
        WORKBOOK_RELS: lambda text: text.replace(
            "</Relationships>",
            '<Relationship Id="rIdSst" Type="%ssharedStrings" Target="sharedStrings.xml"/></Relationships>' % REL),
        TYPES: lambda text: text.replace(
            "</Types>",
            '<Override PartName="/xl/sharedStrings.xml" ContentType="application/'
            'vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>'),
    }


def base_workbook(path):
    wb = openpyxl.Workbook()
    wb.active.title = "Data"
    wb.active["A1"] = 42
    wb.save(path)


def write_basic(out):
    """A language table like the one the CMR document reads: A1:K55."""
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Languages"
    ws.append(["Id", "  Oslo ", 1.5, 1234567890123456, 0.00001, 1.5e20, True, False, "#NUM!",
               datetime.date(2024, 1, 1), 0.25])
    ws["K1"].number_format = "0%"
    ws.append([12345, -2.5, 0.0001, 0.1 + 0.2, "=SUM(A2:B2)", "#DIV/0!", "line1\nline2",
               "tab\there", datetime.datetime(2024, 1, 1, 12, 0), "ÅÄÖ åäö", 100000000000000])
    ws["C3"] = "C:\\temp"
    ws["B4"] = "English"
    ws["A5"] = 1
    ws["K55"] = "end"
    wb.create_sheet("Second")["A1"] = "second"
    wb.save(os.path.join(out, "basic.xlsx"))


CELL_ROWS = "".join([
    # numbers
    '<row r="1"><c r="A1"><v>1.5E+20</v></c><c r="B1"><v>1.5E20</v></c><c r="C1"><v>2E</v></c>'
    '<c r="D1"><v>-0.5e-3</v></c><c r="E1" t="n"><v>2E+</v></c><c r="F1"><v>abc</v></c>'
    '<c r="G1"><v>1.5E-400</v></c><c r="H1"><v>1E999</v></c><c r="I1"><v>-0</v></c>'
    '<c r="J1" s="1"/></row>',
    # Booleans and errors
    '<row r="2"><c r="A2" t="b"><v>1</v></c><c r="B2" t="b"><v>true</v></c><c r="C2" t="b"><v>TrUe</v></c>'
    '<c r="D2" t="b"><v>T</v></c><c r="E2" t="b"><v>0</v></c><c r="F2" t="b"><v>yes</v></c>'
    '<c r="G2" t="e"><v>#N/A</v></c><c r="H2" t="e"><v>#GETTING_DATA</v></c><c r="I2" t="e"><v>#BOGUS</v></c></row>',
    # shared strings
    '<row r="3"><c r="A3" t="s"><v>0</v></c><c r="B3" t="s"><v>1</v></c><c r="C3" t="s"><v>2</v></c>'
    '<c r="D3" t="s"><v>3</v></c><c r="E3" t="s"><v>4abc</v></c><c r="F3" t="s"><v></v></c>'
    '<c r="G3" t="s"><v>x</v></c><c r="H3" t="s"><v>5</v></c><c r="I3" t="s"><v>6</v></c>'
    '<c r="J3" t="s"><v>7</v></c></row>',
    # inline strings, str and date cells
    '<row r="4"><c r="A4" t="inlineStr"><is><t>  inline </t></is></c>'
    '<c r="B4" t="inlineStr"><is><t xml:space="preserve">  kept </t></is></c>'
    '<c r="C4" t="inlineStr"><is><r><t>Rich</t></r><r><rPr><b/></rPr><t xml:space="preserve"> text</t></r></is></c>'
    '<c r="D4" t="inlineStr"><v>ignored</v><is><t>from is</t></is></c>'
    '<c r="E4" t="inlineStr"><v>only v</v></c>'
    '<c r="F4" t="str"><v>a&amp;b_x0009_c</v></c><c r="G4" t="str"/>'
    '<c r="H4" t="d"><v>2024-01-01</v></c><c r="I4" t="d"><v>2024-01-01T12:00:00</v></c>'
    '<c r="J4" t="d"><v>someday</v></c></row>',
    # formulas with stored results
    '<row r="5"><c r="A5"><f>1+1</f><v>2</v></c><c r="B5" t="str"><f>"a"&amp;"b"</f><v>ab</v></c>'
    '<c r="C5" t="b"><f>TRUE()</f><v>1</v></c><c r="D5" t="e"><f>1/0</f><v>#DIV/0!</v></c>'
    '<c r="E5"><f>A1</f></c><c r="F5"><f>A1</f><v></v></c></row>',
    # shared formulas
    '<row r="6"><c r="A6"><f t="shared" ref="A6:A8" si="0">B6*2</f><v>4</v></c><c r="B6"><v>2</v></c>'
    '<c r="C6"><f t="shared" ref="C6:D6" si="1">$B$6+B6+SUM(B:B)</f><v>8</v></c>'
    '<c r="D6"><f t="shared" si="1"/><v>12</v></c></row>',
    '<row r="7"><c r="A7"><f t="shared" si="0"/><v>6</v></c><c r="B7"><v>3</v></c></row>',
    '<row r="8"><c r="A8"><f t="shared" si="0"/><v>8</v></c><c r="B8"><v>4</v></c></row>',
    # an array formula and the cells of its range
    '<row r="9"><c r="A9"><f t="array" ref="A9:B10">B6:C7*1</f><v>1</v></c><c r="B9"><v>2</v></c>'
    '<c r="C9"><v>5</v></c></row>',
    '<row r="10"><c r="A10"><v>3</v></c><c r="B10" t="str"><v>x</v></c></row>',
    # cells and rows without references, cells out of order and repeated
    '<row r="12"><c><v>1</v></c><c><v>2</v></c></row>',
    '<row r="14"><c r="C14"><v>3</v></c><c r="A14"><v>1</v></c><c r="C14"><v>33</v></c></row>',
    # what the reader does not know
    '<row r="15"><c r="A15" foo="1"><v>7</v><bogus/></c></row>',
    '<row><c r="B16"><v>16</v></c></row>',
])

SHARED_STRINGS = [
    "<t>  Oslo </t>",
    '<t xml:space="preserve">  Oslo </t>',
    '<r><rPr><b/></rPr><t>Fet</t></r><r><t xml:space="preserve"> och </t></r><r><t>smal </t></r>',
    "<t>a_x000D__x000A_b</t>",
    "<t>Fyra</t>",
    "<t>R&amp;D &lt;AB&gt; &#229;&#xE4;</t>",
    "<t>_x0041_ and _x005F_x000D_</t>",
    "<t>&#9;tab </t>",
    '<t>漢字</t><rPh sb="0" eb="2"><t>かんじ</t></rPh><phoneticPr fontId="1"/>',
]


def write_cells(out, base):
    changes = with_shared_strings(SHARED_STRINGS)
    changes[SHEET] = lambda text: with_sheet_data(CELL_ROWS, "A1:J16")(text).replace(
        "<pageMargins", "<mystery/><pageMargins")
    patch(base, os.path.join(out, "cells.xlsx"), changes)


def write_layouts(out, base):
    # written as stream: openpyxl then leaves the dimension out
    wb = openpyxl.Workbook(write_only=True)
    ws = wb.create_sheet("Rows")
    for row in range(3):
        ws.append(["r%d" % row, row, row * 1.5])
    wb.save(os.path.join(out, "nodim.xlsx"))

    rows = '<row r="1"><c r="A1"><v>1</v></c></row><row r="3"><c r="C3"><v>9</v></c></row>'
    patch(base, os.path.join(out, "smalldim.xlsx"), {SHEET: with_sheet_data(rows, "A1")})
    patch(base, os.path.join(out, "emptysheet.xlsx"), {SHEET: with_sheet_data("")})
    patch(base, os.path.join(out, "farcell.xlsx"),
          {SHEET: with_sheet_data('<row r="1048576"><c r="XFD1048576"><v>1</v></c></row>')})

    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Data"
    for i in range(1, 4):
        ws.append([i, i * 2])
    chart = BarChart()
    chart.add_data(Reference(ws, min_col=2, min_row=1, max_row=3))
    wb.create_chartsheet("Chart", 0).add_chart(chart)
    wb.save(os.path.join(out, "chartfirst.xlsx"))

    # the spreadsheet vocabulary under a prefix instead of as default namespace
    def prefixed(text):
        root = text[1:text.index(" ")]
        text = text.replace('xmlns="%s"' % MAIN_NS, 'xmlns:x="%s"' % MAIN_NS)
        for tag in (root, "sheetData", "row", "c", "v", "sheets", "sheet", "dimension"):
            text = text.replace("<%s " % tag, "<x:%s " % tag).replace("<%s>" % tag, "<x:%s>" % tag)
            text = text.replace("</%s>" % tag, "</x:%s>" % tag)
        return text
    patch(base, os.path.join(out, "prefixed.xlsx"), {SHEET: prefixed, WORKBOOK: prefixed})


def write_failing_formulas(out, base):
    for name, kind in (("formula_d", "d"), ("formula_s", "s"), ("formula_inline", "inlineStr")):
        rows = '<row r="1"><c r="A1" t="%s"><f>A2</f><v>1</v></c></row>' % kind
        patch(base, os.path.join(out, name + ".xlsx"), {SHEET: with_sheet_data(rows, "A1")})


def write_damaged(out, base):
    def raw(name, data):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)

    raw("notzip.xlsx", b"Name;Address\nOslo;Street 1\n")
    raw("rtf.xlsx", b"{\\rtf1\\ansi Hello}")
    raw("encrypted.xlsx", bytes.fromhex("D0CF11E0A1B11AE1") + bytes(504))
    raw("empty.xlsx", b"")
    with open(base, "rb") as f:
        whole = f.read()
    raw("truncated.xlsx", whole[: len(whole) // 2])
    raw("CMR_Languages.xls", whole)
    raw("Old.XLM", b"anything")

    office = REL + "officeDocument"
    patch(base, os.path.join(out, "noworkbook.xlsx"),
          {ROOT_RELS: lambda t: t.replace(office, REL + "custom-properties")})
    patch(base, os.path.join(out, "twoworkbooks.xlsx"),
          {ROOT_RELS: lambda t: t.replace(
              "</Relationships>",
              '<Relationship Id="rIdX" Type="%s" Target="xl/workbook.xml"/></Relationships>' % office)})
    patch(base, os.path.join(out, "nosheetrel.xlsx"),
          {WORKBOOK: lambda t: t.replace('r:id="rId1"', 'r:id="rId42"')})
    patch(base, os.path.join(out, "wrongreltype.xlsx"),
          {WORKBOOK_RELS: lambda t: t.replace(REL + "worksheet", REL + "dialogsheet")})
    patch(base, os.path.join(out, "missingpart.xlsx"), {SHEET: None})
    patch(base, os.path.join(out, "docx.xlsx"),
          {TYPES: lambda t: t.replace(
              "spreadsheetml.sheet.main+xml", "wordprocessingml.document.main+xml")})
    patch(base, os.path.join(out, "doctype.xlsx"),
          {SHEET: lambda t: '<!DOCTYPE worksheet [<!ENTITY a "aaaa">]>' + t})
    patch(base, os.path.join(out, "badsst.xlsx"),
          dict(with_shared_strings(["<t>one</t>"]),
               **{SHEET: with_sheet_data('<row r="1"><c r="A1" t="s"><v>5</v></c></row>', "A1")}))
    patch(base, os.path.join(out, "badref.xlsx"),
          {SHEET: with_sheet_data('<row r="1"><c r="XFE1"><v>1</v></c></row>')})
    patch(base, os.path.join(out, "badxml.xlsx"),
          {SHEET: with_sheet_data('<row r="1"><c r="A1"><v>1</v></row>', "A1")})
    # unpacks to 3 MB of spaces: small on disk, refused by a lowered limit
    patch(base, os.path.join(out, "bomb.xlsx"),
          {SHEET: lambda t: t.replace("<sheetData>", "<sheetData>" + " " * (3 << 20))})


def write_large(out):
    """A register export whose parts are many times larger than the window
    the reader holds of them: the same cells in inline and shared strings."""
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Receivers"
    for i in range(1, LARGE_ROWS + 1):
        ws.append(["Receiver %d AB" % i, i * 0.25, i % 3 == 0, "=B%d*2" % i, "Gatan &<> %d" % i])
    inline = os.path.join(out, "large-inline.xlsx")
    wb.save(inline)

    items = []

    def shared(match):
        items.append("<t>%s</t>" % match.group(2))
        return '<c r="%s" t="s"><v>%d</v></c>' % (match.group(1), len(items) - 1)

    changes = with_shared_strings(items)
    changes[SHEET] = lambda text: re.sub(
        r'<c r="([A-Z]+[0-9]+)" t="inlineStr"><is><t>([^<]*)</t></is></c>', shared, text)
    # The sheet is changed first, so the strings part gets every item.
    with zipfile.ZipFile(inline) as package:
        changes[SHEET] = changes[SHEET](package.read(SHEET).decode("utf-8"))
    changes["xl/sharedStrings.xml"] = with_shared_strings(items)["xl/sharedStrings.xml"]
    patch(inline, os.path.join(out, "large-shared.xlsx"), changes)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    base = os.path.join(out, "base.xlsx")
    base_workbook(base)
    write_basic(out)
    write_cells(out, base)
    write_layouts(out, base)
    write_failing_formulas(out, base)
    write_damaged(out, base)
    write_large(out)


if __name__ == "__main__":
    main()
