#!/usr/bin/env python3
"""Checks of the committed models and images in data/asset/ against their source, the
asset generator (tools/make_assets.py):

- every file the generator writes is committed, and holds what the generator makes now
  (models as text, images as their decoded pixels, so another zlib build does not matter);
- the planet model's texture coordinates put a planet's map on it the right way round:
  longitude across from the +x axis towards +z, the north pole (+y) on the map's top row,
  no face wrapping back across the seam.

    python3 tests/tools/assets_check.py
"""

import math
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
REPO_ROOT = os.path.dirname(os.path.dirname(HERE))
ASSET_DIR = os.path.join(REPO_ROOT, "data", "asset")
GENERATOR = os.path.join(REPO_ROOT, "tools", "make_assets.py")


def png_pixels(path):
    """(width, height, colour type, the decompressed image data) of a PNG file."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, header, idat = 8, None, b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    return header, zlib.decompress(idat)


def mqo_faces(path):
    """Vertices and faces (indices, UVs) of the objects of a model the generator wrote."""
    objects = []
    with open(path) as f:
        lines = [line.strip() for line in f]
    i = 0
    while i < len(lines):
        if lines[i].startswith("Object "):
            vertices, faces = [], []
            objects.append((lines[i].split('"')[1], vertices, faces))
        elif lines[i].startswith("vertex "):
            count = int(lines[i].split()[1])
            vertices.extend(tuple(float(x) for x in lines[i + 1 + k].split()) for k in range(count))
            i += count
        elif lines[i].startswith("face "):
            count = int(lines[i].split()[1])
            for k in range(count):
                line = lines[i + 1 + k]
                indices = [int(x) for x in line.split("V(")[1].split(")")[0].split()]
                uvs = []
                if "UV(" in line:
                    numbers = [float(x) for x in line.split("UV(")[1].split(")")[0].split()]
                    uvs = list(zip(numbers[0::2], numbers[1::2]))
                faces.append((indices, uvs))
            i += count
        i += 1
    return objects


class CommittedAssets(unittest.TestCase):
    def test_the_committed_files_are_what_the_generator_makes(self):
        with tempfile.TemporaryDirectory() as fresh:
            subprocess.run([sys.executable, GENERATOR, fresh], check=True, stdout=subprocess.DEVNULL)
            made = sorted(os.listdir(fresh))
            self.assertIn("saturn.mqo", made)
            for name in made:
                with self.subTest(file=name):
                    committed = os.path.join(ASSET_DIR, name)
                    self.assertTrue(os.path.exists(committed), f"data/asset/{name} is not committed")
                    if name.endswith(".png"):
                        self.assertEqual(png_pixels(committed), png_pixels(os.path.join(fresh, name)),
                                         f"data/asset/{name}: run tools/make_assets.py and commit")
                    else:
                        with open(committed, "rb") as a, open(os.path.join(fresh, name), "rb") as b:
                            self.assertEqual(a.read(), b.read(), f"data/asset/{name}: run tools/make_assets.py")

    def test_the_planet_model_wears_its_map_the_right_way_round(self):
        ((_, vertices, faces),) = mqo_faces(os.path.join(ASSET_DIR, "planet.mqo"))
        self.assertTrue(faces)
        for indices, uvs in faces:
            self.assertEqual(len(uvs), len(indices), "every corner has its texture coordinates")
            us = [u for u, _ in uvs]
            self.assertLess(max(us) - min(us), 0.25, f"face {indices} wraps back across the map: {uvs}")
            for index, (u, v) in zip(indices, uvs):
                x, y, z = vertices[index]
                radius = math.sqrt(x * x + y * y + z * z)
                latitude = math.asin(max(-1.0, min(1.0, y / radius)))
                self.assertAlmostEqual(v, 0.5 - latitude / math.pi, delta=2e-3, msg=f"vertex {index}")
                if abs(y / radius) > 0.999:
                    continue  # a pole: any longitude
                longitude = math.atan2(z, x) % (2 * math.pi)
                expected = longitude / (2 * math.pi)
                # The seam's corners take 1 rather than 0.
                self.assertLess(min(abs(u - expected), abs(u - expected - 1), abs(u - expected + 1)), 2e-3,
                                f"vertex {index} at longitude {math.degrees(longitude):.1f}: u {u}")

    def test_the_bowl_is_closed_and_meets_the_hills(self):
        # The bowl's rings have fewer points lower down. Every edge inside it must be shared
        # by two faces, running opposite ways (no crack where a ring changes its count, no
        # face turned over); the open edges form the rim, and the rim is where the hills
        # stand, point for point, so no sliver of sky shows between them.
        objects = {name: (vertices, faces) for name, vertices, faces in mqo_faces(os.path.join(ASSET_DIR, "ground.mqo"))}
        vertices, faces = objects["bowl"]
        hill_vertices, _ = objects["hills"]
        edges = {}
        for indices, _ in faces:
            for a, b in zip(indices, indices[1:] + indices[:1]):
                edges[(a, b)] = edges.get((a, b), 0) + 1
        self.assertEqual(max(edges.values()), 1, "an edge is run twice the same way")
        open_edges = [edge for edge in edges if (edge[1], edge[0]) not in edges]
        rim = {vertices[k] for edge in open_edges for k in edge}
        self.assertEqual({round(y, 4) for _, y, _ in rim}, {0.0}, "an open edge below the rim")
        hill_base = {v for v in hill_vertices if v[1] == 0.0}
        self.assertEqual(rim, hill_base)
        self.assertEqual(len(open_edges), len(hill_base))


if __name__ == "__main__":
    unittest.main()
