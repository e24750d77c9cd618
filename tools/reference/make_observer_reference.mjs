// Writes tests/data/observer_events.csv and tests/data/observer_places.csv: what an observer
// at a site sees, from the astronomy-engine package (pinned in package.json beside this file),
// for measuring Orbelune's rising and setting, topocentric places, refraction, magnitudes and
// phases. The core test ObserverReference reads them.
//
// Run by hand, from this folder, after `npm install`:
//   node make_observer_reference.mjs
//
// Sites: Sapporo, Tokyo and Naha for every civil day (UTC+9) of 2026, and 70 degrees north
// for every day of June (the Sun never sets) and December (it never rises).
//
// Events, with the Japanese almanac's conventions, each searched from 00:00 to 24:00 of the
// civil day:
// - rise and set: the centre of the body, seen from the site (topocentric), at true altitude
//   -35' (35 arcminutes of refraction at the horizon); for the Sun the target is lowered by
//   its semi-diameter (upper limb), that of the day's noon; SearchAltitude;
// - transit: the centre at topocentric hour angle 0; SearchHourAngle;
// - twilight: the Sun's centre at true altitude -6, -12, -18 degrees; SearchAltitude.
// A row gives the seconds after 00:00 of the civil day.
//
// Places, at one pseudo-random minute of every second day at each site: each body's
// topocentric place of date (light time, aberration, precession, nutation, parallax), its
// azimuth and altitude with no air and with the package's "normal" refraction (Saemundsson's
// formula, tapered below -1 degree), and, as seen from the centre of the Earth: the
// illuminated fraction, the package's magnitude, and the magnitude of Mallama and Hilton
// (2018) computed from the package's geometry (phase angle, distances, Saturn's ring tilt,
// Uranus's sub-Earth and sub-solar latitudes): the package's own planet magnitudes use the
// earlier Astronomical Almanac curves (Hilton 2005; Neptune's V(1,0) -6.87 against -7.00),
// so the formulas, not the geometry, would differ by up to 0.13 magnitudes. For the Moon its
// age, days since the last new moon (SearchMoonPhase).
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as Astronomy from 'astronomy-engine';

import { makeUniform, movedPlace, readCatalogue } from './catalogue_places.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const repoRoot = join(here, '..', '..');
const catalogPath = join(repoRoot, 'data', 'hipparcos.txt');
const eventsPath = join(repoRoot, 'tests', 'data', 'observer_events.csv');
const placesPath = join(repoRoot, 'tests', 'data', 'observer_places.csv');
const enginePackage = JSON.parse(readFileSync(join(here, 'node_modules', 'astronomy-engine', 'package.json'), 'utf8'));

const kZoneHours = 9;
const kYear = 2026;
const kSites = [
  { name: 'sapporo', latitudeDeg: 43.0642, longitudeDeg: 141.3469, months: null },
  { name: 'tokyo', latitudeDeg: 35.6895, longitudeDeg: 139.6917, months: null },
  { name: 'naha', latitudeDeg: 26.2124, longitudeDeg: 127.6809, months: null },
  { name: 'north70', latitudeDeg: 70.0, longitudeDeg: 25.0, months: [6, 12] },
];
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
// Sirius (rises and sets everywhere here) and Vega (never sets at 70 degrees north).
const kStars = [32349, 91262];
const kStarDistanceLightYears = 1e6;
const kHorizonDeg = -35 / 60;
const kSunRadiusKm = 695700;
// Uranus's north pole (IAU 2015), J2000; its flattening.
const kUranusPole = { raDeg: 257.311, decDeg: -15.175 };
const kUranusFlattening = 1 - 24973 / 25559;

function days(site) {
  const list = [];
  for (let month = 1; month <= 12; ++month) {
    if (site.months && !site.months.includes(month)) continue;
    const count = new Date(Date.UTC(kYear, month, 0)).getUTCDate();
    for (let day = 1; day <= count; ++day) list.push({ month, day });
  }
  return list;
}

function dateText(d) {
  return `${kYear}-${String(d.month).padStart(2, '0')}-${String(d.day).padStart(2, '0')}`;
}

// 00:00 of the civil day (UTC+9), as milliseconds of UTC.
function civilMidnightMs(d) {
  return Date.UTC(kYear, d.month - 1, d.day) - kZoneHours * 3600 * 1000;
}

// Every crossing of `altitudeDeg` in `direction` within the day, as seconds after midnight.
function altitudeCrossings(body, observer, direction, startMs, altitudeDeg) {
  const found = [];
  const endUt = Astronomy.MakeTime(new Date(startMs + 86400 * 1000)).ut;
  let from = Astronomy.MakeTime(new Date(startMs));
  for (;;) {
    const limit = endUt - from.ut;
    if (limit <= 0) break;
    const t = Astronomy.SearchAltitude(body, observer, direction, from, limit, altitudeDeg);
    if (!t || t.ut >= endUt) break;
    found.push((t.date.getTime() - startMs) / 1000);
    from = t.AddDays(60 / 86400);
  }
  return found;
}

function transits(body, observer, startMs) {
  const found = [];
  const endMs = startMs + 86400 * 1000;
  let from = Astronomy.MakeTime(new Date(startMs));
  for (;;) {
    const event = Astronomy.SearchHourAngle(body, observer, 0, from);
    if (event.time.date.getTime() >= endMs) break;
    found.push((event.time.date.getTime() - startMs) / 1000);
    from = event.time.AddDays(0.5);
  }
  return found;
}

function sunSemidiameterDeg(time) {
  const distanceKm = Astronomy.GeoVector(Astronomy.Body.Sun, time, true).Length() * Astronomy.KM_PER_AU;
  return (Math.asin(kSunRadiusKm / distanceKm) * 180) / Math.PI;
}

// Mallama and Hilton (2018), from the package's geometry.
function magnitudeMh2018(name, info) {
  const a = info.phase_angle;
  const distanceTerm = 5 * Math.log10(info.helio_dist * info.geo_dist);
  switch (name) {
    case 'mercury':
      return distanceTerm - 0.613 + 6.328e-2 * a - 1.6336e-3 * a ** 2 + 3.3644e-5 * a ** 3 - 3.4265e-7 * a ** 4 +
        1.6893e-9 * a ** 5 - 3.0334e-12 * a ** 6;
    case 'venus':
      return distanceTerm + (a < 163.7
        ? -4.384 - 1.044e-3 * a + 3.687e-4 * a ** 2 - 2.814e-6 * a ** 3 + 8.938e-9 * a ** 4
        : 236.05828 - 2.81914 * a + 8.39034e-3 * a ** 2);
    case 'mars': return distanceTerm - 1.601 + 2.267e-2 * a - 1.302e-4 * a ** 2;
    case 'jupiter': return distanceTerm - 9.395 - 3.7e-4 * a + 6.16e-4 * a ** 2;
    case 'saturn': {
      const s = Math.sin((Math.abs(info.ring_tilt) * Math.PI) / 180);
      return distanceTerm - 8.914 - 1.825 * s + 0.026 * a - 0.378 * s * Math.exp(-2.25 * a);
    }
    case 'uranus': {
      const toRad = Math.PI / 180;
      const pole = [Math.cos(kUranusPole.decDeg * toRad) * Math.cos(kUranusPole.raDeg * toRad),
        Math.cos(kUranusPole.decDeg * toRad) * Math.sin(kUranusPole.raDeg * toRad), Math.sin(kUranusPole.decDeg * toRad)];
      const graphic = (v) => {
        const length = Math.hypot(v.x, v.y, v.z);
        const centric = Math.asin(-(pole[0] * v.x + pole[1] * v.y + pole[2] * v.z) / length);
        return Math.abs(Math.atan(Math.tan(centric) / (1 - kUranusFlattening) ** 2) / toRad);
      };
      const latitude = (graphic(info.gc) + graphic(info.hc)) / 2;
      return distanceTerm - 7.110 - 8.4e-4 * latitude + 6.587e-3 * a + 1.045e-4 * a ** 2;
    }
    case 'neptune': return distanceTerm - 7.0;
    default: return info.mag;  // the Sun and the Moon: the package's own
  }
}

function fixed(value, digits) {
  return Number.isFinite(value) ? value.toFixed(digits) : '';
}

function main() {
  const stars = readCatalogue(catalogPath, kStars);
  const today = new Date().toISOString().slice(0, 10);
  const head = [
    `# Generated ${today} by tools/reference/make_observer_reference.mjs with astronomy-engine ${enginePackage.version} (npm).`,
  ];
  const events = [
    "# What an observer sees: rise, transit, set and the Sun's twilights, by the Japanese almanac's",
    '# conventions (see the generator). seconds: after 00:00 of the civil day, UTC+9.',
    ...head,
    ...kSites.map((s) => `@site,${s.name},${s.latitudeDeg},${s.longitudeDeg}`),
    'site,date,object,event,seconds',
  ];
  const places = [
    '# What an observer sees: topocentric places with and without refraction, magnitudes, phases.',
    '# clock_time: UTC+9. Azimuth from the south through the west. magnitude: Mallama and Hilton',
    "# (2018) on the package's geometry for the planets, the package's own for the Sun and the Moon;",
    "# engine_magnitude: the package's own for every body. Geocentric: magnitudes, fraction, age.",
    ...head,
    ...kSites.map((s) => `@site,${s.name},${s.latitudeDeg},${s.longitudeDeg}`),
    'clock_time,site,object,azimuth_deg,altitude_deg,apparent_azimuth_deg,apparent_altitude_deg,magnitude,engine_magnitude,illuminated_fraction,moon_age_days',
  ];
  const uniform = makeUniform(20260101);
  for (const site of kSites) {
    const observer = new Astronomy.Observer(site.latitudeDeg, site.longitudeDeg, 0);
    days(site).forEach((d, index) => {
      const startMs = civilMidnightMs(d);
      const noon = Astronomy.MakeTime(new Date(startMs + 12 * 3600 * 1000));
      const rows = [];
      const push = (name, event, list) => {
        for (const s of list) rows.push([name, event, s]);
      };
      const years = noon.tt / 365.25;
      const objects = [...kBodies];
      for (const hip of kStars) objects.push([`hip:${hip}`, hip]);
      for (const [name, body] of objects) {
        let target = body;
        if (typeof body === 'number') {
          const moved = movedPlace(stars.get(body), years);
          Astronomy.DefineStar(Astronomy.Body.Star1, moved.raHours, moved.decDeg, kStarDistanceLightYears);
          target = Astronomy.Body.Star1;
        }
        const horizon = name === 'sun' ? kHorizonDeg - sunSemidiameterDeg(noon) : kHorizonDeg;
        push(name, 'rise', altitudeCrossings(target, observer, +1, startMs, horizon));
        push(name, 'transit', transits(target, observer, startMs));
        push(name, 'set', altitudeCrossings(target, observer, -1, startMs, horizon));
        if (name === 'sun') {
          for (const [depth, kind] of [[-18, 'astronomical'], [-12, 'nautical'], [-6, 'civil']]) {
            push(name, `${kind}_dawn`, altitudeCrossings(target, observer, +1, startMs, depth));
            push(name, `${kind}_dusk`, altitudeCrossings(target, observer, -1, startMs, depth));
          }
        }
      }
      for (const [name, event, s] of rows) events.push(`${site.name},${dateText(d)},${name},${event},${s.toFixed(1)}`);

      if (index % 2 !== 0) return;
      const minute = Math.floor(uniform() * 1440);
      const utcMs = startMs + minute * 60000;
      const time = Astronomy.MakeTime(new Date(utcMs));
      const clock = new Date(utcMs + kZoneHours * 3600 * 1000).toISOString().slice(0, 16);
      for (const [name, body] of kBodies) {
        const equator = Astronomy.Equator(body, time, observer, true, true);
        const bare = Astronomy.Horizon(time, observer, equator.ra, equator.dec, null);
        const seen = Astronomy.Horizon(time, observer, equator.ra, equator.dec, 'normal');
        const info = Astronomy.Illumination(body, time);
        let age = NaN;
        if (name === 'moon') age = time.ut - Astronomy.SearchMoonPhase(0, time, -35).ut;
        places.push([clock, site.name, name,
          fixed((bare.azimuth + 180) % 360, 6), fixed(bare.altitude, 6),
          fixed((seen.azimuth + 180) % 360, 6), fixed(seen.altitude, 6),
          fixed(magnitudeMh2018(name, info), 4), fixed(info.mag, 4),
          fixed(name === 'sun' ? 1 : info.phase_fraction, 6), fixed(age, 5)].join(','));
      }
    });
  }
  writeFileSync(eventsPath, events.join('\n') + '\n');
  writeFileSync(placesPath, places.join('\n') + '\n');
  console.log(`wrote ${events.length} lines to ${eventsPath} and ${places.length} to ${placesPath}`);
}

main();
