#!/usr/bin/env python3
"""Zips made by Python's zipfile for the zip reader's tests: python3 make_zips.py OUTDIR."""
import os
import struct
import sys
import zipfile

out = sys.argv[1]
os.makedirs(out, exist_ok=True)


def path(name):
    return os.path.join(out, name)


# Stored and deflated members, a folder, an empty member and a member named with backslashes.
with zipfile.ZipFile(path("py-mixed.zip"), "w") as z:
    z.writestr(zipfile.ZipInfo("stored.txt"), b"stored bytes\n", compress_type=zipfile.ZIP_STORED)
    z.writestr("deflated.txt", b"deflate me " * 200, compress_type=zipfile.ZIP_DEFLATED)
    z.writestr("folder/", b"")
    z.writestr("empty.bin", b"")
    z.writestr("sub\\back\\slash.txt", b"back", compress_type=zipfile.ZIP_STORED)

# Other methods.
with zipfile.ZipFile(path("py-bzip2.zip"), "w", compression=zipfile.ZIP_BZIP2) as z:
    z.writestr("b.txt", b"bzip2 " * 50)
with zipfile.ZipFile(path("py-lzma.zip"), "w", compression=zipfile.ZIP_LZMA) as z:
    z.writestr("l.txt", b"lzma " * 50)

# The longest comment, and a comment that holds an end signature of its own.
with zipfile.ZipFile(path("py-long-comment.zip"), "w") as z:
    z.writestr("c.txt", b"comment")
    z.comment = b"c" * 65535
with zipfile.ZipFile(path("py-fake-end.zip"), "w") as z:
    z.writestr("c.txt", b"comment")
    z.comment = b"xx" + b"PK\x05\x06" + b"\x00" * 16 + b"\x05\x00" + b"yy"

# ZIP64: more members than the end record can count.
with zipfile.ZipFile(path("py-zip64.zip"), "w") as z:
    for i in range(65535):
        z.writestr("m%05d" % i, b"")

# One member whose central record claims more data than the file has, and one whose
# local header offset points at no local header.
with zipfile.ZipFile(path("py-good.zip"), "w") as z:
    z.writestr("files/8D", b"good data " * 30, compress_type=zipfile.ZIP_DEFLATED)
data = bytearray(open(path("py-good.zip"), "rb").read())
cd = data.rfind(b"PK\x01\x02")
over = bytearray(data)
struct.pack_into("<I", over, cd + 20, struct.unpack_from("<I", over, cd + 20)[0] + 1000)
open(path("py-past-end.zip"), "wb").write(over)
moved = bytearray(data)
struct.pack_into("<I", moved, cd + 42, 5)
open(path("py-no-local.zip"), "wb").write(moved)
wide = bytearray(data)
struct.pack_into("<I", wide, cd + 24, 0xFFFFFFFF)  # its size is in a ZIP64 field
open(path("py-zip64-member.zip"), "wb").write(wide)
