#!/usr/bin/python3
"""Reads every cell of the first worksheet with openpyxl's read-only mode
and prints the wall-clock and processor seconds it took and the cells read."""
import sys
import time

import openpyxl

start = time.perf_counter()
cpu_start = time.process_time()
wb = openpyxl.load_workbook(sys.argv[1], read_only=True)
ws = wb.worksheets[0]
cells = 0
for row in ws.iter_rows(values_only=True):
    for value in row:
        str(value)
        cells += 1
wb.close()
print("%.3f %.3f %d" % (time.perf_counter() - start, time.process_time() - cpu_start, cells))
