#!/usr/bin/env python3
"""Checks of the Python sky reference (tools/reference/sky_reference.py)
against hand-worked values and astronomical facts, and of the comparison
harness (tests/tools/reference_check.py).

    python3 tests/tools/reference_selftest.py
"""

import contextlib
import io
import math
import os
import shutil
import stat
import sys
import tempfile
import types
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO_ROOT = os.path.dirname(os.path.dirname(HERE))


def _load(name, path):
    module = types.ModuleType(name)
    module.__file__ = path
    with open(path) as f:
        exec(compile(f.read(), path, 'exec'), module.__dict__)
    return module


sky = _load('sky_reference', os.path.join(REPO_ROOT, 'tools', 'reference', 'sky_reference.py'))
harness = _load('reference_check', os.path.join(HERE, 'reference_check.py'))

TOKYO_LAT, TOKYO_LON = 35.681, 139.767


def clock_at(stamp, lat=35.0, lon=135.0):
    return sky.Clock(lat, lon, *stamp)


def bodies_by_name(clock):
    return {b.name: b for b in sky.compute_bodies(clock)}


def angle_between(a, b):
    d = math.fmod(abs(a - b), 360.0)
    return min(d, 360.0 - d)


class ClockTest(unittest.TestCase):

    def test_day_count_and_centuries_for_0h_of_the_date(self):
        for date, days in [((2015, 1, 1), 5478.5), ((2020, 1, 1), 7304.5),
                           ((2016, 2, 29), 5902.5), ((2016, 3, 1), 5903.5),
                           ((2034, 12, 31), 12782.5)]:
            with self.subTest(date=date):
                self.assertEqual(sky.days_from_j2000(*date), days)
        clock = clock_at((2015, 1, 1, 17, 45))
        self.assertAlmostEqual(clock.t_centuries, 0.149993155, places=9)
        self.assertEqual(clock.days_j2000, 5478.5)

    def test_year_base_is_julian_date_of_noon_on_new_years_eve(self):
        expected = [2457023, 2457388, 2457754, 2458119, 2458484, 2458849, 2459215, 2459580,
                    2459945, 2460310, 2460676, 2461041, 2461406, 2461771, 2462137, 2462502,
                    2462867, 2463232, 2463598, 2463963]
        self.assertEqual([sky.year_base(y) for y in range(2015, 2035)], expected)

    def test_gregorian_leap_years(self):
        for year, leap in [(2015, False), (2016, True), (2100, False), (2000, True)]:
            with self.subTest(year=year):
                self.assertEqual(sky.is_leap_year(year), leap)

    def test_sidereal_time_at_0h_ut(self):
        clock = clock_at((2020, 1, 1, 9, 0), lon=135.0)
        self.assertAlmostEqual(clock.sidereal_deg, 235.12182, places=5)

    def test_sidereal_time_runs_on_across_the_clock_midnight(self):
        # 23:59 to 00:00 of the next date is one minute of mean solar time,
        # about 0.2507 degrees of sidereal time, even though the 0h polynomial
        # changes its date there (at 15 degrees an hour the step is 1.24 degrees).
        for lon in (135.0, -70.0):
            with self.subTest(lon=lon):
                before = clock_at((2020, 1, 1, 23, 59), lon=lon).sidereal_deg
                after = clock_at((2020, 1, 2, 0, 0), lon=lon).sidereal_deg
                step = math.fmod(after - before + 360.0, 360.0)
                self.assertAlmostEqual(step, 15.0 * 1.00273790935 / 60.0, places=6)

    def test_sidereal_time_before_9_is_behind_0h_ut(self):
        at_3 = clock_at((2020, 1, 1, 3, 0)).sidereal_deg
        at_9 = clock_at((2020, 1, 1, 9, 0)).sidereal_deg
        self.assertAlmostEqual(at_9 - at_3, 6 * 15.0 * 1.00273790935, places=9)

    def test_mean_obliquity_at_j2000(self):
        self.assertAlmostEqual(sky.mean_obliquity_deg(0.0), 23.439291, places=12)

    def test_clock_range_is_clamped(self):
        self.assertEqual(sky.clamp_to_clock_range(2014, 12, 31, 23, 59), (2015, 1, 1, 0, 0))
        self.assertEqual(sky.clamp_to_clock_range(2035, 1, 1, 0, 0), (2034, 12, 31, 23, 59))
        self.assertEqual(sky.clamp_to_clock_range(2024, 2, 29, 8, 0), (2024, 2, 29, 8, 0))


class TimeArgumentTest(unittest.TestCase):

    def test_days_from_1975(self):
        for stamp, k in [((1975, 1, 0, 0, 0), 0.0), ((2000, 1, 1, 0, 0), 9132.0),
                         ((2000, 3, 1, 0, 0), 9192.0), ((2015, 1, 1, 0, 0), 14611.0),
                         ((2016, 2, 29, 0, 0), 15035.0), ((2016, 3, 1, 0, 0), 15036.0),
                         ((2015, 1, 1, 18, 0), 14611.75)]:
            with self.subTest(stamp=stamp):
                self.assertAlmostEqual(sky.days_from_1975(*stamp), k, places=12)

    def test_series_time_is_universal_time(self):
        # The clock's 09:00 is 0h UT.
        t = sky.years_from_1975(clock_at((2015, 1, 1, 9, 0)))
        self.assertAlmostEqual(t, 14611 / 365.25 + (0.0317 * 14611 / 365.25 + 1.43) * 1e-6, places=12)
        self.assertAlmostEqual(t, 40.00274, places=5)
        # 03:30 on 1 March 2016 is 18:30 UT on 29 February.
        t = sky.years_from_1975(clock_at((2016, 3, 1, 3, 30)))
        k = 15035 + 18.5 / 24
        self.assertAlmostEqual(t, k / 365.25 + (0.0317 * k / 365.25 + 1.43) * 1e-6, places=12)

    def test_centuries_of_the_instant(self):
        clock = clock_at((2015, 1, 1, 9, 0))
        self.assertEqual(clock.instant_centuries(), clock.t_centuries)
        clock = clock_at((2015, 1, 1, 3, 30))
        self.assertAlmostEqual(clock.instant_centuries() * 36525, 5478.5 - 5.5 / 24, places=9)
        before = clock_at((2020, 1, 1, 23, 59)).instant_centuries()
        after = clock_at((2020, 1, 2, 0, 0)).instant_centuries()
        self.assertAlmostEqual((after - before) * 36525 * 1440, 1.0, places=6)


class HorizontalTest(unittest.TestCase):

    def place(self, lat, dec, hour_angle, lst=123.0):
        ra = lst - hour_angle
        return sky.ra_dec_to_horizontal(lat * sky.DEG, ra * sky.DEG, dec * sky.DEG, lst * sky.DEG)

    def test_worked_places_near_the_meridian(self):
        cases = [  # latitude, declination, hour angle, azimuth, altitude
            (35, 10, 1, 2.3293, 64.9833),
            (35, 10, -1, 357.6706, 64.9833),
            (35, 60, 1, 178.8172, 64.9915),
            (35, 60, -1, 181.1827, 64.9915),
        ]
        for lat, dec, ha, az, alt in cases:
            with self.subTest(lat=lat, dec=dec, ha=ha):
                got_az, got_alt = self.place(lat, dec, ha)
                self.assertAlmostEqual(got_az, az, delta=1e-4)
                self.assertAlmostEqual(got_alt, alt, delta=1e-4)

    def test_azimuth_from_the_south_through_the_west(self):
        # Against the spherical-triangle formula
        # tan A = sin H / (sin phi cos H - cos phi tan dec).
        for lat in (-60.0, -33.9, 0.5, 35.681, 78.2):
            for dec in (-75.0, -20.0, 0.0, 10.0, 60.0, 85.0):
                for ha in (-170.0, -95.0, -30.0, -0.5, 0.5, 45.0, 89.0, 135.0, 179.0):
                    with self.subTest(lat=lat, dec=dec, ha=ha):
                        r = sky.DEG
                        want = math.degrees(math.atan2(
                            math.sin(ha * r),
                            math.sin(lat * r) * math.cos(ha * r) - math.cos(lat * r) * math.tan(dec * r)))
                        az, alt = self.place(lat, dec, ha)
                        self.assertTrue(0.0 <= az < 360.0)
                        self.assertLess(angle_between(az, want), 1e-9)
                        want_alt = math.degrees(math.asin(
                            math.sin(lat * r) * math.sin(dec * r)
                            + math.cos(lat * r) * math.cos(dec * r) * math.cos(ha * r)))
                        self.assertAlmostEqual(alt, want_alt, places=9)

    def test_compass_points(self):
        cases = [  # latitude, declination, hour angle, azimuth
            (35, 0, 89.999, 90.0),     # near the setting point of the equator: west
            (35, 0, -89.999, 270.0),   # near the rising point: east
            (35, -20, 0, 0.0),         # on the meridian south of the zenith
            (35, 80, 180, 180.0),      # lower culmination of a circumpolar star: north
            (-33.9, 0, 89.999, 90.0),
        ]
        for lat, dec, ha, az in cases:
            with self.subTest(lat=lat, dec=dec, ha=ha):
                self.assertLess(angle_between(self.place(lat, dec, ha)[0], az), 0.01)

    def test_altitudes(self):
        self.assertAlmostEqual(self.place(35, -20, 0)[1], 90 - 35 - 20, places=9)
        self.assertAlmostEqual(self.place(90, 23.5, 47)[1], 23.5, places=9)
        self.assertAlmostEqual(self.place(-33.9, 90, 12)[1], -33.9, places=9)

    def test_zenith_has_azimuth_0(self):
        self.assertEqual(sky.vector_to_az_alt((0.0, 0.0, 1.0)), (0.0, 90.0))
        self.assertEqual(sky.vector_to_az_alt((0.0, 0.0, -1.0)), (0.0, -90.0))

    def test_full_circle_angle(self):
        for x, y, a in [(1, 0, 0), (0, 1, 90), (-1, 0, 180), (0, -1, 270),
                        (1, 1, 45), (-1, 1, 135), (-1, -1, 225), (1, -1, 315)]:
            with self.subTest(x=x, y=y):
                self.assertAlmostEqual(sky.full_circle_angle(float(x), float(y)), a, places=12)


class StarTest(unittest.TestCase):

    def test_field_parsing(self):
        self.assertAlmostEqual(sky.parse_right_ascension('06 45 08.92'), 101.28716666666, places=10)
        self.assertAlmostEqual(sky.parse_right_ascension('01 02 03.45'), 15.514375, places=12)
        for field, deg in [('-16 42 58.0', -16.716111111), ('+16 42 58.0', 16.716111111),
                           ('-00 30 00.0', -0.5), ('+00 30 00.0', 0.5),
                           ('-12 34 56.7', -12.58241666667)]:
            with self.subTest(field=field):
                self.assertAlmostEqual(sky.parse_declination(field), deg, places=9)

    def test_catalogue_line(self):
        line = 'X 123|01 02 03.45|-12 34 56.7|10.50|-20.25|G5V|7.25\n'
        for text in (line, '|' + line, '|' + line.replace('|', '||')):
            with self.subTest(text=text):
                star = sky.parse_star_line(text)
                self.assertEqual(star.hip, 123)
                self.assertAlmostEqual(star.ra_catalog_deg, 15.514375, places=12)
                self.assertAlmostEqual(star.dec_catalog_deg, -12.58241666667, places=9)
                self.assertAlmostEqual(star.pm_ra, 10.50 * 15 / 3600 / 1000, places=15)
                self.assertAlmostEqual(star.pm_dec, -20.25 * 15 / 3600 / 1000, places=15)

    def test_short_or_overlong_lines_are_skipped(self):
        self.assertIsNone(sky.parse_star_line('\n'))
        self.assertIsNone(sky.parse_star_line('|HIP 5|01 02 03.45|+01 02 03.4|1|2|G5\n'))
        self.assertIsNone(sky.parse_star_line('|HIP 5|01 02 03.4500000000|+01 02 03.4|1|2|G5|3|\n'))

    def place_with_t(self, ra, dec, t, pm_ra=0.0, pm_dec=0.0):
        clock = clock_at((2020, 1, 1, 9, 0))
        clock.t_centuries = t
        star = sky.Star(1, ra, dec, pm_ra, pm_dec)
        return sky.star_place(star, clock)

    def test_precession_from_j2000(self):
        ra, dec, _, _ = self.place_with_t(0.0, 0.0, 0.2)
        self.assertAlmostEqual(ra, 0.2562620, delta=1e-7)
        self.assertAlmostEqual(dec, 0.1113457, delta=1e-7)
        ra, dec, _, _ = self.place_with_t(90.0, 45.0, 0.2)
        self.assertAlmostEqual(ra, 90.3676078, delta=1e-7)
        self.assertAlmostEqual(dec, 45.0, places=12)
        ra, dec, _, _ = self.place_with_t(101.3, -16.7, 0.0, pm_ra=1.0, pm_dec=1.0)
        self.assertEqual((ra, dec), (101.3, -16.7))

    def test_proper_motion_per_century(self):
        ra0, dec0, _, _ = self.place_with_t(10.0, 20.0, 0.2)
        ra1, dec1, _, _ = self.place_with_t(10.0, 20.0, 0.2, pm_ra=0.5, pm_dec=-0.25)
        self.assertAlmostEqual(ra1 - ra0, 0.1, places=12)
        self.assertAlmostEqual(dec1 - dec0, -0.05, places=12)

    def test_right_ascension_is_not_reduced(self):
        ra, _, _, _ = self.place_with_t(359.9, 10.0, 0.2)
        self.assertGreater(ra, 360.0)


class SeriesTest(unittest.TestCase):
    T_YEARS = 40.00274054887392      # 2015 January 1, 0h UT
    T_CENTURIES = 5478.5 / 36525.0   # the same instant

    def test_sun(self):
        s, r = sky.sun_series(self.T_YEARS)
        self.assertAlmostEqual(s % 360, 280.231, delta=5e-4)
        self.assertAlmostEqual((s + 0.0057) % 360, 280.2366, delta=5e-5)
        self.assertAlmostEqual(r, 0.98332, delta=5e-6)

    def test_moon(self):
        p, distance, lon, lat = sky.moon_series(self.T_YEARS)
        self.assertAlmostEqual(p, 0.95289, delta=5e-6)
        self.assertAlmostEqual(distance, 383526, delta=1)
        self.assertAlmostEqual(lon % 360, 50.620, delta=5e-4)
        self.assertAlmostEqual(lat, -2.899, delta=5e-4)
        self.assertAlmostEqual(sky.moon_series(60.0)[2], 288893, delta=1)

    def test_inner_planets(self):
        cases = [  # series, T, r, l (mod 360), b
            (sky.mercury_series, self.T_CENTURIES, 0.39686, 329.094, -6.887),
            (sky.venus_series, self.T_YEARS, 0.72818, 319.316, -3.012),
            (sky.mars_series, self.T_YEARS, 1.38404, 348.751, -1.616),
        ]
        for series, t, r, l, b in cases:
            with self.subTest(series=series.__name__):
                got_r, got_l, got_b = series(t)
                self.assertAlmostEqual(got_r, r, delta=5e-6)
                self.assertAlmostEqual(got_l % 360, l, delta=5e-4)
                self.assertAlmostEqual(got_b, b, delta=5e-4)
        self.assertAlmostEqual(sky.mercury_series(self.T_CENTURIES)[1], 22649, delta=1)

    def test_giant_and_outer_planets(self):
        cases = [  # series, T, r, its tolerance, l, b (None: not checked)
            (sky.jupiter_series, 0.0, 4.967, 5e-4, 353.41, -1.250),
            (sky.saturn_series, 0.0, 9.028, 5e-4, 105.19, -0.358),
            (sky.jupiter_series, 45.0, 5.228, 5e-4, 276.00, None),
            (sky.saturn_series, 45.0, 10.034, 5e-4, 292.49, None),
            (sky.uranus_series, 0.0, 19.92, 5e-3, 316.42, -0.685),
            (sky.neptune_series, 0.0, 30.12, 5e-3, -56.07, 0.242),
            (sky.uranus_series, 0.2, 19.82, 5e-3, 395.33, None),
            (sky.neptune_series, 0.2, 29.93, 5e-3, -11.99, None),
        ]
        for series, t, r, r_delta, l, b in cases:
            with self.subTest(series=series.__name__, t=t):
                got_r, got_l, got_b = series(t)
                self.assertAlmostEqual(got_r, r, delta=r_delta)
                self.assertAlmostEqual(got_l, l, delta=5e-3)
                if b is not None:
                    self.assertAlmostEqual(got_b, b, delta=5e-4)


class ApparentPlaceTest(unittest.TestCase):

    def test_first_day_of_the_range_at_0h_ut(self):
        bodies = bodies_by_name(clock_at((2015, 1, 1, 9, 0)))
        sun, mars = bodies['sun'], bodies['mars']
        self.assertAlmostEqual(sun.ra_deg / 15, 18.7419, delta=5e-5)
        self.assertAlmostEqual(sun.dec_deg, -23.043, delta=5e-4)
        self.assertAlmostEqual(sun.radius, 0.98332, delta=5e-6)
        ex, ey, ez = sky.earth_position(sun)
        self.assertAlmostEqual(ex, -0.17475, delta=5e-6)
        self.assertAlmostEqual(ey, 0.96767, delta=5e-6)
        self.assertEqual(ez, 0.0)
        self.assertAlmostEqual(mars.geo_distance, 1.96952, delta=5e-6)
        self.assertAlmostEqual(mars.geometric_ecl_lon_deg, 321.0627, delta=5e-5)
        self.assertAlmostEqual(mars.ecl_lon_deg, 321.0537, delta=5e-5)
        self.assertAlmostEqual(mars.ecl_lat_deg, -1.1358, delta=5e-5)
        self.assertAlmostEqual(mars.ra_deg, 323.818, delta=5e-4)
        self.assertAlmostEqual(mars.ra_deg / 15, 21.5879, delta=5e-5)
        self.assertAlmostEqual(mars.dec_deg, -15.555, delta=5e-4)

    def test_sun_has_no_ecliptic_latitude(self):
        sun = bodies_by_name(clock_at((2026, 12, 13, 21, 0)))['sun']
        self.assertEqual(sun.ecl_lat_deg, 0.0)

    def test_bodies_move_smoothly_across_the_clock_midnight(self):
        # Every body, Mercury, Uranus and Neptune included, follows the instant:
        # one clock minute moves nothing by more than the Moon's 0.01 degree.
        before = bodies_by_name(clock_at((2026, 12, 13, 23, 59)))
        after = bodies_by_name(clock_at((2026, 12, 14, 0, 0)))
        for name in before:
            with self.subTest(body=name):
                self.assertLess(angle_between(before[name].ra_deg, after[name].ra_deg), 0.02)
                self.assertLess(abs(before[name].dec_deg - after[name].dec_deg), 0.01)

    def test_equinox_and_eclipses(self):
        # Instants in UT, turned into the clock's UTC+9.
        equinox = bodies_by_name(clock_at((2020, 3, 20, 12, 50)))['sun']  # 03:50 UT
        self.assertLess(angle_between(equinox.ra_deg, 0.0), 0.05)
        self.assertLess(abs(equinox.dec_deg), 0.05)
        # Total lunar eclipse 2022-11-08 10:59 UT: Moon opposite the Sun.
        lunar = bodies_by_name(clock_at((2022, 11, 8, 19, 59)))
        self.assertLess(angle_between(lunar['moon'].ecl_lon_deg, lunar['sun'].ecl_lon_deg + 180), 0.1)
        self.assertLess(abs(lunar['moon'].ecl_lat_deg), 0.5)
        # Total solar eclipse 2024-04-08 18:17 UT: Moon in front of the Sun.
        solar = bodies_by_name(clock_at((2024, 4, 9, 3, 17)))
        self.assertLess(angle_between(solar['moon'].ra_deg, solar['sun'].ra_deg), 0.2)
        self.assertLess(abs(solar['moon'].dec_deg - solar['sun'].dec_deg), 0.5)

    def test_sun_at_local_noon_is_due_south(self):
        # Tokyo, 21 June: apparent noon near 11:40 clock time; the Sun stands
        # high in the south and its azimuth passes through 0.
        before = bodies_by_name(clock_at((2026, 6, 21, 11, 30), TOKYO_LAT, TOKYO_LON))['sun']
        after = bodies_by_name(clock_at((2026, 6, 21, 11, 50), TOKYO_LAT, TOKYO_LON))['sun']
        self.assertGreater(before.azimuth_deg, 300.0)
        self.assertLess(after.azimuth_deg, 60.0)
        self.assertAlmostEqual(after.altitude_deg, 90 - TOKYO_LAT + 23.44, delta=0.5)


class CommandLineTest(unittest.TestCase):
    CATALOGUE = ('header 1\nheader 2\nheader 3\nheader 4\nheader 5\n'
                 '|HIP 123|01 02 03.45|-12 34 56.7|10.50|-20.25|G5V|7.25|\n'
                 'X 32349|06 45 08.92|-16 42 58.0|-546.01|-1223.07|A1V+DA|-1.45\n'
                 '\n')

    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.catalogue = os.path.join(self.tmp, 'hipparcos.txt')
        with open(self.catalogue, 'w') as f:
            f.write(self.CATALOGUE)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def run_main(self, args):
        out, err = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            status = sky.main(args)
        return status, out.getvalue(), err.getvalue()

    def test_rows_and_values(self):
        status, out, _ = self.run_main(['--site', '-33.9,18.4', '--time', '2024-02-29T05:15',
                                        '--catalogue', self.catalogue, '--hip', '32349,123'])
        self.assertEqual(status, 0)
        lines = out.splitlines()
        self.assertEqual(lines[0], 'object,ra_deg,dec_deg,azimuth_deg,altitude_deg')
        self.assertEqual([l.split(',')[0] for l in lines[1:]],
                         harness.BODIES + ['hip:32349', 'hip:123'])
        clock = sky.Clock(-33.9, 18.4, 2024, 2, 29, 5, 15)
        sun = sky.compute_bodies(clock)[0]
        self.assertEqual([float(v) for v in lines[1].split(',')[1:]],
                         [sun.ra_deg, sun.dec_deg, sun.azimuth_deg, sun.altitude_deg])
        star = sky.load_catalogue(self.catalogue)[0]
        self.assertEqual([float(v) for v in lines[11].split(',')[1:]],
                         list(sky.star_place(star, clock)))

    def test_bad_input_gives_status_2(self):
        cases = [
            ('unknown star', ['--hip', '7']),
            ('bad date', ['--time', '2023-02-29T10:00']),
            ('bad time', ['--time', '2026-12-13T24:00']),
            ('bad site', ['--site', '35.0']),
            ('bad catalogue number', ['--hip', '12a']),
            ('missing catalogue', ['--catalogue', self.catalogue + '.missing']),
            ('unknown option', ['--speed', '5']),
        ]
        base = {'--site': '35,135', '--time': '2026-12-13T21:00',
                '--catalogue': self.catalogue, '--hip': '123'}
        for label, override in cases:
            with self.subTest(case=label):
                options = dict(base)
                args = []
                if override[0] in options:
                    options[override[0]] = override[1]
                else:
                    args += override
                for key, value in options.items():
                    args += [key, value]
                status, out, err = self.run_main(args)
                self.assertEqual(status, 2)
                self.assertEqual(out, '')
                self.assertEqual(len(err.strip().splitlines()), 1)

    def test_time_outside_the_clock_range_is_clamped(self):
        early = self.run_main(['--site', '35,135', '--time', '2010-06-01T12:00'])
        first = self.run_main(['--site', '35,135', '--time', '2015-01-01T00:00'])
        self.assertEqual(early, first)


class HarnessTest(unittest.TestCase):
    """The comparison must pass identical outputs and name the object and
    column of any disagreement."""

    def reference_text(self):
        clock = sky.Clock(TOKYO_LAT, TOKYO_LON, 2026, 12, 13, 21, 0)
        return sky.format_csv(sky.sky_rows(clock))

    @staticmethod
    def as_sky(text):
        """The reference's rows with orbelune-sky's two further columns after them."""
        lines = text.splitlines()
        out = [lines[0] + ',' + ','.join(harness.SKY_EXTRA)]
        out += [line + ',1.5,2.5' for line in lines[1:] if line.strip()]
        return '\n'.join(out) + '\n'

    def perturbed(self, text, name, column, delta):
        lines = text.splitlines()
        index = harness.HEADER.index(column)
        for i, line in enumerate(lines):
            cells = line.split(',')
            if cells[0] == name:
                cells[index] = repr(float(cells[index]) + delta)
                lines[i] = ','.join(cells)
        return '\n'.join(lines) + '\n'

    def test_identical_outputs_agree(self):
        text = self.reference_text()
        self.assertEqual(harness.compare_outputs('case', text, self.as_sky(text)), [])
        # Without the two further columns, or with one of them not a number, the output is wrong.
        self.assertTrue(harness.compare_outputs('case', text, text))
        self.assertTrue(harness.compare_outputs('case', text, self.as_sky(text).replace(',2.5', ',x', 1)))

    def test_small_differences_pass_and_large_ones_are_named(self):
        text = self.reference_text()
        self.assertEqual(harness.compare_outputs(
            'case', text, self.as_sky(self.perturbed(text, 'moon', 'dec_deg', 5e-7))), [])
        failures = harness.compare_outputs(
            'case', text, self.as_sky(self.perturbed(text, 'mars', 'altitude_deg', 3e-6)))
        self.assertEqual(len(failures), 1)
        self.assertIn('mars', failures[0])
        self.assertIn('altitude_deg', failures[0])

    def test_azimuth_and_right_ascension_compare_as_directions(self):
        self.assertLess(harness.angular_difference(359.9999999996, 0.0000000002, True), 1e-9)
        self.assertLess(harness.angular_difference(360.2, 0.2, True), 1e-9)
        self.assertGreater(harness.angular_difference(359.9999999996, 0.0000000002, False), 359)

    def test_missing_rows_and_bad_numbers_fail(self):
        text = self.reference_text()
        without_neptune = '\n'.join(l for l in text.splitlines() if not l.startswith('neptune'))
        self.assertTrue(harness.compare_outputs('case', text, self.as_sky(without_neptune)))
        with_nan = self.as_sky(self.perturbed(text, 'sun', 'azimuth_deg', float('nan')))
        failures = harness.compare_outputs('case', text, with_nan)
        self.assertTrue(failures)
        self.assertIn('sun', failures[0])
        self.assertTrue(harness.compare_outputs('case', text, 'object,ra,dec\n'))

    def make_program(self, directory, body):
        path = os.path.join(directory, 'fake-sky')
        with open(path, 'w') as f:
            f.write('#!%s\n%s' % (sys.executable, body))
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
        return path

    def test_whole_run_against_stand_in_programs(self):
        data = os.path.join(REPO_ROOT, 'data')
        if not os.path.isfile(os.path.join(data, 'hipparcos.txt')):
            self.skipTest('no star catalogue in data/')
        tmp = tempfile.mkdtemp()
        saved = harness.CASES, harness.ERROR_CASES
        # Two cases are enough to exercise the harness itself.
        harness.CASES, harness.ERROR_CASES = harness.CASES[:2], harness.ERROR_CASES[:1]
        try:
            # The reference itself, with the two further columns orbelune-sky prints: its
            # places from the site, lifted by the harness's refraction.
            run_reference = (
                'import io, contextlib, sys\n'
                'sys.path.insert(0, %r)\n'
                'sys.path.insert(0, %r)\n'
                'import sky_reference, reference_check\n'
                'plain, seen = io.StringIO(), io.StringIO()\n'
                'with contextlib.redirect_stdout(plain):\n'
                '    status = sky_reference.main(sys.argv[1:])\n'
                'with contextlib.redirect_stdout(seen):\n'
                '    sky_reference.main(sys.argv[1:] + ["--from-site"])\n'
                'for number, (a, b) in enumerate(zip(plain.getvalue().splitlines(), seen.getvalue().splitlines())):\n'
                '    if number == 0:\n'
                '        print(a + ",apparent_azimuth_deg,apparent_altitude_deg")\n'
                '        continue\n'
                '    cells = b.split(",")\n'
                '    h = float(cells[4])\n'
                '    print(a + "," + cells[3] + "," + repr(h + reference_check.refraction_deg(h)))\n'
                'sys.exit(status)\n') % (os.path.dirname(harness.REFERENCE), os.path.dirname(os.path.abspath(harness.__file__)))
            faithful = self.make_program(tmp, run_reference)
            with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
                self.assertEqual(harness.main(['check', faithful, data]), 0)
            # A stand-in whose Moon right ascension is off by 1e-5 degrees.
            skewed = self.make_program(tmp, (
                'import io, contextlib, sys\n'
                'sys.path.insert(0, %r)\n'
                'import sky_reference\n'
                'buf = io.StringIO()\n'
                'with contextlib.redirect_stdout(buf):\n'
                '    status = sky_reference.main()\n'
                'for number, line in enumerate(buf.getvalue().splitlines()):\n'
                '    cells = line.split(",")\n'
                '    if cells[0] == "moon":\n'
                '        cells[1] = repr(float(cells[1]) + 1e-5)\n'
                '    cells += ["apparent_azimuth_deg", "apparent_altitude_deg"] if number == 0 else ["0", "0"]\n'
                '    print(",".join(cells))\n'
                'sys.exit(status)\n') % os.path.dirname(harness.REFERENCE))
            err = io.StringIO()
            with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(err):
                self.assertEqual(harness.main(['check', skewed, data]), 1)
            self.assertIn('moon ra_deg', err.getvalue())
        finally:
            harness.CASES, harness.ERROR_CASES = saved
            shutil.rmtree(tmp)


if __name__ == '__main__':
    unittest.main()
