#!/usr/bin/env python3
"""Independent reference computation of Orbelune's sky places.

Prints the same CSV as the command-line companion orbelune-sky:

    python3 tools/reference/sky_reference.py --site LAT,LON \
        --time YYYY-MM-DDTHH:MM --catalogue PATH --hip N,N,...

    object,ra_deg,dec_deg,azimuth_deg,altitude_deg
    sun,...  moon,...  mercury,... neptune,...  hip:N,...

With --from-site, the bodies' azimuth and altitude are those seen from the
site rather than from the centre of the Earth (the diurnal parallax, the
site on the WGS84 ellipsoid at sea level), as the planetarium's window
draws them; right ascension and declination stay geocentric.

It is written in plain Python with the standard library only, separately
from the C++ code, so that a test can compare the two to 1e-6 degrees.

Astronomy in brief:
  * The clock shows civil time of a zone 9 hours ahead of Universal Time,
    to the minute.  The day count and Julian centuries from J2000.0 refer
    to 0h of the calendar date; they drive star precession and proper
    motion, the obliquity and the sidereal-time polynomial.
  * The series of the Sun, Moon, Venus, Mars, Jupiter and Saturn take
    Julian years from 1975 January 0.0 in Universal Time (the clock time
    less 9 hours) plus a Delta-T term.
  * Mercury, Uranus and Neptune take Julian centuries from J2000.0 of the
    instant itself (Universal Time), so they move minute by minute.
  * Local sidereal time: Greenwich mean sidereal time at 0h UT (IAU 1982
    polynomial), plus the hours since 0h UT at the sidereal rate, plus the
    east longitude.
  * Azimuth is measured from the south point through the west.
"""

import datetime
import math
import re
import sys

PI = 3.141592653589793
DEG = PI / 180.0

# Sidereal degrees per hour of mean solar time.
SIDEREAL_RATE = 15.0 * 1.00273790935

FIRST_YEAR = 2015
LAST_YEAR = 2034
MAX_STARS = 20000
HEADER_LINES = 5


# ---------------------------------------------------------------------------
# Text to number, read the way the C runtime does it: the number at the start
# of the text (leading blanks skipped), 0 when there is none.

_DECIMAL_PREFIX = re.compile(r'[ \t\n\r\f\v]*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)')
_INTEGER_PREFIX = re.compile(r'[ \t\n\r\f\v]*([+-]?\d+)')


def leading_decimal(text):
    m = _DECIMAL_PREFIX.match(text)
    return float(m.group(1)) if m else 0.0


def leading_integer(text):
    m = _INTEGER_PREFIX.match(text)
    return int(m.group(1)) if m else 0


def sin_deg(x):
    return math.sin(x * DEG)


def cos_deg(x):
    return math.cos(x * DEG)


def safe_asin(x):
    # Rounding can push a unit vector's component a hair beyond 1.
    if x > 1.0:
        x = 1.0
    elif x < -1.0:
        x = -1.0
    return math.asin(x)


def trunc(x):
    return float(math.trunc(x))


# ---------------------------------------------------------------------------
# Calendar and clock

def is_leap_year(year):
    if year % 400 == 0:
        return True
    if year % 4 != 0:
        return False
    if year % 100 == 0:
        return False
    return True


DAYS_BEFORE_MONTH_COMMON = (0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334)
DAYS_BEFORE_MONTH_LEAP = (0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335)
DAYS_IN_MONTH_COMMON = (31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31)


def days_in_month(year, month):
    if month == 2 and is_leap_year(year):
        return 29
    return DAYS_IN_MONTH_COMMON[month - 1]


def year_base(year):
    """Julian Date (a whole number) of noon on 31 December of the year before."""
    base = 2457023  # noon, 2014 December 31
    if year >= FIRST_YEAR:
        for y in range(FIRST_YEAR, year):
            base += 366 if is_leap_year(y) else 365
    else:
        for y in range(year, FIRST_YEAR):
            base -= 366 if is_leap_year(y) else 365
    return base


def days_from_j2000(year, month, day):
    """Days from JD 2451545.0 to 0h of the calendar date."""
    table = DAYS_BEFORE_MONTH_LEAP if is_leap_year(year) else DAYS_BEFORE_MONTH_COMMON
    return (year_base(year) + table[month - 1]) + (day - 0.5) - 2451545.0


def greenwich_sidereal_deg_at_0h(t_centuries):
    t = t_centuries
    seconds = 24110.54841 + 8640184.812866 * t + 0.093104 * t * t - 6.2e-6 * t * t * t
    return seconds * 15.0 / 60.0 / 60.0


def local_sidereal_deg(t_centuries, hour, minute, longitude_deg):
    """Local mean sidereal time in degrees, 0..360, for a clock time of UTC+9."""
    g = greenwich_sidereal_deg_at_0h(t_centuries)
    h = ((hour - 9) + minute / 60.0) * SIDEREAL_RATE
    theta = g + h + longitude_deg
    return theta - trunc(theta / 360.0) * 360.0


def mean_obliquity_deg(t_centuries):
    t = t_centuries
    return 23.439291 - 0.01300417 * t - 1.64e-7 * t * t + 5.036e-7 * t * t * t


class Clock:
    """The observer's site and clock time (civil time, UTC+9)."""

    def __init__(self, latitude_deg, longitude_deg, year, month, day, hour, minute):
        self.latitude_deg = latitude_deg
        self.longitude_deg = longitude_deg
        self.latitude_rad = latitude_deg * DEG
        self.year, self.month, self.day = year, month, day
        self.hour, self.minute = hour, minute
        self.days_j2000 = days_from_j2000(year, month, day)
        self.t_centuries = self.days_j2000 / 36525.0
        self.sidereal_deg = local_sidereal_deg(self.t_centuries, hour, minute, longitude_deg)
        self.sidereal_rad = self.sidereal_deg * DEG
        self.obliquity_rad = mean_obliquity_deg(self.t_centuries) * DEG

    def instant_centuries(self):
        """Julian centuries from J2000.0 of the clock's instant in Universal Time."""
        return (self.days_j2000 + (self.hour - 9 + self.minute / 60.0) / 24.0) / 36525.0


def clamp_to_clock_range(year, month, day, hour, minute):
    stamp = (year, month, day, hour, minute)
    if stamp < (FIRST_YEAR, 1, 1, 0, 0):
        return (FIRST_YEAR, 1, 1, 0, 0)
    if stamp > (LAST_YEAR, 12, 31, 23, 59):
        return (LAST_YEAR, 12, 31, 23, 59)
    return stamp


# ---------------------------------------------------------------------------
# Time argument of the Sun, Moon, Venus, Mars, Jupiter and Saturn series

def days_from_1975(year, month, day, hour, minute):
    """Days from 1975 January 0.0 (1974 December 31, 0h) to the given calendar
    date and time, valid for 1901..2099."""
    y = year - 1900
    b = (month + 7) // 10
    q = y // 4
    leap = math.trunc(1 - (0.25 * y - q))
    k = ((b - 1) * leap + math.trunc((0.25 * y) * 1461) + 31 * month + day
         - b * math.trunc(0.44 * (month + 4.4)) - 27424)
    return k + hour / 24.0 + minute / 1440.0


def years_from_1975(clock):
    """Julian years from 1975 January 0.0 of the clock's instant in Universal
    Time, with Delta-T (about 45 s in 1975, growing by about 1 s a year)."""
    k = days_from_1975(clock.year, clock.month, clock.day, clock.hour, clock.minute)
    t = (k - 0.375) / 365.25   # the clock runs 9 hours ahead of UT
    return t + (0.0317 * t + 1.43) * 1e-6


# ---------------------------------------------------------------------------
# Angle helpers of the apparent-place pipeline

def full_circle_angle(x, y):
    """Direction of (x, y) from +x towards +y, degrees in [0, 360)."""
    if x == 0.0:
        if y == 0.0:
            return float('nan')
        ratio = math.copysign(math.inf, y) * math.copysign(1.0, x)
    else:
        ratio = y / x
    a = math.atan(ratio) * 180.0 / PI
    if a < 0.0:
        a += 360.0
    if x >= 0.0:
        if 90.0 < a <= 180.0:
            a += 180.0
        elif 180.0 < a < 270.0:
            a -= 180.0
    else:
        if 0.0 <= a < 90.0:
            a += 180.0
        elif 270.0 < a < 360.0:
            a -= 180.0
    return a


def ecliptic_to_equatorial(lon_rad, lat_rad, obliquity_rad):
    """Right ascension and declination, radians, from ecliptic longitude and
    latitude (radians) for the given obliquity."""
    ux = math.cos(lat_rad) * math.cos(lon_rad)
    uy = math.cos(lat_rad) * math.sin(lon_rad)
    uz = math.sin(lat_rad)
    ce, se = math.cos(obliquity_rad), math.sin(obliquity_rad)
    vx = ux
    vy = uy * ce - uz * se
    vz = uy * se + uz * ce
    ra = full_circle_angle(vx, vy) * PI / 180.0
    dec = safe_asin(vz)
    return ra, dec


# ---------------------------------------------------------------------------
# Horizontal coordinates

def multiply3x3(a, b):
    return [[a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j] for j in range(3)]
            for i in range(3)]


def equatorial_to_horizontal(sidereal_rad, latitude_rad, v):
    """Rotate an equatorial unit vector into the horizontal frame
    (x south, y east, z zenith)."""
    ct, st = math.cos(sidereal_rad), math.sin(sidereal_rad)
    cp, sp = math.cos(latitude_rad), math.sin(latitude_rad)
    rz = [[ct, st, 0.0], [-st, ct, 0.0], [0.0, 0.0, 1.0]]
    ry = [[sp, 0.0, -cp], [0.0, 1.0, 0.0], [cp, 0.0, sp]]
    m = multiply3x3(ry, rz)
    return tuple(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] for i in range(3))


def vector_to_az_alt(h):
    """Azimuth (from the south through the west) and altitude, degrees."""
    hx, hy, hz = h
    if hx == 0.0 and hy == 0.0:
        az = 0.0  # zenith or nadir: azimuth undefined, reported as 0
    else:
        if hx == 0.0:
            ratio = math.copysign(math.inf, hy) * math.copysign(1.0, hx)
        else:
            ratio = hy / hx
        a = math.atan(-ratio) * 180.0 / PI
        if a > 360.0:
            a -= 360.0
        if a < 0.0:
            a += 360.0
        if hx >= 0.0:
            if 90.0 <= a < 180.0:
                a += 180.0
            if 180.0 <= a < 270.0:
                a -= 180.0
        else:
            if 0.0 <= a < 90.0:
                a += 180.0
            if 270.0 <= a < 360.0:
                a -= 180.0
        az = a
    alt = safe_asin(hz) * 180.0 / PI
    return az, alt


def ra_dec_to_horizontal(latitude_rad, ra_rad, dec_rad, sidereal_rad):
    v = (math.cos(dec_rad) * math.cos(ra_rad),
         math.cos(dec_rad) * math.sin(ra_rad),
         math.sin(dec_rad))
    return vector_to_az_alt(equatorial_to_horizontal(sidereal_rad, latitude_rad, v))


# ---------------------------------------------------------------------------
# Periodic series.  A term is (A, phase, rate): A*sin(phase + rate*T) or
# A*cos(phase + rate*T), angles in degrees.  An amplitude that grows with T is
# written as a pair (a0, a1) meaning a0 + a1*T.

def _amp(a, t):
    return a[0] + a[1] * t if isinstance(a, tuple) else a


def sin_term(row, t):
    a, p, r = row
    return _amp(a, t) * sin_deg(p + r * t)


def cos_term(row, t):
    a, p, r = row
    return _amp(a, t) * cos_deg(p + r * t)


# ---- Sun (T in Julian years from 1975 January 0.0) -------------------------

SUN_LONGITUDE = [
    ((1.9159, -0.00005), 356.531, 359.991),
    (0.02, 353.06, 719.981),
    (-0.0048, 248.64, -19.341),
    (0.002, 285, 329.64),
    (0.0018, 334.2, -4452.67),
    (0.0018, 293.7, -0.2),
    (0.0015, 242.4, 450.37),
    (0.0013, 211.1, 225.18),
    (0.0008, 208, 659.29),
    (0.0007, 53.5, 90.38),
    (0.0007, 12.1, -30.35),
    (0.0006, 239.1, 337.18),
    (0.0005, 10.1, -1.5),
    (0.0005, 99.1, -22.81),
    (0.0004, 264.8, 315.56),
    (0.0004, 233.8, 299.3),
    (-0.0004, 198.1, 720.02),
    (0.0003, 349.6, 1079.97),
    (0.0003, 241.2, -44.43),
]

SUN_LOG_DISTANCE = [
    ((-0.007261, 0.0000002), 356.53, 359.991),
    (-0.000091, 353.1, 719.98),
    (0.000013, 205.8, 4452.67),
    (0.000007, 62, 450.4),
    (0.000007, 105, 329.6),
]

# Aberration of the Sun's light, degrees (apparent = geometric - this).
SUN_ABERRATION = 0.0057


def sun_series(t):
    """Apparent ecliptic longitude S (degrees, unreduced) and distance R (AU)."""
    s = sin_term(SUN_LONGITUDE[0], t)
    s += 279.0358 + 360.00769 * t
    for row in SUN_LONGITUDE[1:]:
        s += sin_term(row, t)
    q = cos_term(SUN_LOG_DISTANCE[0], t)
    q += 0.00003
    for row in SUN_LOG_DISTANCE[1:]:
        q += cos_term(row, t)
    return s, 10.0 ** q


# ---- Moon (T in Julian years from 1975 January 0.0) ------------------------

MOON_PARALLAX = [
    (0.0095, 287.2, -4133.35),
    (0.0518, 338.92, 4771.989),
    (0.0078, 51.7, 8905.34),
    (0.0028, 317.8, 9543.98),
    (0.0009, 31, 13677.3),
    (0.0005, 305, -8545.4),
    (0.0004, 284, -3773.4),
    (0.0003, 342, 4412),
]

MOON_LONGITUDE = [
    (1.274, 107.248, -4133.3536),
    (0.6583, 51.668, 8905.3422),
    (0.2136, 317.831, 9543.9773),
    (0.1856, 176.531, 359.9905),
    (0.1143, 292.463, 9664.0404),
    (0.0588, 86.16, 638.635),
    (0.0572, 103.78, -3773.363),
    (0.0533, 30.58, 13677.331),
    (0.0459, 124.86, -8545.352),
    (0.041, 342.38, 4411.998),
    (0.0348, 25.83, 4452.671),
    (0.0305, 155.45, 5131.979),
    (0.0153, 240.79, 758.698),
    (0.0125, 271.38, 14436.029),
    (0.011, 226.45, -4892.052),
    (0.0107, 55.58, -13038.696),
    (0.01, 296.75, 14315.966),
    (0.0085, 34.5, -8266.71),
    (0.0079, 290.7, -4493.34),
    (0.0068, 228.2, 9265.33),
    (0.0052, 133.1, 319.32),
    (0.005, 202.4, 4812.66),
    (0.0048, 68.6, -19.34),
    (0.004, 34.1, 13317.34),
    (0.004, 9.5, 18449.32),
    (0.004, 93.8, -1.33),
    (0.0039, 103.3, 17810.68),
    (0.0037, 65.1, 5410.62),
    (0.0027, 321.3, 9183.99),
    (0.0026, 174.8, -13797.39),
    (0.0024, 82.7, 998.63),
    (0.0024, 4.7, 9224.66),
    (0.0022, 121.4, -8185.36),
    (0.0021, 134.4, 9903.97),
    (0.0021, 173.1, 719.98),
    (0.0021, 100.3, -3413.37),
    (0.002, 248.6, -19.34),
    (0.0018, 98.1, 4013.29),
    (0.0016, 344.1, 18569.38),
    (0.0012, 52.1, -12678.71),
    (0.0011, 250.3, 19208.02),
    (0.0009, 81, -8586),
    (0.0008, 207, 14037.3),
    (0.0008, 31, -7906.7),
    (0.0007, 346, 4052),
    (0.0007, 294, -4853.3),
    (0.0007, 90, 278.6),
    (0.0006, 237, 1118.7),
    (0.0005, 82, 22582.7),
    (0.0005, 276, 19088),
    (0.0005, 73, -17450.7),
    (0.0005, 112, 5091.3),
    (0.0004, 116, -398.7),
    (0.0004, 25, -120.1),
    (0.0004, 181, 9584.7),
    (0.0004, 18, 720),
    (0.0003, 60, -3814),
    (0.0003, 13, -3494.7),
    (0.0003, 13, 18089.3),
    (0.0003, 152, 5492),
    (0.0003, 317, -40.7),
    (0.0003, 348, 23221.3),
]

MOON_LATITUDE = [
    (0.2806, 215.147, 9604.0088),
    (0.2777, 77.316, 60.0316),
    (0.1732, 4.563, -4073.322),
    (0.0554, 308.98, 8965.374),
    (0.0463, 343.48, 698.667),
    (0.0326, 287.9, 13737.362),
    (0.0172, 194.06, 14375.997),
    (0.0093, 25.6, -8845.31),
    (0.0088, 98.4, -4711.96),
    (0.0082, 1.1, -3713.33),
    (0.0043, 322.4, 5470.66),
    (0.0042, 266.8, 18509.35),
    (0.0034, 188, -4433.31),
    (0.0025, 312.5, 8605.38),
    (0.0022, 291.4, 13377.37),
    (0.0021, 340, 1058.66),
    (0.0019, 218.6, 9244.02),
    (0.0018, 291.8, -8206.68),
    (0.0018, 52.8, 5192.01),
    (0.0017, 168.7, 14496.06),
    (0.0016, 73.8, 420.02),
    (0.0015, 262.1, 9284.69),
    (0.0015, 31.7, 9964),
    (0.0014, 260.8, -299.96),
    (0.0013, 239.7, 4472.03),
    (0.0013, 30.4, 379.35),
    (0.0012, 304.9, 4812.68),
    (0.0012, 12.4, -4851.36),
    (0.0011, 173, 19147.99),
    (0.001, 312.9, -12978.66),
    (0.0008, 1, 17870.7),
    (0.0008, 190, 9724.1),
    (0.0007, 22, 13098.7),
    (0.0006, 117, 5590.7),
    (0.0006, 47, -13617.3),
    (0.0005, 22, -8485.3),
    (0.0005, 150, 4193.4),
    (0.0004, 119, -9483.9),
    (0.0004, 246, 23281.3),
    (0.0004, 301, 10242.6),
    (0.0004, 126, 9325.4),
    (0.0004, 104, 14097.4),
    (0.0003, 340, 22642.7),
    (0.0003, 270, 18149.4),
    (0.0003, 358, -3353.3),
    (0.0003, 148, 19268),
]

EARTH_EQUATORIAL_RADIUS_KM = 6378.14


def moon_series(t):
    """Horizontal parallax P (degrees), distance (km), ecliptic longitude L
    (degrees, unreduced) and latitude B (degrees) of the Moon, geocentric."""
    p = cos_term(MOON_PARALLAX[0], t)
    p += cos_term(MOON_PARALLAX[1], t) + 0.9507
    for row in MOON_PARALLAX[2:]:
        p += cos_term(row, t)
    distance = EARTH_EQUATORIAL_RADIUS_KM / sin_deg(p)

    a = 0.004 * sin_deg(93.8 - 1.33 * t)
    b = 0.002 * sin_deg(248.6 - 19.34 * t)
    c = 0.0006 * sin_deg(249 - 19.3 * t)
    d = 0.0006 * sin_deg(66 + 0.2 * t)
    lon = 6.2887 * sin_deg((338.915 + 4771.9886 * t) + (c + (d + (b + a))))
    lon += 124.8754 + 4812.67881 * t
    for row in MOON_LONGITUDE:
        lon += sin_term(row, t)

    e = 0.0043 * sin_deg(342 - 19.36 * t)
    f = 0.0267 * sin_deg(68.64 - 19.341 * t)
    g = 0.0005 * sin_deg(358 - 19.4 * t)
    lat = 5.1282 * sin_deg(236.231 + 4832.0202 * t + (e + f + a + b + g))
    for row in MOON_LATITUDE:
        lat += sin_term(row, t)
    return p, distance, lon, lat


# ---- Mercury (T in Julian centuries from J2000.0) --------------------------

MERCURY_DISTANCE = [
    ((0.078341, 0.000008), 354.795, 149472.515),
    ((0.007955, 0.000002), 169.59, 298945.03),
    (0.001214, 344.38, 448417.55),
    (0.000218, 159.2, 597890.1),
    (0.000042, 334, 747363),
    (0.000006, 149, 896835),
]

MERCURY_LONGITUDE = [
    ((23.4405, 0.0023), 84.7947, 149472.5153),
    ((2.9818, 0.0006), 259.589, 298945.031),
    (0.5258, 74.38, 448417.55),
    (0.1796, 137.84, 298945.77),
    (0.1061, 249.2, 597890.1),
    (0.085, 143, 149473.3),
    (0.076, 312.6, 448418.3),
    (0.0256, 127.4, 597890.8),
    (0.023, 64, 747362.6),
    (0.0081, 302, 747363),
    (0.0069, 148, 1),
    (0.0052, 239, 896835),
    (0.0023, 117, 896836),
    (0.0019, 85, 6356),
    (0.0011, 54, 1046308),
    (0.001, 234, 32437),
    (0.0009, 171, 143403),
    (0.0006, 268, 155828),
    (0.0005, 292, 1046308),
    (0.0004, 84, 143117),
    (0.0003, 63, 181909),
    (0.0003, 288, 123392),
    (0.0003, 11, 448419),
]

MERCURY_LATITUDE = [
    ((6.7057, 0.0017), 113.919, 149472.886),
    ((1.4396, 0.0005), 119.12, 0.37),
    ((1.3643, 0.0005), 288.71, 298945.4),
    (0.3123, 103.51, 448417.92),
    (0.0753, 278.3, 597890.4),
    (0.0367, 55.7, 149472.1),
    (0.0187, 93.1, 747362.9),
    (0.005, 230, 298945),
    (0.0047, 268, 896835),
    (0.0028, 342, 448419),
    (0.0023, 347, 298946),
    (0.002, 157, 597891),
    (0.0012, 83, 1046308),
    (0.0009, 331, 747364),
    (0.0009, 45, 448417),
    (0.0005, 352, 149474),
    (0.0003, 146, 896836),
]


def mercury_series(t):
    """Heliocentric distance r (AU), longitude l and latitude b (degrees; l unreduced)."""
    r = cos_term(MERCURY_DISTANCE[0], t)
    r += 0.395283 + 0.000002 * t
    for row in MERCURY_DISTANCE[1:]:
        r += cos_term(row, t)
    lon = cos_term(MERCURY_LONGITUDE[0], t)
    lon += 252.2502 + 149474.0714 * t
    for row in MERCURY_LONGITUDE[1:]:
        lon += cos_term(row, t)
    lat = 0.0
    for i, row in enumerate(MERCURY_LATITUDE):
        lat = cos_term(row, t) if i == 0 else lat + cos_term(row, t)
    return r, lon, lat


# ---- Venus and Mars (T in Julian years from 1975 January 0.0) --------------

VENUS_Q = [
    ((0.7775, -0.00005), 178.954, 585.178),
    (0.0033, 357.9, 1170.35),
    (0.0031, 242.3, 450.37),
    (0.002, 273.5, 675.55),
    (0.0014, 31.1, 225.18),
    (0.001, 233.1, 90.38),
    (0.0008, 350, 1.5),
    (0.0008, 136, 554.8),
    (0.0004, 295, 540.7),
    (0.0004, 61, -44.4),
    (0.0004, 17, -30.3),
    (0.0003, 125, 900.7),
    (0.0003, 44, 11),
]

VENUS_LOG_DISTANCE = [
    ((-0.002947, 0.00000021), 178.954, 585.178),
    (-0.000015, 357.9, 1170.35),
    (0.00001, 62.3, 450.37),
    (0.000008, 93, 675.6),
]

MARS_Q = [
    ((10.6886, 0.0001), 273.768, 191.399),
    (0.6225, 187.54, 382.797),
    (0.0503, 101.31, 574.196),
    (0.0146, 62.31, 0.198),
    (0.0071, 71.8, 161.05),
    (0.0061, 230.2, 130.71),
    (0.0046, 15.1, 765.59),
    (0.0045, 147.5, 322.11),
    (0.0039, 279.3, -22.81),
    (0.0024, 207.7, 168.59),
    (0.002, 140.1, 145.78),
    (0.0018, 224.7, 10.98),
    (0.0014, 221.8, -45.62),
    (0.001, 91.4, -30.34),
    (0.0009, 268, 100.4),
    (0.0009, 343, 352.5),
    (0.0007, 71, 123),
    (0.0007, 203, 291.8),
    (0.0006, 62, 513.5),
    (0.0005, 289, 957),
    (0.0005, 13, 167),
    (0.0004, 318, -60.7),
    (0.0004, 318, 179.2),
    (0.0004, 85, 8.9),
    (0.0004, 57, 483.2),
    (0.0004, 7, -214.2),
    (0.0003, 1, 100.2),
]

MARS_LOG_DISTANCE = [
    ((-0.040421, -0.00000039), 273.768, 191.399),
    (-0.002825, 187.54, 382.797),
    (-0.000249, 101.31, 574.196),
    (-0.000024, 15.1, 765.59),
    (0.000023, 251.7, 161.05),
    (0.000022, 327.6, 322.11),
    (0.000017, 50.2, 130.71),
    (0.000007, 27, 168.6),
    (0.000006, 320, 145.8),
]


def _sum_sin(rows, t):
    total = 0.0
    for i, row in enumerate(rows):
        total = sin_term(row, t) if i == 0 else total + sin_term(row, t)
    return total


def _reduce_360(x):
    return x - 360.0 * trunc(x / 360.0)


def venus_series(t):
    """Heliocentric distance r (AU), longitude l (degrees, reduced towards
    zero) and latitude b (degrees)."""
    q = _sum_sin(VENUS_Q, t)
    lon = (310.1735 + 585.19212 * t
           - 0.0503 * sin_deg(107.44 + 1170.37 * t + 2 * q)
           - 0.0048 * sin_deg(248.6 - 19.34 * t)
           - 0.0004 * sin_deg(198 + 720 * t)
           + q)
    log_r = cos_term(VENUS_LOG_DISTANCE[0], t)
    log_r += -0.140658
    for row in VENUS_LOG_DISTANCE[1:]:
        log_r += cos_term(row, t)
    r = 10.0 ** log_r
    lat_rad = safe_asin(0.05922 * sin_deg(233.72 + 585.183 * t + q))
    return r, _reduce_360(lon), lat_rad * 180.0 / PI


def mars_series(t):
    q = _sum_sin(MARS_Q, t)
    lon = (249.3542 + 191.41696 * t
           - 0.0149 * sin_deg(40.01 + 382.819 * t + 2 * q)
           - 0.0048 * sin_deg(248.6 - 19.34 * t)
           - 0.0004 * sin_deg(198 + 720 * t)
           + q)
    log_r = 0.183844
    for row in MARS_LOG_DISTANCE:
        log_r += cos_term(row, t)
    r = 10.0 ** log_r
    lat_rad = safe_asin(0.03227 * sin_deg(200 + 191.409 * t + q))
    return r, _reduce_360(lon), lat_rad * 180.0 / PI


# ---- Jupiter and Saturn (T in Julian years from 1975 January 0.0) ----------

JUPITER = dict(
    c0=341.5208, c1=30.34907, c2=0.0004,
    e=(5.528, 0.1666, 0.007, 0.0003),
    g=0.0075, h=5.94, l0=13.6526,
    a=5.190688, ecc=0.048254,
    i=0.022889, n=272.975,
    s0=0.0128, s1=0.0001, w=35.52,
    distance_constant=None,
    extra_latitude=[(0.001, 291.9, -29.94), (0.0003, 196, -24)],
    mean=[
        ((0.035, 0.00028), 245.94, -30.349),
        ((-0.0019, -0.00002), 162.78, 0.38),
        (0.3323, 162.78, 0.385),
        (0.0541, 38.46, -36.256),
        (0.0447, 293.42, -29.941),
        (0.0342, 44.5, -5.907),
        (0.023, 201.25, -24.035),
        (0.0222, 109.99, -18.128),
        (-0.0048, 248.6, -19.34),
        (0.0047, 184.6, -11.81),
        (0.0045, 150.1, -54.38),
        (0.0042, 130.7, -42.16),
        (0.0039, 7.6, 6.31),
        (0.0031, 163.2, 12.22),
        (0.0031, 145.6, 0.77),
        (0.0024, 191.3, -0.23),
        (0.0019, 148.4, 24.44),
        (0.0017, 197.9, -29.941),
        (0.001, 307.9, 36.66),
        (0.001, 252.6, -72.51),
        (0.01, 269, -60.29),
        (0.01, 278.7, -29.53),
        (0.0008, 52, -66.6),
        (0.0008, 24, -35.8),
        (0.0005, 356, -5.5),
        (0.0005, 186, -23.6),
        (0.0004, 344, -5.9),
        (0.0004, 222, -48.1),
        (-0.0004, 198, 720),
        (0.0004, 140, -48.5),
        (0.0004, 104, -24),
        (0.0003, 317, -30.3),
        (0.0003, 280, -17.7),
        (0.0003, 262, -60.7),
        (0.0003, 211, -26.1),
        (0.0003, 209, 42.6),
        (0.0003, 1, -90.6),
    ],
    distance=[
        ((0.000132, 0.0000011), 245.93, -30.349),
        (0.00023, 38.47, -36.256),
        (0.000168, 293.36, -29.941),
        (0.000074, 200.5, -24.03),
        (0.000055, 110, -18.13),
        (0.000038, 39.3, -5.91),
        (0.000024, 150.9, -54.38),
        (0.000023, 336.4, 0.41),
        (0.000019, 131.7, -42.16),
        (0.000009, 180, -11.8),
        (0.000007, 277, -60.3),
        (0.000006, 330, 24.4),
        (0.000006, 53, -66.6),
        (0.000006, 188, 6.3),
        (0.000006, 251, -72.5),
        (0.000006, 198, -29.9),
        (0.000005, 353.5, 12.22),
    ],
)

SATURN = dict(
    c0=12.3042, c1=12.22117, c2=0.0008,
    e=(6.4215, 0.2248, 0.0109, 0.0006),
    g=0.0272, h=135.53, l0=91.856,
    a=9.508863, ecc=0.056061,
    i=0.043519, n=337.763,
    s0=0.0286, s1=0.00023, w=77.06,
    distance_constant=0.000183,
    extra_latitude=[(0.0024, 3.9, -11.81), (0.0008, 269, -5.9), (0.0005, 135, -30.3)],
    mean=[
        ((0.0934, 0.00075), 250.29, 12.221),
        ((0.0057, 0.00005), 265.8, -11.81),
        ((0.0049, 0.00004), 162.7, 0.38),
        ((0.0019, 0.00002), 262, 24.44),
        (0.8081, 342.74, 0.385),
        (0.19, 3.57, -11.813),
        (0.1173, 224.52, -5.907),
        (0.0093, 176.6, 6.31),
        (0.0089, 218.5, -36.26),
        (0.008, 10.4, -0.23),
        (0.0078, 56.8, 0.63),
        (0.0074, 325.4, 0.77),
        (0.0073, 209.4, -24.03),
        (0.0064, 202, -11.59),
        (-0.0048, 248.6, -19.34),
        (0.0034, 105.2, -30.35),
        (0.0034, 23.6, -15.87),
        (0.0025, 348.4, -11.41),
        (0.0022, 102.5, -7.94),
        (0.0021, 53.5, -3.65),
        (0.002, 220.4, -18.13),
        (0.0018, 326.7, -54.38),
        (0.0017, 173, -5.5),
        (0.0014, 165.5, -5.91),
        (0.0013, 307.9, -42.16),
        (0.0009, 292, -29.9),
        (0.0009, 287, -17.7),
        (0.0008, 299, -48.5),
        (0.0007, 146, 24.4),
        (0.0007, 155, 12.2),
        (0.0007, 237, 12.6),
        (0.0005, 199.7, -12.4),
        (0.0005, 146, -10),
        (0.0005, 6, 12.6),
        (0.0005, 75, -72.5),
        (0.0004, 57, -60.3),
        (0.0004, 137, -23.8),
        (0.0004, 187, -23.6),
        (-0.0004, 198, 720),
        (0.0003, 255, -0.2),
        (0.0003, 202, -7.3),
        (0.0003, 182, 4.3),
        (0.0003, 122, -7.9),
        (0.0003, 87, 6.3),
        (0.0003, 116, -24),
        (0.0003, 111, -20.1),
    ],
    distance=[
        ((0.000354, 0.0000028), 70.28, 12.22),
        ((0.000021, 0.0000002), 265.8, -11.81),
        (0.000701, 3.43, -11.813),
        (0.000378, 110.54, -18.128),
        (0.000244, 219.13, -5.907),
        (0.000114, 158.22, 0.383),
        (0.000064, 218.1, -36.26),
        (0.000042, 215.8, -24.03),
        (0.000024, 201.8, -11.59),
        (0.000024, 1.3, 6.31),
        (0.000019, 307.7, 12.22),
        (0.000015, 326.3, -54.38),
        (0.00001, 311.1, -42.16),
        (0.00001, 83.2, 24.44),
        (0.000009, 348, -11.4),
        (0.000008, 129, -30.3),
        (0.000006, 295, -29.9),
        (0.000006, 148, -48.5),
        (0.000006, 103, -7.9),
        (0.000005, 318, 24.4),
        (0.000005, 24, -15.9),
    ],
)


def giant_planet_series(c, t):
    """Jupiter or Saturn: heliocentric distance r (AU), longitude l (degrees,
    reduced towards zero) and latitude b (degrees)."""
    m = sin_term(c['mean'][0], t)
    m += c['c1'] * t + c['c0']
    m += c['c2']
    for row in c['mean'][1:]:
        m += sin_term(row, t)
    e1, e2, e3, e4 = c['e']
    v = m + e1 * sin_deg(m) + e2 * sin_deg(2 * m) + e3 * sin_deg(3 * m) + e4 * sin_deg(4 * m)
    lon = v + c['g'] * sin_deg(2 * v + c['h']) + c['l0'] + 0.01396 * t
    q = cos_term(c['distance'][0], t)
    if c['distance_constant'] is not None:
        q += c['distance_constant']
    for row in c['distance'][1:]:
        q += cos_term(row, t)
    r = 10.0 ** q * c['a'] / (1.0 + c['ecc'] * cos_deg(v))
    lat = safe_asin(c['i'] * sin_deg(v + c['n'])) * 180.0 / PI
    lat += (c['s0'] + c['s1'] * t) * sin_deg(v + c['w'])
    for row in c['extra_latitude']:
        lat += sin_term(row, t)
    return r, _reduce_360(lon), lat


def jupiter_series(t):
    return giant_planet_series(JUPITER, t)


def saturn_series(t):
    return giant_planet_series(SATURN, t)


# ---- Uranus and Neptune (T in Julian centuries from J2000.0) ---------------
# An amplitude ('T', k) means k*T.

URANUS_DISTANCE = ((19.203034, 0.042617), [
    (0.90579, 320.313, 408.729),
    ((0.0, 0.361949), 19.879, 440.702),
    ((0.0, 0.166685), 307.419, 702.024),
    (0.06271, 67.99, 799.95),
])
URANUS_LONGITUDE = ((313.33676, 428.7288), [
    (5.35857, 48.85031, 460.61987),
    ((0.0, 3.20671), 114.0274, 705.15539),
    ((0.0, 2.69325), 317.7651, 597.77389),
    (0.58964, 188.3245, 919.0429),
    (0.12397, 354.5935, 1065.1192),
    (0.01475, 351.028, 2608.702),
    (0.0009, 247.7, 1968.3),
    (0.00036, 10.4, 5647.4),
    (0.00017, 183.6, 2356.6),
    (0.00017, 321.9, 2873.2),
    ((0.0, 0.00015), 313.4, 3798.6),
    (0.00014, 308.1, 3157.9),
])
URANUS_LATITUDE = ((-0.02997, 0.0), [
    ((0.0, 1.78488), 188.32394, 507.52281),
    (1.15483, 128.15303, 419.91739),
    (0.67756, 273.6644, 652.9504),
    ((0.0, 0.56518), 354.9571, 892.2869),
    (0.1349, 83.3517, 998.0302),
    ((0.0, 0.00036), 263, 1526.5),
    (0.00025, 194.2, 3030.9),
])
NEPTUNE_DISTANCE = ((30.073033, 0.0), [
    ((0.0, 0.009784), 195.7, 515.2),
    (0.260457, 79.994, 222.371),
    (0.004944, 90.1, 2815.4),
    (0.003364, 308.1, 524),
])
NEPTUNE_LONGITUDE = ((-55.13323, 219.93503), [
    (0.9745, 167.7269, 221.3904),
    ((0.0, 0.04403), 332.797, 684.128),
    ((0.0, 0.02928), 342.114, 904.371),
    (0.01344, 50.826, 986.281),
    (0.00945, 0.09, 2815.89),
    (0.00235, 309.35, 2266.5),
    (0.00225, 127.61, 2279.43),
    (0.00023, 19.2, 5851.6),
])
NEPTUNE_LATITUDE = ((0.01725, 0.0), [
    (1.76958, 83.11018, 218.87906),
    (0.01366, 338.864, 447.128),
    (0.00015, 224.7, 1107.1),
    (0.00015, 187.5, 2596.7),
    (0.00012, 243.9, 3035),
])


def _cos_sum_with_polynomial(series, t, polynomial_after_row=1):
    (p0, p1), rows = series
    total = 0.0
    for i, row in enumerate(rows):
        total = cos_term(row, t) if i == 0 else total + cos_term(row, t)
        if i + 1 == polynomial_after_row:
            total += p0 + p1 * t
    return total


def uranus_series(t):
    """Heliocentric distance r (AU), longitude l (degrees, unreduced) and latitude b (degrees)."""
    r = _cos_sum_with_polynomial(URANUS_DISTANCE, t)
    lon = _cos_sum_with_polynomial(URANUS_LONGITUDE, t)
    lat = _cos_sum_with_polynomial(URANUS_LATITUDE, t)
    return r, lon, lat


def neptune_series(t):
    r = _cos_sum_with_polynomial(NEPTUNE_DISTANCE, t, polynomial_after_row=2)
    lon = _cos_sum_with_polynomial(NEPTUNE_LONGITUDE, t)
    lat = _cos_sum_with_polynomial(NEPTUNE_LATITUDE, t)
    return r, lon, lat


# ---------------------------------------------------------------------------
# Apparent places of the bodies

class Place:
    """Apparent place: right ascension and declination (radians, geocentric,
    of date), azimuth and altitude (degrees), plus working values."""

    def __init__(self, name):
        self.name = name
        self.ra_rad = self.dec_rad = 0.0
        self.azimuth_deg = self.altitude_deg = 0.0
        self.ecl_lon_deg = self.ecl_lat_deg = 0.0
        self.radius = 0.0

    @property
    def ra_deg(self):
        return self.ra_rad * 180.0 / PI

    @property
    def dec_deg(self):
        return self.dec_rad * 180.0 / PI


def _finish(place, clock):
    place.ra_rad, place.dec_rad = ecliptic_to_equatorial(
        place.ecl_lon_deg * DEG, place.ecl_lat_deg * DEG, clock.obliquity_rad)
    place.azimuth_deg, place.altitude_deg = ra_dec_to_horizontal(
        clock.latitude_rad, place.ra_rad, place.dec_rad, clock.sidereal_rad)
    return place


def compute_sun(clock):
    sun = Place('sun')
    sun.t = years_from_1975(clock)
    s, r = sun_series(sun.t)
    sun.ecl_lon_deg = s
    sun.ecl_lat_deg = 0.0
    sun.geometric_lon_deg = s + SUN_ABERRATION
    sun.radius = r
    return _finish(sun, clock)


def earth_position(sun):
    """Heliocentric ecliptic position of the Earth (AU), opposite the Sun's
    geometric direction."""
    lon = sun.geometric_lon_deg * DEG
    return (-sun.radius * math.cos(lon), -sun.radius * math.sin(lon), 0.0)


def compute_moon(clock):
    moon = Place('moon')
    moon.t = years_from_1975(clock)
    moon.parallax_deg, moon.radius, moon.ecl_lon_deg, moon.ecl_lat_deg = moon_series(moon.t)
    return _finish(moon, clock)


# name, series, time argument ('years' from 1975 or 'centuries' of the
# instant), aberration and light-time constant (degrees at 1 AU)
PLANETS = [
    ('mercury', mercury_series, 'centuries', 0.0035),
    ('venus', venus_series, 'years', 0.0048),
    ('mars', mars_series, 'years', 0.0071),
    ('jupiter', jupiter_series, 'years', 0.0129),
    ('saturn', saturn_series, 'years', 0.0174),
    ('uranus', uranus_series, 'centuries', 0.0249),
    ('neptune', neptune_series, 'centuries', 0.0312),
]


def compute_planet(clock, sun, earth, name, series, time_kind, light_constant):
    planet = Place(name)
    planet.t = years_from_1975(clock) if time_kind == 'years' else clock.instant_centuries()
    r, l_deg, b_deg = series(planet.t)
    # The record keeps l and b in radians; go through radians as it does.
    l_rad, b_rad = l_deg * DEG, b_deg * DEG
    planet.radius = r
    planet.helio_lon_deg = l_rad * 180.0 / PI
    planet.helio_lat_deg = b_rad * 180.0 / PI
    hx = r * math.cos(b_rad) * math.cos(l_rad)
    hy = r * math.cos(b_rad) * math.sin(l_rad)
    hz = r * math.sin(b_rad)
    gx, gy, gz = hx - earth[0], hy - earth[1], hz - earth[2]
    planet.geo_distance = math.sqrt(gx * gx + gy * gy + gz * gz)
    lam = full_circle_angle(gx, gy)
    if lam > 360.0:
        lam -= 360.0
    lam = (lam * PI / 180.0) * 180.0 / PI
    planet.geometric_ecl_lon_deg = lam
    beta_rad = safe_asin(gz / planet.geo_distance)
    # Annual aberration (the Earth's motion) and light time (the planet's).
    earth_term = (SUN_ABERRATION / sun.radius) * cos_deg(lam - sun.geometric_lon_deg)
    planet_term = (light_constant / r) * cos_deg(lam - planet.helio_lon_deg)
    planet.ecl_lon_deg = lam - earth_term - planet_term
    planet.ecl_lat_deg = beta_rad * 180.0 / PI
    planet.ra_rad, planet.dec_rad = ecliptic_to_equatorial(
        planet.ecl_lon_deg * DEG, beta_rad, clock.obliquity_rad)
    planet.azimuth_deg, planet.altitude_deg = ra_dec_to_horizontal(
        clock.latitude_rad, planet.ra_rad, planet.dec_rad, clock.sidereal_rad)
    return planet


# The Earth's equatorial radius (WGS84) and flattening; the astronomical unit, km.
EARTH_RADIUS_KM = 6378.137
EARTH_FLATTENING = 1.0 / 298.257223563
AU_KM = 149597870.7


def distance_au(body):
    if body.name == 'sun':
        return body.radius
    if body.name == 'moon':
        return body.radius / AU_KM
    return body.geo_distance


def seen_from_site(body, clock):
    """Azimuth and altitude of the body seen from the site: Meeus, Astronomical
    Algorithms, chapter 40, the rigorous formulae in right ascension and
    declination (eq. 40.2 and 40.3), with rho sin phi' and rho cos phi' of the
    ellipsoid (chapter 11)."""
    u = math.atan((1.0 - EARTH_FLATTENING) * math.tan(clock.latitude_rad))
    rho_sin = (1.0 - EARTH_FLATTENING) * math.sin(u)
    rho_cos = math.cos(u)
    sin_parallax = (EARTH_RADIUS_KM / AU_KM) / distance_au(body)
    hour_angle = clock.sidereal_rad - body.ra_rad
    den = math.cos(body.dec_rad) - rho_cos * sin_parallax * math.cos(hour_angle)
    d_ra = math.atan2(-rho_cos * sin_parallax * math.sin(hour_angle), den)
    dec = math.atan2((math.sin(body.dec_rad) - rho_sin * sin_parallax) * math.cos(d_ra), den)
    return ra_dec_to_horizontal(clock.latitude_rad, body.ra_rad + d_ra, dec, clock.sidereal_rad)


def compute_bodies(clock):
    sun = compute_sun(clock)
    earth = earth_position(sun)
    bodies = [sun, compute_moon(clock)]
    for name, series, kind, k in PLANETS:
        bodies.append(compute_planet(clock, sun, earth, name, series, kind, k))
    return bodies


# ---------------------------------------------------------------------------
# Stars

class Star:
    def __init__(self, hip, ra_catalog_deg, dec_catalog_deg, pm_ra, pm_dec):
        self.hip = hip
        self.ra_catalog_deg = ra_catalog_deg
        self.dec_catalog_deg = dec_catalog_deg
        self.pm_ra = pm_ra      # degrees per Julian century
        self.pm_dec = pm_dec


def _work_text(field, overwrite):
    """Copy a field into a 16-unit text (15 characters and terminator) and
    write marker letters over the given character positions."""
    buf = list(field[:15]) + ['\0'] * (16 - min(len(field), 15))
    for index, ch in overwrite:
        buf[index] = ch
    return ''.join(buf).split('\0')[0]


def parse_right_ascension(field):
    """'hh mm ss.ss' to degrees."""
    text = _work_text(field, [(2, 'h'), (5, 'm')])
    hours_text, _, rest = text.partition('h')
    minutes_text, _, seconds_text = rest.partition('m')
    hours = leading_integer(hours_text)
    minutes = leading_integer(minutes_text)
    seconds = leading_decimal(seconds_text)
    return seconds * 15.0 / 60.0 / 60.0 + (minutes * 0.25 + hours * 15.0)


def parse_declination(field):
    """'+dd mm ss.s' to degrees; the sign belongs to the whole value."""
    text = _work_text(field, [(3, 'o'), (6, "'")])
    degrees_text, _, rest = text.partition('o')
    minutes_text, _, seconds_text = rest.partition("'")
    degrees = abs(leading_integer(degrees_text))
    minutes = leading_integer(minutes_text)
    seconds = leading_decimal(seconds_text)
    value = degrees + minutes / 60.0 + seconds / 60.0 / 60.0
    return -value if text[:1] == '-' else value


def split_star_line(line):
    """Fields of one catalogue line and its catalogue number, or None when the
    line is skipped (fewer than seven fields, or an over-long position field).
    A run of '|' separates like one, and a leading '|' is ignored."""
    fields = [f for f in line.split('|') if f != '']
    if len(fields) < 7:
        return None
    if len(fields[1]) >= 16 or len(fields[2]) >= 16:
        return None
    parts = re.split(r'[ ]+', fields[0], maxsplit=1)
    hip = leading_integer(parts[1]) if len(parts) > 1 else 0
    return hip, fields


def star_from_fields(hip, fields):
    ra = parse_right_ascension(fields[1])
    dec = parse_declination(fields[2])
    # Proper motions in milliarcseconds per year, turned into the rate per
    # Julian century used by the star update.
    pm_ra = leading_decimal(fields[3]) * 15.0 / 60.0 / 60.0 / 1000.0
    pm_dec = leading_decimal(fields[4]) * 15.0 / 60.0 / 60.0 / 1000.0
    return Star(hip, ra, dec, pm_ra, pm_dec)


def parse_star_line(line):
    split = split_star_line(line)
    return None if split is None else star_from_fields(*split)


class CatalogueError(Exception):
    pass


def catalogue_records(path):
    """(hip, fields) of the records loaded from the catalogue, in file order:
    the header skipped, unusable lines skipped, at most 20000 records."""
    try:
        with open(path, 'rb') as f:
            data = f.read()
    except OSError as exc:
        raise CatalogueError('cannot read star catalogue %s: %s' % (path, exc.strerror))
    lines = data.decode('latin-1').split('\n')
    if data.endswith(b'\n'):
        lines.pop()
    if len(lines) < HEADER_LINES:
        raise CatalogueError('star catalogue %s is shorter than its header' % path)
    records = []
    for line in lines[HEADER_LINES:]:
        split = split_star_line(line + '\n')
        if split is None:
            continue
        records.append(split)
        if len(records) >= MAX_STARS:
            break
    return records


def load_catalogue(path, wanted=None):
    """Stars of the catalogue; with a set of catalogue numbers, only those."""
    return [star_from_fields(hip, fields) for hip, fields in catalogue_records(path)
            if wanted is None or hip in wanted]


def precession_angles_deg(t):
    """IAU 1976 precession angles zeta, z, theta (degrees) from J2000.0."""
    zeta = (2306.2181 * t + 0.30188 * t * t + 0.017998 * t * t * t) / 3600.0
    z = (2306.2181 * t + 1.09468 * t * t + 0.018203 * t * t * t) / 3600.0
    theta = (2004.3109 * t - 0.42665 * t * t - 0.041833 * t * t * t) / 3600.0
    return zeta, z, theta


def star_place(star, clock):
    """Current right ascension and declination (degrees; RA not reduced),
    azimuth and altitude (degrees) of a catalogue star."""
    t = clock.t_centuries
    dec = t * star.pm_dec + star.dec_catalog_deg
    ra = t * star.pm_ra + star.ra_catalog_deg
    a0 = star.ra_catalog_deg * PI / 180.0
    d0 = star.dec_catalog_deg * PI / 180.0
    zeta, z, theta = precession_angles_deg(t)
    # First-order precession from the catalogue place.
    ra += math.tan(d0) * math.sin(a0) * theta + (z + zeta)
    dec += math.cos(a0) * theta
    az, alt = ra_dec_to_horizontal(clock.latitude_rad, ra * PI / 180.0, dec * PI / 180.0,
                                   clock.sidereal_rad)
    return ra, dec, az, alt


# ---------------------------------------------------------------------------
# Command line

HEADER = 'object,ra_deg,dec_deg,azimuth_deg,altitude_deg'


class UsageError(Exception):
    pass


def format_value(x):
    return repr(float(x))


def sky_rows(clock, stars=(), hips=(), from_site=False):
    """Rows (name, ra_deg, dec_deg, azimuth_deg, altitude_deg) in output order."""
    rows = []
    for b in compute_bodies(clock):
        azimuth, altitude = seen_from_site(b, clock) if from_site else (b.azimuth_deg, b.altitude_deg)
        rows.append((b.name, b.ra_deg, b.dec_deg, azimuth, altitude))
    for hip in hips:
        star = next((s for s in stars if s.hip == hip), None)
        if star is None:
            raise UsageError('unknown star: hip %d is not in the catalogue' % hip)
        rows.append(('hip:%d' % hip,) + star_place(star, clock))
    return rows


def format_csv(rows):
    out = [HEADER]
    for row in rows:
        out.append(','.join([row[0]] + [format_value(v) for v in row[1:]]))
    return '\n'.join(out) + '\n'


def parse_site(text):
    parts = text.split(',')
    if len(parts) != 2:
        raise UsageError('bad --site %r: expected LAT,LON in decimal degrees' % text)
    try:
        lat, lon = float(parts[0]), float(parts[1])
    except ValueError:
        raise UsageError('bad --site %r: expected LAT,LON in decimal degrees' % text)
    if not (math.isfinite(lat) and math.isfinite(lon)) or abs(lat) > 90 or abs(lon) > 360:
        raise UsageError('bad --site %r: latitude or longitude out of range' % text)
    return lat, lon


def read_site_file(path):
    """First line of the site file: latitude, a comma, longitude."""
    try:
        with open(path, 'rb') as f:
            line = f.readline()
    except OSError as exc:
        raise UsageError('cannot read site file %s: %s' % (path, exc.strerror))
    if not line:
        raise UsageError('site file %s is empty' % path)
    line = line.decode('latin-1')[:31]
    lat_text, _, lon_text = line.partition(',')
    return leading_decimal(lat_text[:15]), leading_decimal(lon_text[:15])


_TIME_FORMAT = re.compile(r'^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})$')


def parse_time(text):
    m = _TIME_FORMAT.match(text)
    if not m:
        raise UsageError('bad --time %r: expected YYYY-MM-DDTHH:MM' % text)
    year, month, day, hour, minute = (int(g) for g in m.groups())
    if not (1 <= month <= 12) or not (1 <= day <= days_in_month(year, month)) \
            or hour > 23 or minute > 59:
        raise UsageError('bad --time %r: no such date or time' % text)
    return clamp_to_clock_range(year, month, day, hour, minute)


def parse_hips(text):
    hips = []
    for part in text.split(','):
        if not re.fullmatch(r'\d+', part):
            raise UsageError('bad --hip %r: expected catalogue numbers N,N,...' % text)
        hips.append(int(part))
    return hips


def parse_args(argv):
    options = {}
    names = ('--site', '--time', '--catalogue', '--hip')
    i = 0
    while i < len(argv):
        arg = argv[i]
        if arg == '--from-site':
            options[arg] = True
            i += 1
            continue
        key, eq, value = arg.partition('=')
        if key not in names:
            raise UsageError('unknown argument %r' % arg)
        if not eq:
            if i + 1 >= len(argv):
                raise UsageError('%s needs a value' % key)
            value = argv[i + 1]
            i += 1
        options[key] = value
        i += 1
    return options


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    try:
        options = parse_args(argv)
        if '--site' in options:
            lat, lon = parse_site(options['--site'])
        else:
            lat, lon = read_site_file('location.txt')
        if '--time' in options:
            stamp = parse_time(options['--time'])
        else:
            now = datetime.datetime.now()
            stamp = clamp_to_clock_range(now.year, now.month, now.day, now.hour, now.minute)
        hips = parse_hips(options['--hip']) if '--hip' in options else []
        stars = []
        if hips:
            stars = load_catalogue(options.get('--catalogue', 'hipparcos.txt'), set(hips))
        clock = Clock(lat, lon, *stamp)
        text = format_csv(sky_rows(clock, stars, hips, '--from-site' in options))
    except (UsageError, CatalogueError) as exc:
        sys.stderr.write('sky_reference: %s\n' % exc)
        return 2
    sys.stdout.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
