#!/usr/bin/env python3
"""Writes Orbelune's models and images into data/asset/ (or the first folder given), and its
desktop icon into packaging/icons/ (or the second folder given).

Models (Metasequoia text format, in the world frame: x south, y zenith, z east):
  sun.mqo      sphere of radius 1, bright and self-lit
  moon.mqo     sphere of radius 1, grey with darker seas
  planet.mqo   sphere of radius 1, warm sand colour, with texture coordinates (each planet
               without a model of its own draws a copy, painted with its colour map)
  saturn.mqo   Saturn's own: a slightly flattened globe of equatorial radius 1 painted
               with saturn.png, and its ring (C, B and A, out to 2.27), the axis leaning
               29.3 degrees from the zenith towards the north
  ground.mqo   dark bowl: the lower hemisphere of a sphere of radius 98 with a low hill
               silhouette standing on its rim, so that from the observer's eye at (0, 1, 0)
               it covers everything below the horizon
Images (PNG, RGBA):
  sun.png 15 x 15; earth.png, moon.png, planet.png 7 x 7: discs with transparent corners
  on.png, off.png, button.png 48 x 20: toolbar buttons, light enough for black labels
  mercury.png, venus.png, mars.png, jupiter.png, saturn.png, uranus.png, neptune.png
               64 x 32 equirectangular colour maps of the planets, the north pole on top
Desktop icon:
  orbelune.svg, orbelune-256.png: a round night sky with a crescent Moon, stars and a hill

Faces are wound clockwise as seen from the side meant to be looked at (the outside of the
spheres, the inside of the bowl, the north side of Saturn's ring, which is seen from both
sides). The output is deterministic: running it again gives the same bytes. Standard
library only.
"""

import math
import os
import struct
import sys
import zlib

# ---- PNG ------------------------------------------------------------------------------


def png_bytes(width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, top row first."""

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def clamp_byte(v):
    return max(0, min(255, int(round(v))))


def disc_image(size, colour_at):
    """A disc filling the square; colour_at(u, v) gives (r, g, b) for u, v in -1..1.
    Pixels outside keep the nearest disc colour with alpha 0, so bilinear filtering at the
    edge blends towards the disc's own colour, not towards black."""
    rows = []
    radius = size / 2.0
    for j in range(size):
        row = []
        for i in range(size):
            # coverage of the pixel by the disc, from 4 x 4 sub-samples
            inside = 0
            for sj in range(4):
                for si in range(4):
                    x = i + (si + 0.5) / 4.0 - radius
                    y = j + (sj + 0.5) / 4.0 - radius
                    if x * x + y * y <= radius * radius:
                        inside += 1
            u = (i + 0.5 - radius) / radius
            v = (j + 0.5 - radius) / radius
            length = math.hypot(u, v)
            if length > 0.95:
                u, v = u * 0.95 / length, v * 0.95 / length
            r, g, b = colour_at(u, v)
            row.append((clamp_byte(r), clamp_byte(g), clamp_byte(b), clamp_byte(255 * inside / 16.0)))
        rows.append(row)
    return png_bytes(size, size, rows)


def shaded(base, u, v, light=0.35):
    """A sphere look: brighter towards the upper left."""
    w = math.sqrt(max(0.0, 1.0 - u * u - v * v))
    lit = 0.55 + 0.45 * max(0.0, (-u * 0.5 - v * 0.5 + w * 0.7) / 1.0)
    return tuple(c * (1.0 - light + light * lit * 1.4) for c in base)


def sun_colour(u, v):
    d = math.hypot(u, v)
    return (255, 240 - 60 * d, 120 - 100 * d)


def earth_colour(u, v):
    land = (u + 0.2) * (u + 0.2) + (v - 0.1) * (v - 0.1) < 0.18 or (u > 0.35 and v < -0.2)
    return shaded((70, 160, 70) if land else (50, 110, 230), u, v)


def moon_colour(u, v):
    return shaded((200, 200, 195), u, v)


def planet_colour(u, v):
    return shaded((230, 180, 110), u, v)


def button_image(face, border):
    """48 x 20, opaque: a face colour with a light top edge, a dark bottom edge and a
    one-pixel border."""
    width, height = 48, 20
    rows = []
    for j in range(height):
        row = []
        for i in range(width):
            if i == 0 or j == 0 or i == width - 1 or j == height - 1:
                c = border
            else:
                t = j / (height - 1)
                shade = 1.08 - 0.16 * t
                c = tuple(min(255, ch * shade) for ch in face)
            row.append((clamp_byte(c[0]), clamp_byte(c[1]), clamp_byte(c[2]), 255))
        rows.append(row)
    return png_bytes(width, height, rows)


# ---- Metasequoia text ---------------------------------------------------------------------


def mqo_text(materials, objects):
    """materials: list of (name, (r, g, b), dif, amb, emi, spc, power), optionally followed by
    the file name of a texture painted through the faces' UVs;
    objects: list of (name, vertices [(x, y, z)], faces [(indices, material)]), a face
    optionally followed by its corners' UVs [(u, v)], v down from the image's top."""
    out = ["Metasequoia Document", "Format Text Ver 1.0", ""]
    out.append("Material %d {" % len(materials))
    for material in materials:
        name, (r, g, b), dif, amb, emi, spc, power = material[:7]
        line = ('\t"%s" shader(3) col(%.3f %.3f %.3f 1.000) dif(%.3f) amb(%.3f) emi(%.3f) '
                "spc(%.3f) power(%.2f)" % (name, r, g, b, dif, amb, emi, spc, power))
        if len(material) > 7:
            line += ' tex("%s")' % material[7]
        out.append(line)
    out.append("}")
    for name, vertices, faces in objects:
        out.append('Object "%s" {' % name)
        out.append("\tdepth 0")
        out.append("\tvisible 15")
        out.append("\tshading 1")
        out.append("\tfacet 59.5")
        out.append("\tvertex %d {" % len(vertices))
        for x, y, z in vertices:
            out.append("\t\t%.4f %.4f %.4f" % (clean(x), clean(y), clean(z)))
        out.append("\t}")
        out.append("\tface %d {" % len(faces))
        for face in faces:
            indices, material = face[0], face[1]
            line = "\t\t%d V(%s) M(%d)" % (len(indices), " ".join(str(k) for k in indices), material)
            if len(face) > 2:
                line += " UV(%s)" % " ".join("%.4f %.4f" % (clean(u), clean(v)) for u, v in face[2])
            out.append(line)
        out.append("\t}")
        out.append("}")
    out.append("Eof")
    return "\r\n".join(out) + "\r\n"


def clean(value):
    """Rounds away the sign of a negative zero so the text stays tidy."""
    value = round(value, 4)
    return 0.0 if value == 0 else value


def latitude_ring(radius, lat, segments):
    """The points of a sphere of `radius` at latitude `lat` (radians), `segments` of them
    eastward from longitude 0."""
    ring = []
    for seg in range(segments):
        lon = 2 * math.pi * seg / segments
        ring.append((radius * math.cos(lat) * math.cos(lon), radius * math.sin(lat),
                     radius * math.cos(lat) * math.sin(lon)))
    return ring


def sphere(radius, segments, rings, material_of=lambda ring, seg: 0):
    """A UV sphere, poles on the y axis. Faces wound clockwise seen from outside."""
    vertices = [(0.0, radius, 0.0)]
    for ring in range(1, rings):
        vertices += latitude_ring(radius, math.pi / 2 - math.pi * ring / rings, segments)
    vertices.append((0.0, -radius, 0.0))
    bottom = len(vertices) - 1

    def at(ring, seg):  # ring 1 .. rings - 1
        return 1 + (ring - 1) * segments + seg % segments

    faces = []
    for seg in range(segments):
        faces.append(((0, at(1, seg + 1), at(1, seg)), material_of(0, seg)))
    for ring in range(1, rings - 1):
        for seg in range(segments):
            faces.append(((at(ring, seg), at(ring, seg + 1), at(ring + 1, seg + 1), at(ring + 1, seg)),
                          material_of(ring, seg)))
    for seg in range(segments):
        faces.append(((at(rings - 1, seg), at(rings - 1, seg + 1), bottom), material_of(rings - 1, seg)))
    return vertices, faces


def sphere_uvs(segments, rings):
    """The UVs of sphere()'s faces, in its face order: an equirectangular map, u = longitude
    / 360 degrees from the +x axis towards +z, v = 0 at the pole on +y and 1 at the other.
    The seam's corners take u = 1, so the map is not wrapped backwards across it; a pole
    takes the u of the middle of its face."""
    def uv(ring, seg):
        return (seg / segments, ring / rings)

    uvs = []
    for seg in range(segments):
        uvs.append(((((seg + 0.5) / segments), 0.0), uv(1, seg + 1), uv(1, seg)))
    for ring in range(1, rings - 1):
        for seg in range(segments):
            uvs.append((uv(ring, seg), uv(ring, seg + 1), uv(ring + 1, seg + 1), uv(ring + 1, seg)))
    for seg in range(segments):
        uvs.append((uv(rings - 1, seg), uv(rings - 1, seg + 1), ((seg + 0.5) / segments, 1.0)))
    return uvs


def with_uvs(faces, uvs):
    return [(indices, material, corners) for (indices, material), corners in zip(faces, uvs)]


def outwardness(vertices, indices):
    """cross(b - a, c - a) . (the face's centre): positive when the face, clockwise as seen
    from its front in a left-handed frame, faces away from the origin."""
    a, b, c = (vertices[k] for k in indices[:3])
    e1 = [b[i] - a[i] for i in range(3)]
    e2 = [c[i] - a[i] for i in range(3)]
    n = (e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0])
    centre = [sum(vertices[k][i] for k in indices) / len(indices) for i in range(3)]
    return sum(n[i] * centre[i] for i in range(3))


def check_outward(vertices, faces):
    """Clockwise seen from outside in a left-handed frame."""
    for indices, _ in faces:
        if outwardness(vertices, indices) <= 0:
            raise SystemExit("make_assets: a sphere face is wound the wrong way")


def sun_model():
    vertices, faces = sphere(1.0, 24, 16)
    check_outward(vertices, faces)
    # Self-lit: its own glow gives nearly all of its colour, whatever the light.
    return mqo_text([("sun", (1.0, 0.85, 0.35), 0.15, 0.0, 1.0, 0.0, 5.0)], [("sun", vertices, faces)])


MOON_SEGMENTS, MOON_RINGS = 72, 36


def moon_model():
    def seas(ring, seg):
        # a few darker patches, fixed by position
        lon = 2 * math.pi * (seg + 0.5) / MOON_SEGMENTS
        lat = math.pi / 2 - math.pi * (ring + 0.5) / MOON_RINGS
        value = math.sin(3 * lon + 1.0) * math.cos(2 * lat) + 0.6 * math.sin(5 * lat + 2 * lon)
        return 1 if value > 0.55 else 0

    # Lit by the Sun from its true direction, the Moon shows its phase: a fine mesh keeps the
    # terminator, where the light is worked out at the corners, a smooth curve, and little
    # ambient and glow leave the night side a dim disc, as earthshine shows it.
    vertices, faces = sphere(1.0, MOON_SEGMENTS, MOON_RINGS, seas)
    check_outward(vertices, faces)
    return mqo_text([("highland", (0.85, 0.85, 0.82), 0.9, 0.12, 0.05, 0.0, 5.0),
                     ("sea", (0.55, 0.55, 0.55), 0.9, 0.12, 0.05, 0.0, 5.0)],
                    [("moon", vertices, faces)])


def planet_model():
    vertices, faces = sphere(1.0, 24, 16)
    check_outward(vertices, faces)
    faces = with_uvs(faces, sphere_uvs(24, 16))
    # Lit by the Sun from its true direction: little ambient and glow, so that Venus and
    # Mercury show their phases and the night side stays a dim disc.
    return mqo_text([("planet", (0.95, 0.78, 0.52), 0.9, 0.15, 0.1, 0.3, 12.0)], [("planet", vertices, faces)])


def hill_height(lon):
    """Height of the hill line above the horizon plane at longitude lon (radians):
    1.5 to about 4 world units at radius 98, that is 0.3 to 1.8 degrees seen from the eye."""
    h = (0.9 * math.sin(3 * lon + 0.4) + 0.6 * math.sin(7 * lon + 1.3) + 0.35 * math.sin(13 * lon + 2.1) +
         0.2 * math.sin(29 * lon + 0.7))
    return 1.5 + 1.25 * (h / 2.05 + 1.0)


def bowl_band(upper, lower):
    """Faces between two rings of vertex indices, `upper` above `lower`, the upper ring with
    the same number of points as the lower or twice as many; clockwise seen from inside."""
    faces = []
    n = len(lower)
    if len(upper) == n:
        for k in range(n):
            faces.append(((upper[k], lower[k], lower[(k + 1) % n], upper[(k + 1) % n]), 0))
        return faces
    for k in range(n):
        a, b, c = upper[2 * k], upper[2 * k + 1], upper[(2 * k + 2) % (2 * n)]
        faces.append(((a, lower[k], b), 0))
        faces.append(((b, lower[k], lower[(k + 1) % n]), 0))
        faces.append(((b, lower[(k + 1) % n], c), 0))
    return faces


def ground_model():
    radius = 98.0
    rim_segments, rings = 96, 12
    # Bowl: rim ring 0 at y = 0 down to the bottom point; faces clockwise seen from inside.
    # The rim has the hills' 96 points, so that the two meet without a gap. Below it a ring
    # has half as many points as the ring above whenever its faces stay at most 8 degrees
    # of the sphere wide, about the 7.5 degrees the rings lie apart: the software renderer
    # pays for every face by its edges, and long thin faces round the outline no better.
    vertices = []
    ring_indices = []
    segments = rim_segments
    for ring in range(rings):
        lat = -math.pi / 2 * ring / rings
        while ring > 0 and 360.0 * math.cos(lat) / (segments // 2) <= 8.0:
            segments //= 2
        first = len(vertices)
        vertices += latitude_ring(radius, lat, segments)
        ring_indices.append(list(range(first, first + segments)))
    vertices.append((0.0, -radius, 0.0))
    bottom = len(vertices) - 1

    faces = []
    for ring in range(rings - 1):
        faces += bowl_band(ring_indices[ring], ring_indices[ring + 1])
    last = ring_indices[-1]
    for seg in range(len(last)):
        faces.append(((last[seg], bottom, last[(seg + 1) % len(last)]), 0))
    bowl = ("bowl", vertices, faces)
    segments = rim_segments

    # Hills: a wall standing on the rim, from y = 0 to the hill line, facing the centre.
    hill_vertices = []
    for seg in range(segments):
        lon = 2 * math.pi * seg / segments
        c, s = math.cos(lon), math.sin(lon)
        hill_vertices.append((radius * c, 0.0, radius * s))
        hill_vertices.append((radius * c, hill_height(lon), radius * s))
    hill_faces = []
    for seg in range(segments):
        a, b = 2 * seg, 2 * ((seg + 1) % segments)
        hill_faces.append(((a, b, b + 1, a + 1), 1))
    hills = ("hills", hill_vertices, hill_faces)

    # From the centre, each face must be clockwise: cross(b - a, c - a) towards the centre.
    for verts, fs in ((vertices, faces), (hill_vertices, hill_faces)):
        for indices, _ in fs:
            if outwardness(verts, indices) >= 0:
                raise SystemExit("make_assets: a ground face is wound the wrong way")

    # The light travels upwards, so the inside of the bowl shows mostly its own glow.
    return mqo_text([("ground", (0.13, 0.17, 0.11), 0.8, 0.6, 0.8, 0.0, 5.0),
                     ("hills", (0.08, 0.10, 0.07), 0.8, 0.6, 0.8, 0.0, 5.0)], [bowl, hills])


# ---- desktop icon -------------------------------------------------------------------------
# The program's icon for the desktop menus: a round night sky over a dark hill, a crescent
# Moon and a small figure of stars joined by lines. One description of the shapes gives both
# the scalable SVG and the 256-pixel PNG (each pixel from 4 x 4 sub-samples).

ICON_SIZE = 256
ICON_CENTRE, ICON_RADIUS = 128.0, 122.0
ICON_RIM = (70, 110, 180)
ICON_SKY_TOP, ICON_SKY_LOW = (10, 18, 52), (38, 66, 128)
ICON_HILL = (20, 26, 18)
ICON_MOON = (246, 234, 190)
ICON_FIGURE = (110, 170, 235)
ICON_STARS = ((62, 112, 5.5, (255, 255, 255)), (96, 84, 4.0, (225, 235, 255)),
              (128, 118, 6.5, (255, 250, 235)), (92, 150, 4.0, (255, 225, 190)),
              (150, 164, 3.5, (225, 235, 255)), (196, 128, 3.0, (255, 255, 255)),
              (46, 170, 2.5, (255, 255, 255)), (172, 184, 2.5, (255, 240, 220)),
              (118, 48, 2.5, (255, 255, 255)))
ICON_FIGURE_LINES = ((0, 1), (1, 2), (2, 3), (2, 4))
# The crescent: the Moon's disc less a disc shifted towards the upper left.
ICON_MOON_DISC = (178.0, 74.0, 30.0)
ICON_MOON_SHADOW = (164.0, 62.0, 27.0)


def icon_hill_y(x):
    return 196.0 + 9.0 * math.sin(x / 26.0) + 5.0 * math.sin(x / 9.0 + 1.3)


def in_disc(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def segment_distance(x, y, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def sky_colour(y):
    f = max(0.0, min(1.0, (y - (ICON_CENTRE - ICON_RADIUS)) / (2 * ICON_RADIUS)))
    return tuple(a + (b - a) * f for a, b in zip(ICON_SKY_TOP, ICON_SKY_LOW))


def icon_layers():
    """(bounding box, inside(x, y), colour(x, y)) from the back to the front."""
    c, r = ICON_CENTRE, ICON_RADIUS
    disc_box = (c - r - 4, c - r - 4, c + r + 4, c + r + 4)
    star_points = [(x, y) for x, y, _, _ in ICON_STARS]
    layers = [
        (disc_box, lambda x, y: in_disc(x, y, c, c, r + 3), lambda x, y: ICON_RIM),
        (disc_box, lambda x, y: in_disc(x, y, c, c, r), lambda x, y: sky_colour(y)),
    ]
    for i, j in ICON_FIGURE_LINES:
        a, b = star_points[i], star_points[j]
        box = (min(a[0], b[0]) - 3, min(a[1], b[1]) - 3, max(a[0], b[0]) + 3, max(a[1], b[1]) + 3)
        layers.append((box, lambda x, y, a=a, b=b: segment_distance(x, y, a, b) <= 1.5,
                       lambda x, y: ICON_FIGURE))
    for sx, sy, sr, colour in ICON_STARS:
        layers.append(((sx - sr, sy - sr, sx + sr, sy + sr),
                       lambda x, y, sx=sx, sy=sy, sr=sr: in_disc(x, y, sx, sy, sr),
                       lambda x, y, colour=colour: colour))
    mx, my, mr = ICON_MOON_DISC
    hx, hy, hr = ICON_MOON_SHADOW
    layers.append(((mx - mr, my - mr, mx + mr, my + mr),
                   lambda x, y: in_disc(x, y, mx, my, mr) and not in_disc(x, y, hx, hy, hr),
                   lambda x, y: ICON_MOON))
    layers.append(((c - r, 180, c + r, c + r),
                   lambda x, y: y >= icon_hill_y(x) and in_disc(x, y, c, c, r),
                   lambda x, y: ICON_HILL))
    return layers


def icon_png(size=ICON_SIZE):
    scale = size / float(ICON_SIZE)
    rgba = [[[0.0, 0.0, 0.0, 0.0] for _ in range(size)] for _ in range(size)]
    offsets = [(k + 0.5) / 4.0 for k in range(4)]
    for (x0, y0, x1, y1), inside, colour in icon_layers():
        for j in range(max(0, int(y0 * scale)), min(size, int(y1 * scale) + 2)):
            for i in range(max(0, int(x0 * scale)), min(size, int(x1 * scale) + 2)):
                hits = 0
                for oy in offsets:
                    for ox in offsets:
                        if inside((i + ox) / scale, (j + oy) / scale):
                            hits += 1
                if hits == 0:
                    continue
                a = hits / 16.0
                src = colour((i + 0.5) / scale, (j + 0.5) / scale)
                dst = rgba[j][i]
                out_a = a + dst[3] * (1 - a)
                for k in range(3):
                    dst[k] = (src[k] * a + dst[k] * dst[3] * (1 - a)) / out_a
                dst[3] = out_a
    rows = [[(clamp_byte(p[0]), clamp_byte(p[1]), clamp_byte(p[2]), clamp_byte(p[3] * 255)) for p in row]
            for row in rgba]
    return png_bytes(size, size, rows)


def svg_colour(rgb):
    return "#%02x%02x%02x" % tuple(clamp_byte(v) for v in rgb)


def crescent_path():
    """The lit part of the Moon as two arcs between the points where the discs cross."""
    mx, my, mr = ICON_MOON_DISC
    hx, hy, hr = ICON_MOON_SHADOW
    d = math.hypot(hx - mx, hy - my)
    a = (mr * mr - hr * hr + d * d) / (2 * d)
    h = math.sqrt(mr * mr - a * a)
    ux, uy = (hx - mx) / d, (hy - my) / d
    px, py = mx + a * ux, my + a * uy
    p1 = (px - h * uy, py + h * ux)
    p2 = (px + h * uy, py - h * ux)
    return ("M %.3f %.3f A %g %g 0 1 1 %.3f %.3f A %g %g 0 0 0 %.3f %.3f Z"
            % (p1[0], p1[1], mr, mr, p2[0], p2[1], hr, hr, p1[0], p1[1]))


def icon_svg():
    c, r = ICON_CENTRE, ICON_RADIUS
    hill = " ".join("L %d %.3f" % (x, icon_hill_y(x)) for x in range(0, ICON_SIZE + 1, 4))
    lines = "\n".join(
        '    <line x1="%g" y1="%g" x2="%g" y2="%g"/>'
        % (ICON_STARS[i][0], ICON_STARS[i][1], ICON_STARS[j][0], ICON_STARS[j][1])
        for i, j in ICON_FIGURE_LINES)
    stars = "\n".join('  <circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (x, y, sr, svg_colour(colour))
                      for x, y, sr, colour in ICON_STARS)
    return ("""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="%(size)d" height="%(size)d" viewBox="0 0 %(size)d %(size)d">
  <title>Orbelune</title>
  <defs>
    <linearGradient id="sky" x1="0" y1="%(top)g" x2="0" y2="%(bottom)g" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="%(sky_top)s"/>
      <stop offset="1" stop-color="%(sky_low)s"/>
    </linearGradient>
    <clipPath id="disc"><circle cx="%(c)g" cy="%(c)g" r="%(r)g"/></clipPath>
  </defs>
  <circle cx="%(c)g" cy="%(c)g" r="%(rim)g" fill="%(rim_colour)s"/>
  <circle cx="%(c)g" cy="%(c)g" r="%(r)g" fill="url(#sky)"/>
  <g stroke="%(figure)s" stroke-width="3" stroke-linecap="round">
%(lines)s
  </g>
%(stars)s
  <path d="%(moon)s" fill="%(moon_colour)s"/>
  <path d="M 0 %(ground)d %(hill)s L %(size)d %(ground)d Z" fill="%(hill_colour)s" clip-path="url(#disc)"/>
</svg>
""" % {"size": ICON_SIZE, "c": c, "r": r, "rim": r + 3, "top": c - r, "bottom": c + r,
       "sky_top": svg_colour(ICON_SKY_TOP), "sky_low": svg_colour(ICON_SKY_LOW),
       "rim_colour": svg_colour(ICON_RIM), "figure": svg_colour(ICON_FIGURE), "lines": lines,
       "stars": stars, "moon": crescent_path(), "moon_colour": svg_colour(ICON_MOON),
       "ground": ICON_SIZE, "hill": hill, "hill_colour": svg_colour(ICON_HILL)})


def write_icons(icon_dir):
    os.makedirs(icon_dir, exist_ok=True)
    files = {"orbelune.svg": icon_svg().encode("ascii"), "orbelune-256.png": icon_png()}
    for name, data in files.items():
        with open(os.path.join(icon_dir, name), "wb") as f:
            f.write(data)
    print("make_assets: wrote %d icon files to %s" % (len(files), icon_dir))


# ---- the planets' own looks ------------------------------------------------------------------
# Each planet's colour map is painted on its copy of planet.mqo through the sphere's UVs;
# Saturn has a model of its own, a flattened globe with its map and the ring.

MAP_WIDTH, MAP_HEIGHT = 64, 32
# The light on the planet material brightens a face lit full on to about 1.08 times its
# colour: the maps keep nine tenths of the colours below, so the lit face shows its
# markings instead of washing out to white.
MAP_LEVEL = 0.9


def map_image(colour_at):
    """An equirectangular map, MAP_WIDTH x MAP_HEIGHT, opaque: colour_at(lon, lat, p) gives
    (r, g, b) at longitude lon and latitude lat (radians) of the pixel's centre, p being
    that point on the unit sphere (seamless across the map's edges and at the poles)."""
    rows = []
    for j in range(MAP_HEIGHT):
        lat = math.pi / 2 - math.pi * (j + 0.5) / MAP_HEIGHT
        row = []
        for i in range(MAP_WIDTH):
            lon = 2 * math.pi * (i + 0.5) / MAP_WIDTH
            p = (math.cos(lat) * math.cos(lon), math.sin(lat), math.cos(lat) * math.sin(lon))
            r, g, b = colour_at(lon, lat, p)
            row.append((clamp_byte(r * MAP_LEVEL), clamp_byte(g * MAP_LEVEL), clamp_byte(b * MAP_LEVEL), 255))
        rows.append(row)
    return png_bytes(MAP_WIDTH, MAP_HEIGHT, rows)


def waves(p, terms):
    """A smooth pattern on the sphere: a sum of plane waves a sin(k . p + phase), about -1..1
    when the amplitudes add up to 1."""
    return sum(a * math.sin(kx * p[0] + ky * p[1] + kz * p[2] + phase) for a, kx, ky, kz, phase in terms)


MOTTLE = ((0.4, 3.1, 1.7, -2.3, 0.3), (0.3, -4.3, 5.1, 2.9, 1.9), (0.2, 7.7, -6.1, 5.3, 4.1),
          (0.1, -11.3, 9.7, 12.1, 2.6))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def brighten(colour, amount):
    return tuple(c + amount for c in colour)


MERCURY_BASINS = ((0.9, -0.3, 0.2, 0.55), (-0.5, 0.5, 0.7, 0.45), (-0.2, -0.6, -0.75, 0.5),
                  (0.4, 0.75, -0.5, 0.35), (-0.7, -0.2, 0.6, 0.3))  # centre on the sphere, radius


def mercury_colour(lon, lat, p):
    # Grey rock, mottled, with a few darker basins.
    colour = brighten((150, 146, 141), 14 * waves(p, MOTTLE))
    for cx, cy, cz, radius in MERCURY_BASINS:
        n = math.sqrt(cx * cx + cy * cy + cz * cz)
        distance = math.dist(p, (cx / n, cy / n, cz / n))
        colour = mix(colour, (112, 109, 105), (radius - distance) / radius * 2.5)
    return colour


def venus_colour(lon, lat, p):
    # Pale yellow cloud tops with faint streaks sloping across the equator.
    streak = math.sin(5 * lat + 1.5 * math.sin(lon) + 0.8 * waves(p, MOTTLE))
    return brighten((236, 222, 168), 7 * streak)


def mars_colour(lon, lat, p):
    # Red-orange desert, darker markings, a white cap at each pole (the northern larger).
    ground = brighten((204, 98, 52), 10 * waves(p, MOTTLE))
    markings = waves(p, ((0.5, 4.1, -1.3, 3.7, 1.1), (0.3, -5.9, 2.3, 4.7, 0.4), (0.2, 8.3, 3.1, -7.9, 2.8)))
    ground = mix(ground, (128, 66, 42), (markings - 0.25) * 2.5)
    cap = math.degrees(abs(lat)) - (72 if lat > 0 else 78)
    return mix(ground, (244, 238, 232), cap / 4)


JUPITER_BANDS = (  # latitude where the band ends, going south, degrees; its colour
    (60, (178, 160, 140)), (40, (206, 186, 156)), (32, (184, 140, 104)), (20, (236, 222, 192)),
    (8, (176, 122, 84)), (-8, (240, 228, 200)), (-20, (170, 118, 82)), (-30, (232, 216, 184)),
    (-40, (192, 154, 118)), (-60, (210, 192, 164)), (-90, (176, 160, 142)))


def jupiter_colour(lon, lat, p):
    # Pale zones and brown belts with soft, slightly wavy edges, and the Great Red Spot.
    wavy = math.degrees(lat) + 1.2 * math.sin(3 * lon + 4 * lat) + 0.8 * waves(p, MOTTLE)
    colour = JUPITER_BANDS[0][1]
    for (edge, _), (_, south) in zip(JUPITER_BANDS, JUPITER_BANDS[1:]):
        # the next band south takes over across 3 degrees around the edge between them
        colour = mix(colour, south, (edge - wavy) / 3 + 0.5)
    dlon = (lon - 2.2 + math.pi) % (2 * math.pi) - math.pi
    spot = (math.degrees(dlon) / 14) ** 2 + ((math.degrees(lat) + 22) / 7) ** 2
    return mix(colour, (200, 100, 70), (1.0 - spot) * 2)


def saturn_colour(lon, lat, p):
    # Pale gold with soft bands, darker towards the poles.
    bands = math.sin(math.degrees(lat) / 5.5 + 0.6 * waves(p, MOTTLE))
    polar = max(0.0, abs(math.degrees(lat)) - 55) / 35
    return mix(brighten((228, 204, 146), 8 * bands), (186, 170, 130), polar)


def uranus_colour(lon, lat, p):
    # Pale cyan, nearly featureless, a little brighter over one pole.
    return brighten((172, 222, 228), 6 * max(0.0, math.sin(lat)) + 3 * math.sin(4 * lat))


def neptune_colour(lon, lat, p):
    # Deep blue with faint bands, a dark spot and a white cloud streak south of it.
    colour = brighten((66, 106, 214), 9 * math.sin(6 * lat + 0.5 * waves(p, MOTTLE)))
    dlon = (lon - 4.0 + math.pi) % (2 * math.pi) - math.pi
    spot = (math.degrees(dlon) / 16) ** 2 + ((math.degrees(lat) + 20) / 8) ** 2
    colour = mix(colour, (34, 56, 150), (1.0 - spot) * 2)
    streak = (math.degrees(dlon) / 20) ** 2 + ((math.degrees(lat) + 33) / 3.5) ** 2
    return mix(colour, (214, 226, 246), (1.0 - streak) * 1.5)


PLANET_MAPS = (("mercury", mercury_colour), ("venus", venus_colour), ("mars", mars_colour),
               ("jupiter", jupiter_colour), ("saturn", saturn_colour), ("uranus", uranus_colour),
               ("neptune", neptune_colour))

# Saturn's ring, in radii of the globe's equator: the faint C ring, the bright B ring, the
# Cassini division, the A ring.
SATURN_RINGS = (("ring C", 1.24, 1.53, (0.45, 0.41, 0.34)), ("ring B", 1.53, 1.95, (0.74, 0.69, 0.54)),
                ("ring A", 2.03, 2.27, (0.64, 0.59, 0.48)))  # colours at MAP_LEVEL, like the maps
SATURN_FLATTENING = 0.098
# Saturn's axis leans from the zenith 29.3 degrees towards the north (-x). Saturn's own pole
# lies near the celestial pole, which stands 35.7 degrees above the north point at the data's
# site; leaned 25 degrees further south, the ring of a Saturn near the celestial equator
# opens by up to 25 degrees as it does through much of Saturn's year, and turns on the screen
# as the sky turns, rather than showing edge-on or face-on.
SATURN_AXIS_NORTH_DEG = 29.3


def annulus(inner, outer, segments):
    """A flat ring in the y = 0 plane, one quad per segment, wound clockwise seen from +y."""
    vertices = []
    for seg in range(segments):
        lon = 2 * math.pi * seg / segments
        c, s = math.cos(lon), math.sin(lon)
        vertices.append((inner * c, 0.0, inner * s))
        vertices.append((outer * c, 0.0, outer * s))
    faces = []
    for seg in range(segments):
        a, b = 2 * seg, 2 * ((seg + 1) % segments)
        faces.append(((a, b, b + 1, a + 1), 0))
    return vertices, faces


def lean_north(vertices, degrees):
    """Turns the points about the z axis so that +y leans `degrees` towards -x."""
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [(x * c - y * s, x * s + y * c, z) for x, y, z in vertices]


def saturn_model():
    globe_vertices, globe_faces = sphere(1.0, 24, 16)
    check_outward(globe_vertices, globe_faces)
    globe_vertices = [(x, y * (1 - SATURN_FLATTENING), z) for x, y, z in globe_vertices]
    globe_faces = with_uvs(globe_faces, sphere_uvs(24, 16))
    objects = [("globe", lean_north(globe_vertices, SATURN_AXIS_NORTH_DEG), globe_faces)]
    # The globe's colour comes from its map; without the map it stays a pale warm white.
    materials = [("globe", (1.0, 0.96, 0.88), 0.9, 0.15, 0.1, 0.3, 12.0, "saturn.png")]
    for index, (name, inner, outer, colour) in enumerate(SATURN_RINGS, start=1):
        vertices, faces = annulus(inner, outer, 48)
        faces = [(indices, index) for indices, _ in faces]
        objects.append((name, lean_north(vertices, SATURN_AXIS_NORTH_DEG), faces))
        materials.append((name, colour, 0.9, 0.15, 0.1, 0.0, 5.0))
    return mqo_text(materials, objects)


# ---- main ---------------------------------------------------------------------------------


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "asset")
    os.makedirs(out_dir, exist_ok=True)
    files = {
        "sun.mqo": sun_model().encode("ascii"),
        "moon.mqo": moon_model().encode("ascii"),
        "planet.mqo": planet_model().encode("ascii"),
        "ground.mqo": ground_model().encode("ascii"),
        "sun.png": disc_image(15, sun_colour),
        "earth.png": disc_image(7, earth_colour),
        "moon.png": disc_image(7, moon_colour),
        "planet.png": disc_image(7, planet_colour),
        "on.png": button_image((190, 230, 250), (60, 110, 140)),
        "off.png": button_image((175, 175, 175), (90, 90, 90)),
        "button.png": button_image((245, 205, 150), (140, 100, 50)),
        "saturn.mqo": saturn_model().encode("ascii"),
    }
    for name, colour_at in PLANET_MAPS:
        files[name + ".png"] = map_image(colour_at)
    for name, data in files.items():
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)
    print("make_assets: wrote %d files to %s" % (len(files), out_dir))
    write_icons(sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "packaging", "icons"))


if __name__ == "__main__":
    main()
