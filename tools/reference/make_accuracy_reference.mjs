// Writes tests/data/accuracy_reference.csv: the true apparent places of the Sun, the Moon,
// the planets and twelve bright stars at a few hundred instants of the clock's range, at
// three sites, from the astronomy-engine package (pinned in package.json beside this file).
// The core test AccuracyReference measures the planetarium's places against them.
//
// Run by hand, from this folder, after `npm install`:
//   node make_accuracy_reference.mjs
//
// What the reference holds, for each body and star, as seen from the centre of the Earth:
// - bodies: the geocentric place, corrected for light time and annual aberration, turned
//   from the J2000 mean equator to the true equator and equinox of the date (precession and
//   nutation);
// - stars: the J2000 catalogue place of data/hipparcos.txt, moved by its proper motion
//   (along the great circle, at the catalogue's rate), corrected for annual aberration and
//   turned to the true equator and equinox of the date;
// - azimuth and altitude: that same geocentric place turned to the horizon of the site by
//   the apparent sidereal time, with no refraction and no parallax (the planetarium, too,
//   shows geocentric places: the Moon's parallax of up to a degree is not in either).
// Azimuth is counted from the south through the west, as the planetarium counts it.
//
// The instants are the clock's civil time, 9 hours ahead of universal time, at one-minute
// resolution: one instant in each of 360 equal slices of 2015-01-01 00:00 to 2034-12-31
// 23:59 (a fixed pseudo-random minute within the slice), plus the two ends of the range.
// The sites take the instants in turn.
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as Astronomy from 'astronomy-engine';

import { makeUniform, movedPlace, readCatalogue } from './catalogue_places.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const repoRoot = join(here, '..', '..');
const catalogPath = join(repoRoot, 'data', 'hipparcos.txt');
const outputPath = join(repoRoot, 'tests', 'data', 'accuracy_reference.csv');
const enginePackage = JSON.parse(readFileSync(join(here, 'node_modules', 'astronomy-engine', 'package.json'), 'utf8'));

const kZoneHours = 9;
const kSliceCount = 360;
// Tokyo; Cape Town (southern, far-southern stars high); Reykjavik (high northern, west).
const kSites = [
  { latitudeDeg: 35.681, longitudeDeg: 139.767 },
  { latitudeDeg: -33.925, longitudeDeg: 18.424 },
  { latitudeDeg: 64.147, longitudeDeg: -21.942 },
];
// Bright stars over the whole sky: Polaris (the pole, where first-order precession is
// worst), Aldebaran, Rigel, Capella, Betelgeuse, Canopus, Sirius, Procyon, Acrux,
// Arcturus, Vega, Altair.
const kStars = [11767, 21421, 24436, 24608, 27989, 30438, 32349, 37279, 60718, 69673, 91262, 97649];
const kBodies = [
  ['sun', Astronomy.Body.Sun],
  ['moon', Astronomy.Body.Moon],
  ['mercury', Astronomy.Body.Mercury],
  ['venus', Astronomy.Body.Venus],
  ['mars', Astronomy.Body.Mars],
  ['jupiter', Astronomy.Body.Jupiter],
  ['saturn', Astronomy.Body.Saturn],
  ['uranus', Astronomy.Body.Uranus],
  ['neptune', Astronomy.Body.Neptune],
];
// Far enough that the Earth's offset from the Sun shifts no star (the catalogue gives
// no parallax; the largest among these stars, Sirius's 0.38", is left out).
const kStarDistanceLightYears = 1e6;

function clockText(utcMs) {
  const civil = new Date(utcMs + kZoneHours * 3600 * 1000);
  return civil.toISOString().slice(0, 16);
}

function instants() {
  const firstUtcMs = Date.UTC(2015, 0, 1, 0, 0) - kZoneHours * 3600 * 1000;
  const lastUtcMs = Date.UTC(2034, 11, 31, 23, 59) - kZoneHours * 3600 * 1000;
  const minutes = (lastUtcMs - firstUtcMs) / 60000;
  const uniform = makeUniform(20151231);
  const list = [firstUtcMs];
  for (let k = 0; k < kSliceCount; ++k) {
    const minute = Math.floor(((k + uniform()) * minutes) / kSliceCount);
    list.push(firstUtcMs + minute * 60000);
  }
  list.push(lastUtcMs);
  return list;
}

// Geocentric J2000 vector to the place of date, then to the site's horizon.
function placeOfDate(vectorJ2000, time, observer) {
  const ofDate = Astronomy.RotateVector(Astronomy.Rotation_EQJ_EQD(time), vectorJ2000);
  const equatorial = Astronomy.EquatorFromVector(ofDate);
  const horizon = Astronomy.Horizon(time, observer, equatorial.ra, equatorial.dec, null);
  return {
    raDeg: equatorial.ra * 15,
    decDeg: equatorial.dec,
    // From the north through the east, turned to from the south through the west.
    azimuthDeg: (horizon.azimuth + 180) % 360,
    altitudeDeg: horizon.altitude,
  };
}

function format(value) {
  return value.toFixed(6);
}

function main() {
  const stars = readCatalogue(catalogPath, kStars);
  const today = new Date().toISOString().slice(0, 10);
  const lines = [
    `# True apparent geocentric places for measuring Orbelune's sky. Generated ${today} by`,
    `# tools/reference/make_accuracy_reference.mjs with astronomy-engine ${enginePackage.version} (npm).`,
    '# Bodies: light time, annual aberration, precession and nutation to the true equinox of date.',
    '# Stars: the J2000 place and proper motion of data/hipparcos.txt, annual aberration,',
    '# precession and nutation. Azimuth (from the south through the west) and altitude: the same',
    '# geocentric place at the site, by apparent sidereal time; no refraction, no parallax.',
    '# clock_time: the clock\'s civil time, UTC+9. Angles in degrees.',
    'clock_time,latitude_deg,longitude_deg,object,ra_deg,dec_deg,azimuth_deg,altitude_deg',
  ];
  const list = instants();
  list.forEach((utcMs, k) => {
    const site = kSites[k % kSites.length];
    const observer = new Astronomy.Observer(site.latitudeDeg, site.longitudeDeg, 0);
    const time = Astronomy.MakeTime(new Date(utcMs));
    const prefix = `${clockText(utcMs)},${site.latitudeDeg},${site.longitudeDeg}`;
    const rows = [];
    for (const [name, body] of kBodies) {
      rows.push([name, placeOfDate(Astronomy.GeoVector(body, time, true), time, observer)]);
    }
    const years = time.tt / 365.25;
    for (const hip of kStars) {
      const moved = movedPlace(stars.get(hip), years);
      Astronomy.DefineStar(Astronomy.Body.Star1, moved.raHours, moved.decDeg, kStarDistanceLightYears);
      rows.push([`hip:${hip}`, placeOfDate(Astronomy.GeoVector(Astronomy.Body.Star1, time, true), time, observer)]);
    }
    for (const [name, place] of rows) {
      lines.push(`${prefix},${name},${format(place.raDeg)},${format(place.decDeg)},${format(place.azimuthDeg)},${format(place.altitudeDeg)}`);
    }
  });
  writeFileSync(outputPath, lines.join('\n') + '\n');
  console.log(`wrote ${list.length} instants x ${kBodies.length + kStars.length} objects to ${outputPath}`);
}

main();
