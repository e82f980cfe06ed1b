#!/usr/bin/env python3
"""Writes the hand-made seeds of tests/fuzz/corpus: small streams that take the reader's paths the
serializer's own files (tests/fixtures/nrbf) do not. Run from anywhere; rewrites the folder's seeds."""
import os
import struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def lps(s):
    b = s.encode("utf-8")
    n, out = len(b), bytearray()
    while True:
        x = n & 0x7F
        n >>= 7
        out.append(x | 0x80 if n else x)
        if not n:
            return bytes(out) + b


def i32(v):
    return struct.pack("<i", v)


HEADER = b"\x00" + i32(1) + i32(-1) + i32(1) + i32(0)
END = b"\x0b"

seeds = {
    # Root with a forward reference, an inline string and a backward reference.
    "references": HEADER + b"\x04" + i32(1) + lps("Holder") + i32(3) + lps("a") + lps("b") + lps("c") + b"\x02\x02\x02"
    + b"\x09" + i32(3) + b"\x06" + i32(2) + lps("hi") + b"\x09" + i32(2)
    + b"\x04" + i32(3) + lps("Leaf") + i32(1) + lps("x") + b"\x02" + b"\x0a" + END,
    # Object array with both null runs, a library in the middle and a user class.
    "null-runs": HEADER + b"\x10" + i32(1) + i32(300) + b"\x06" + i32(2) + lps("s") + b"\x0d\x03"
    + b"\x0c" + i32(5) + lps("Lib") + b"\x05" + i32(6) + lps("C") + i32(1) + lps("v") + b"\x00\x08" + i32(5) + i32(7)
    + b"\x0e" + i32(295) + END,
    # Every primitive type as a typed member value.
    "primitives": HEADER + b"\x10" + i32(1) + i32(8) + b"\x08\x01\x01" + b"\x08\x03\xe2\x82\xac" + b"\x08\x05" + lps("1.5")
    + b"\x08\x06" + struct.pack("<d", 2.5) + b"\x08\x0c" + struct.pack("<q", 5) + b"\x08\x0d" + struct.pack("<Q", 1 << 62)
    + b"\x08\x10" + struct.pack("<Q", 7) + b"\x08\x07" + struct.pack("<h", -3) + END,
    # A rectangular 2x3 array of Int32 with lower bounds, and a jagged array.
    "rectangular": HEADER + b"\x07" + i32(1) + b"\x05" + i32(2) + i32(2) + i32(3) + i32(1) + i32(1) + b"\x00\x08"
    + b"".join(i32(i) for i in range(6)) + END,
    "jagged": HEADER + b"\x07" + i32(1) + b"\x01" + i32(1) + i32(2) + b"\x07\x08"
    + b"\x0f" + i32(2) + i32(1) + b"\x08" + i32(9) + b"\x0a" + END,
    # Classes without member types, and a repeat of a class by its metadata.
    "untyped": HEADER + b"\x02" + i32(1) + lps("U") + i32(2) + lps("a") + lps("b") + b"\x08\x08" + i32(1) + b"\x09" + i32(2)
    + b"\x01" + i32(2) + i32(1) + b"\x0a\x0a" + END,
    # A nested value type whose member refers back to itself.
    "value-loop": HEADER + b"\x0c" + i32(7) + lps("L") + b"\x04" + i32(1) + lps("C") + i32(1) + lps("a") + b"\x02"
    + b"\x05" + i32(-2) + lps("V") + i32(1) + lps("x") + b"\x02" + i32(7) + b"\x09" + i32(-2) + END,
    # A string array.
    "strings": HEADER + b"\x11" + i32(1) + i32(3) + b"\x06" + i32(2) + lps("é") + b"\x09" + i32(2) + b"\x0a" + END,
}

os.makedirs(here, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(here, name + ".bin"), "wb") as f:
        f.write(data)
    print("wrote", name)
