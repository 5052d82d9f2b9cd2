#!/usr/bin/env bash
# The zip reader's and the mods' test zips, made by Info-ZIP's zip and by
# Python's zipfile (make_zips.py): make_zips.sh OUTDIR.
set -euo pipefail
out=$1
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
mkdir -p "$out/src/Pack/files" "$out/src/plain" "$out/src/big"
cd "$out/src"
printf 'stored bytes\n' > plain/a.txt
for i in $(seq 1 300); do printf 'deflate me %d\n' "$i"; done > plain/b.txt
printf 'mod bytes\n' > Pack/files/8D
printf '{"name": "Packed"}' > Pack/mod.json
head -c 200000 /dev/urandom > big/noise.bin

zip -q -0 "$out/izip-stored.zip" plain/a.txt
zip -q -9 "$out/izip-deflated.zip" plain/b.txt
zip -q -P secret "$out/izip-encrypted.zip" plain/a.txt
zip -q -Z bzip2 "$out/izip-bzip2.zip" plain/b.txt
zip -q -fz "$out/izip-zip64.zip" plain/a.txt
zip -q -0 -s 64k "$out/izip-split.zip" big/noise.bin
zip -q -r "$out/Pack.zip" Pack
zip -q -0 "$out/izip-damaged.zip" plain/b.txt
zip -q -0 "$out/izip-cut.zip" plain/b.txt

# A changed byte inside the stored member's data (after its 30-byte header and name).
printf 'X' | dd of="$out/izip-damaged.zip" bs=1 seek=100 conv=notrunc status=none
# Cut in the middle: the end record is gone.
size=$(stat -c %s "$out/izip-cut.zip")
truncate -s $((size / 2)) "$out/izip-cut.zip"

python3 "$here/make_zips.py" "$out"
rm -rf "$out/src"
touch "$out/done"
