#!/usr/bin/python3
"""Reads every cell of the first worksheet with openpyxl's read-only mode
and prints the seconds it took."""
import sys
import time

import openpyxl

start = time.perf_counter()
wb = openpyxl.load_workbook(sys.argv[1], read_only=True)
ws = wb.worksheets[0]
cells = 0
for row in ws.iter_rows(values_only=True):
    for value in row:
        str(value)
        cells += 1
wb.close()
print("%.3f %d" % (time.perf_counter() - start, cells))
