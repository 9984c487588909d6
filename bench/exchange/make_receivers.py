#!/usr/bin/python3
"""Writes the receiver workbook of the import benchmark: a heading row and
10 000 receivers in columns A-K, text and numbers mixed as offices keep them."""
import sys

import openpyxl

ROWS = 10_000
CITIES = ["Stockholm", "Göteborg", "Malmö", "Umeå", "Västerås", "Örebro", "Luleå"]


def main():
    wb = openpyxl.Workbook(write_only=True)
    ws = wb.create_sheet("Mottagare")
    ws.append(["Namn", "Adress", "Postnr", "Ort", "Land", "Godsmärkning 1",
               "Godsmärkning 2", "Destination", "GAN", "Telefon", "Pallnr"])
    for i in range(1, ROWS + 1):
        ws.append(["Mottagare %d AB" % i, "Storgatan %d" % (i % 300), 10000 + i % 89999,
                   CITIES[i % len(CITIES)], "SE", "Port %d" % (i % 9), "",
                   CITIES[(i + 3) % len(CITIES)], 4400000 + i, "+46 8 %06d" % i, i % 40])
    wb.save(sys.argv[1])


if __name__ == "__main__":
    main()
