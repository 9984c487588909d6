#!/usr/bin/python3
"""Writes the program's form and label templates into resources/ (or into
the folder given as the only argument).

Run with /usr/bin/python3 from anywhere; the output is committed, so run it
again after every change here and review the renders (render_all.sh)."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import cmr  # noqa: E402
import deliverynote  # noqa: E402
import labels  # noqa: E402
import waybill  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, '..', '..', 'resources'))
OUTPUTS = {
    'templates/Waybill.svg': waybill.build,
    'templates/CMR.svg': cmr.build,
    'templates/DeliveryNote.svg': deliverynote.build,
    'labels/Label066034E.svg': labels.label066034e,
    'labels/Label100152STE.svg': labels.label100152ste,
    'labels/Label100152STELNotaNr.svg': labels.label100152ste_lnotanr,
    'labels/Label105297STE.svg': labels.label105297ste,
    'labels/Label130100E.svg': labels.label130100e,
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else ROOT
    for name, build in OUTPUTS.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        build().write(path)
        print('wrote', os.path.relpath(path, os.getcwd()))


if __name__ == '__main__':
    main()
