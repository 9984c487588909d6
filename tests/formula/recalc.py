#!/usr/bin/python3
"""Lets LibreOffice compute formulas as the reference for the drawing kit's
formula engine.

    recalc.py CASES OUTDIR

CASES holds one formula per line (text after " ## " is a remark; blank lines
and lines starting with "#" are skipped). The formulas go into column A of a
workbook written with openpyxl; LibreOffice (headless, with a profile of its
own in OUTDIR) recalculates it into a second workbook, whose cached results
are written to OUTDIR/results.tsv, one line per formula: the formula, a tab,
the kind (n number, s text, b boolean, e error, - empty), a tab, the value.
"""
import os
import pathlib
import subprocess
import sys

import openpyxl


def cases(path):
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        formula = line.split(" ## ")[0].strip()
        if formula and not formula.startswith("#"):
            yield formula


def main():
    source, out = sys.argv[1], pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    formulas = list(cases(source))
    book = openpyxl.Workbook()
    sheet = book.active
    for row, formula in enumerate(formulas, start=1):
        sheet.cell(row=row, column=1, value="=" + formula)
    written = out / "cases.xlsx"
    book.save(written)
    recalculated = out / "recalculated"
    recalculated.mkdir(exist_ok=True)
    env = dict(os.environ, LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8", HOME=str(out))
    subprocess.run(["soffice", "--headless", "--norestore",
                    f"-env:UserInstallation=file://{out.resolve()}/profile",
                    "--convert-to", "xlsx", "--outdir", str(recalculated), str(written)],
                   check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=300)
    result = openpyxl.load_workbook(recalculated / "cases.xlsx", data_only=True).active
    lines = []
    for row, formula in enumerate(formulas, start=1):
        cell = result.cell(row=row, column=1)
        value = cell.value
        if value is None:
            kind, text = "-", ""
        elif isinstance(value, bool):
            kind, text = "b", "TRUE" if value else "FALSE"
        elif isinstance(value, (int, float)):
            kind, text = "n", repr(float(value))
        elif cell.data_type == "e" or (isinstance(value, str) and value.startswith("#")
                                        and value in ERRORS):
            kind, text = "e", value
        else:
            kind, text = "s", str(value)
        text = text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
        lines.append(f"{formula}\t{kind}\t{text}")
    (out / "results.tsv").write_text("\n".join(lines) + "\n", encoding="utf-8")


ERRORS = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"}

if __name__ == "__main__":
    main()
