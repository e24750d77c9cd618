#!/usr/bin/env python3
"""Check orbelune-sky against the independent Python reference.

    python3 tests/tools/reference_check.py PATH/TO/orbelune-sky PATH/TO/data

Runs both programs on a table of sites and clock times and fails (exit
status 1) when any right ascension, declination, azimuth or altitude differs
by more than 1e-6 degrees, and likewise the two further columns of
orbelune-sky, the place seen from the site with refraction, against the
reference's --from-site places lifted by the refraction written here.  Right ascension and azimuth are compared as
directions, modulo 360.  It also checks that bad input gives exit status 2.
"""

import math
import os
import subprocess
import sys

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
REFERENCE = os.path.join(REPO_ROOT, 'tools', 'reference', 'sky_reference.py')

TOLERANCE_DEG = 1e-6
HEADER = ['object', 'ra_deg', 'dec_deg', 'azimuth_deg', 'altitude_deg']
# orbelune-sky's two further columns, the place from the site with refraction: the independent
# reference computes the first five only, which keep their meaning; these must be numbers.
SKY_EXTRA = ['apparent_azimuth_deg', 'apparent_altitude_deg']
CIRCULAR_COLUMNS = {'ra_deg', 'azimuth_deg'}
BODIES = ['sun', 'moon', 'mercury', 'venus', 'mars', 'jupiter', 'saturn', 'uranus', 'neptune']

TOKYO = '35.681,139.767'

# (what the case exercises, site LAT,LON, clock time UTC+9, catalogue numbers)
CASES = [
    ('Tokyo evening, Sirius and Vega', TOKYO, '2026-12-13T21:00', '32349,91262'),
    ('start of the clock range: UT still in 2014', TOKYO, '2015-01-01T00:00', '7588'),
    ('0h UT on the first day of the range', TOKYO, '2015-01-01T09:00', '32349'),
    ('last minute of the range, late in the day', TOKYO, '2034-12-31T23:59', '11767,97649'),
    ('southern site, far-southern stars', '-33.9,18.4', '2026-06-21T20:30', '71683,30438,104382'),
    ('clock hour before 9: UT on the previous day', TOKYO, '2020-03-15T03:30', '24436,113368'),
    ('leap day', TOKYO, '2024-02-29T12:00', '91262,21421'),
    ('leap day before 9: UT on 28 February; west longitude', '37.77,-122.42', '2016-02-29T05:15',
     '32349,65474'),
    ('first of March after a leap day, UT still on 29 February', '51.48,-0.0015', '2028-03-01T08:59',
     '27989,80763'),
    ('star near 24h right ascension (not reduced after precession)', '-45.0,-70.0',
     '2019-12-31T23:59', '118243,118256'),
    ('high northern latitude, the pole star', '78.22,15.65', '2030-01-15T12:00', '11767,102098'),
    ('on the equator at longitude 0', '0.0,0.0', '2025-09-23T09:00', '24608,49669'),
]

# Bad input: (what is wrong, argument list with {catalogue} standing for the catalogue path)
ERROR_CASES = [
    ('unknown star', ['--site', TOKYO, '--time', '2026-12-13T21:00',
                      '--catalogue', '{catalogue}', '--hip', '999999999']),
    ('malformed time', ['--site', TOKYO, '--time', '2026-13-45T25:00',
                        '--catalogue', '{catalogue}', '--hip', '32349']),
    ('malformed site', ['--site', 'north,east', '--time', '2026-12-13T21:00',
                        '--catalogue', '{catalogue}', '--hip', '32349']),
    ('missing catalogue', ['--site', TOKYO, '--time', '2026-12-13T21:00',
                           '--catalogue', '{catalogue}.missing', '--hip', '32349']),
]


class OutputError(Exception):
    pass


def parse_csv(text, who, extra=()):
    """CSV text to a list of (object, {column: float}); raises OutputError."""
    expected_header = HEADER + list(extra)
    lines = [line for line in text.splitlines() if line.strip() != '']
    if not lines:
        raise OutputError('%s printed nothing' % who)
    header = [h.strip() for h in lines[0].split(',')]
    if header != expected_header:
        raise OutputError('%s: header is %r, expected %r' % (who, lines[0], ','.join(expected_header)))
    rows = []
    for number, line in enumerate(lines[1:], start=2):
        cells = [c.strip() for c in line.split(',')]
        if len(cells) != len(expected_header):
            raise OutputError('%s: line %d has %d fields: %r' % (who, number, len(cells), line))
        values = {}
        for column, cell in zip(expected_header[1:], cells[1:]):
            try:
                values[column] = float(cell)
            except ValueError:
                raise OutputError('%s: line %d (%s), column %s is not a number: %r'
                                  % (who, number, cells[0], column, cell))
        rows.append((cells[0], values))
    return rows


def angular_difference(a, b, circular):
    d = abs(a - b)
    if circular:
        d = math.fmod(d, 360.0)
        d = min(d, 360.0 - d)
    return d


def compare_outputs(label, expected_text, actual_text, tolerance=TOLERANCE_DEG):
    """Failure messages (empty when the two outputs agree)."""
    try:
        expected = parse_csv(expected_text, 'reference')
        actual = parse_csv(actual_text, 'orbelune-sky', SKY_EXTRA)
    except OutputError as exc:
        return ['%s: %s' % (label, exc)]
    expected_names = [name for name, _ in expected]
    actual_names = [name for name, _ in actual]
    if expected_names != actual_names:
        return ['%s: rows are %s, expected %s' % (label, actual_names, expected_names)]
    failures = []
    for (name, want), (_, got) in zip(expected, actual):
        for column in HEADER[1:]:
            w, g = want[column], got[column]
            if math.isnan(g) or math.isinf(g):
                failures.append('%s: %s %s is %r, reference %r' % (label, name, column, g, w))
                continue
            d = angular_difference(w, g, column in CIRCULAR_COLUMNS)
            if not d <= tolerance:
                failures.append('%s: %s %s differs by %.3g degrees (orbelune-sky %r, reference %r)'
                                % (label, name, column, d, g, w))
    return failures


def refraction_deg(true_altitude_deg):
    """Saemundsson's refraction (Meeus, eq. 16.4, with his zenith constant), degrees, held at
    its value of -1 degree below that and tapered to 0 at the nadir, as the planetarium has it."""
    def formula(h):
        return (1.02 / math.tan(math.radians(h + 10.3 / (h + 5.11))) + 0.0019279) / 60.0
    h = true_altitude_deg
    if not h > -90.0:
        return 0.0
    if h >= -1.0:
        return formula(min(h, 90.0))
    return formula(-1.0) * (h + 90.0) / 89.0


def compare_apparent(label, from_site_text, actual_text, tolerance=TOLERANCE_DEG):
    """orbelune-sky's two further columns against the reference's places seen from the site,
    lifted by the refraction above (the stars: their geocentric places, lifted)."""
    try:
        expected = parse_csv(from_site_text, 'reference --from-site')
        actual = parse_csv(actual_text, 'orbelune-sky', SKY_EXTRA)
    except OutputError as exc:
        return ['%s: %s' % (label, exc)]
    failures = []
    for (name, want), (_, got) in zip(expected, actual):
        altitude = want['altitude_deg'] + refraction_deg(want['altitude_deg'])
        for column, w in (('apparent_azimuth_deg', want['azimuth_deg']), ('apparent_altitude_deg', altitude)):
            d = angular_difference(w, got[column], column == 'apparent_azimuth_deg')
            if not d <= tolerance:
                failures.append('%s: %s %s differs by %.3g degrees (orbelune-sky %r, reference %r)'
                                % (label, name, column, d, got[column], w))
    return failures


def run(command, cwd):
    return subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          universal_newlines=True, timeout=300)


def case_arguments(site, time, hips, catalogue):
    return ['--site', site, '--time', time, '--catalogue', catalogue, '--hip', hips]


def check_case(binary, data_dir, case):
    label, site, time, hips = case
    label = '%s [--site %s --time %s --hip %s]' % (label, site, time, hips)
    catalogue = os.path.join(data_dir, 'hipparcos.txt')
    args = case_arguments(site, time, hips, catalogue)
    reference = run([sys.executable, REFERENCE] + args, data_dir)
    if reference.returncode != 0:
        return ['%s: the reference failed (status %d): %s'
                % (label, reference.returncode, reference.stderr.strip())]
    actual = run([binary] + args, data_dir)
    if actual.returncode != 0:
        return ['%s: orbelune-sky ended with status %d: %s'
                % (label, actual.returncode, actual.stderr.strip())]
    from_site = run([sys.executable, REFERENCE, '--from-site'] + args, data_dir)
    if from_site.returncode != 0:
        return ['%s: the reference --from-site failed: %s' % (label, from_site.stderr.strip())]
    return (compare_outputs(label, reference.stdout, actual.stdout) +
            compare_apparent(label, from_site.stdout, actual.stdout))


def check_error_case(binary, data_dir, case):
    label, template = case
    catalogue = os.path.join(data_dir, 'hipparcos.txt')
    args = [a.replace('{catalogue}', catalogue) for a in template]
    failures = []
    for who, command in (('reference', [sys.executable, REFERENCE] + args),
                         ('orbelune-sky', [binary] + args)):
        result = run(command, data_dir)
        if result.returncode != 2:
            failures.append('%s: %s ended with status %d, expected 2 (%s)'
                            % (label, who, result.returncode, ' '.join(args)))
        elif result.stderr.strip() == '':
            failures.append('%s: %s gave no message on standard error' % (label, who))
    return failures


def main(argv):
    if len(argv) != 3:
        sys.stderr.write('usage: %s PATH/TO/orbelune-sky DATA_DIR\n' % argv[0])
        return 2
    binary = os.path.abspath(argv[1])
    data_dir = os.path.abspath(argv[2])
    if not os.access(binary, os.X_OK):
        sys.stderr.write('not an executable: %s\n' % binary)
        return 2
    if not os.path.isfile(os.path.join(data_dir, 'hipparcos.txt')):
        sys.stderr.write('no hipparcos.txt in %s\n' % data_dir)
        return 2
    failures = []
    for case in CASES:
        failures.extend(check_case(binary, data_dir, case))
    for case in ERROR_CASES:
        failures.extend(check_error_case(binary, data_dir, case))
    if failures:
        sys.stderr.write('orbelune-sky disagrees with the reference:\n')
        for message in failures:
            sys.stderr.write('  %s\n' % message)
        return 1
    sys.stdout.write('orbelune-sky agrees with the reference to %g degrees\n' % TOLERANCE_DEG)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
