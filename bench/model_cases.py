#!/usr/bin/env python3
"""Writes the model files that once cost minutes or gigabytes to load, into DIR:
fan.mqo (80,000 faces sharing one vertex), polygons.mqo (100 faces of 1024 sides),
huge.mqo (a 61.7 MB file of faces of 1024 sides) and shared_image.mqo (1000 materials naming
one 4096 x 4096 image, big.png), and two at the model's bounds (dense.mqo, distinct.mqo).
bench/model_load_bench loads them: python3 model_cases.py DIR"""

import os
import struct
import sys
import zlib

HEADER = "Metasequoia Document\nFormat Text Ver 1.0\n"


def fan(out, faces):
    out.write(HEADER + 'Object "fan" {\n')
    out.write(f"vertex {faces + 1} {{\n0 0 0\n")
    for k in range(faces):
        out.write(f"{k % 397} {k // 397} 1\n")
    out.write(f"}}\nface {faces} {{\n")
    for k in range(faces - 1):
        out.write(f"3 V(0 {k + 1} {k + 2})\n")
    out.write(f"3 V(0 {faces} 1)\n}}\n}}\nEof\n")


def polygons(out, lines, indices):
    # A regular polygon of 1024 corners, given again on each face line.
    out.write(HEADER + 'Object "polygons" {\nvertex 1024 {\n')
    for k in range(1024):
        out.write(f"{k} {k * k % 1021} 0\n")
    out.write(f"}}\nface {lines} {{\n")
    line = "1024 V(" + " ".join(indices) + ")\n"
    for _ in range(lines):
        out.write(line)
    out.write("}\n}\nEof\n")


def png(path, side):
    raw = b"".join(b"\0" + bytes([k % 251, 90, 200, 255]) * side for k in range(side))
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data
                                + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def shared_image(out, materials):
    out.write(HEADER + f"Material {materials} {{\n")
    for k in range(materials):
        out.write(f'"m{k}" col(1 1 1 1) tex("big.png")\n')
    out.write('}\nObject "quad" {\nvertex 4 {\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n}\nface 1 {\n'
              "4 V(0 1 2 3) M(0) UV(0 0 1 0 1 1 0 1)\n}\n}\nEof\n")


def dense(out, groups, repeats):
    # Each vertex in `repeats` triangles: the most the corners are smoothed one by one.
    out.write(HEADER + f'Object "dense" {{\nvertex {3 * groups} {{\n')
    for k in range(3 * groups):
        out.write(f"{k % 181} {k // 181} {k % 3}\n")
    out.write(f"}}\nface {groups * repeats} {{\n")
    for g in range(groups):
        line = f"3 V({3 * g} {3 * g + 1} {3 * g + 2})\n"
        out.write(line * repeats)
    out.write("}\n}\nEof\n")


def distinct(out, count):
    # Flat shading and no two corners alike: the most vertices the drawn form can hold.
    out.write(HEADER + f'Object "distinct" {{\nshading 0\nvertex {count} {{\n')
    for k in range(count):
        out.write(f"{k % 509} {(k * 7) % 521} {k // 509}\n")
    out.write(f"}}\nface {count} {{\n")
    for k in range(count):
        out.write(f"3 V({k} {(k + 1) % count} {(k + 2) % count})\n")
    out.write("}\n}\nEof\n")


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "fan.mqo"), "w") as f:
        fan(f, 80000)
    with open(os.path.join(folder, "polygons.mqo"), "w") as f:
        polygons(f, 100, [str(k) for k in range(1024)])
    # Every corner the same vertex: the fewest bytes a triangle, 61.7 MB in all.
    with open(os.path.join(folder, "huge.mqo"), "w") as f:
        polygons(f, 30010, ["0"] * 1024)
    # At the bounds: 524,288 triangles, each vertex in 96 of them; and 524,288 vertices in
    # as many flat triangles.
    with open(os.path.join(folder, "dense.mqo"), "w") as f:
        dense(f, 5461, 96)
    with open(os.path.join(folder, "distinct.mqo"), "w") as f:
        distinct(f, 524288)
    png(os.path.join(folder, "big.png"), 4096)
    with open(os.path.join(folder, "shared_image.mqo"), "w") as f:
        shared_image(f, 1000)
    for name in sorted(os.listdir(folder)):
        print(name, os.path.getsize(os.path.join(folder, name)))


if __name__ == "__main__":
    main()
