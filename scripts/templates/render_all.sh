#!/bin/sh
# Renders every template to PNG for review: the three documents as their
# user sees them (live input fields with sample content), the labels as
# printed (their own sample values).
#   scripts/templates/render_all.sh [OUTDIR]      (default: renders/)
# LNOTA names the lnota program (default: build/src/cli/lnota).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
lnota=${LNOTA:-$root/build/src/cli/lnota}
out=${1:-renders}
mkdir -p "$out"
for doc in Waybill:waybill Waybill:waybill-dangerous CMR:cmr DeliveryNote:deliverynote; do
    name=${doc%%:*}
    samples=${doc##*:}
    "$lnota" preview "$root/resources/templates/$name.svg" "$out/$samples.png" \
        --scale 1.5 --fill "$here/samples/$samples.fill"
done
for label in "$root"/resources/labels/*.svg; do
    "$lnota" render "$label" "$out/$(basename "$label" .svg).png" --scale 2
done
echo "renders in $out"
