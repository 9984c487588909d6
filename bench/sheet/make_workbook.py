#!/usr/bin/python3
"""Writes the benchmark workbook: 200 000 receivers of 11 columns, text and
numbers mixed as in a receiver register export."""
import sys

import openpyxl

ROWS = 200_000
CITIES = ["Stockholm", "Göteborg", "Malmö", "Uppsala", "Västerås", "Örebro", "Linköping"]


def main():
    wb = openpyxl.Workbook(write_only=True)
    ws = wb.create_sheet("Receivers")
    ws.append(["Name", "Address", "Zip", "City", "Country", "Weight", "Volume",
               "Packages", "GAN", "Phone", "Pallet"])
    for i in range(1, ROWS):
        ws.append(["Receiver %d AB" % i, "Storgatan %d" % (i % 300), 10000 + i % 89999,
                   CITIES[i % len(CITIES)], "SE", i * 0.25, (i % 1000) / 7.0, i % 40,
                   "GAN%07d" % i, "+46 8 %06d" % i, i % 3 == 0])
    wb.save(sys.argv[1])


if __name__ == "__main__":
    main()
