// What both reference generators read and compute alike: the chosen stars of the catalogue,
// their places moved by proper motion, and a fixed sequence of pseudo-random numbers.
import { readFileSync } from 'node:fs';

const kMasToRad = Math.PI / 180 / 3600 / 1000;

// |HIP 32349|06 45 08.92|-16 42 58.0|-546.01|-1223.07|A1V+DA|-1.45|
export function readCatalogue(path, wanted) {
  const stars = new Map();
  for (const line of readFileSync(path, 'ascii').split('\n')) {
    const fields = line.split('|');
    if (fields.length < 8 || !fields[1].startsWith('HIP ')) continue;
    const hip = Number(fields[1].slice(4));
    if (!wanted.includes(hip)) continue;
    const [h, m, s] = fields[2].trim().split(/\s+/).map(Number);
    const decText = fields[3].trim();
    const [d, dm, ds] = decText.replace(/^[+-]/, '').split(/\s+/).map(Number);
    const sign = decText.startsWith('-') ? -1 : 1;
    stars.set(hip, {
      raRad: ((h + m / 60 + s / 3600) * 15 * Math.PI) / 180,
      decRad: (sign * (d + dm / 60 + ds / 3600) * Math.PI) / 180,
      pmRaCosDecMasPerYear: Number(fields[4]),
      pmDecMasPerYear: Number(fields[5]),
    });
  }
  for (const hip of wanted) {
    if (!stars.has(hip)) throw new Error(`HIP ${hip} is not in ${path}`);
  }
  return stars;
}

// The J2000 place moved by the proper motion for `years`: along the great circle that
// leaves the catalogue place in the direction of the motion, by the motion's total angle.
export function movedPlace(star, years) {
  const east = star.pmRaCosDecMasPerYear * kMasToRad * years;
  const north = star.pmDecMasPerYear * kMasToRad * years;
  const angle = Math.hypot(east, north);
  const p = [Math.cos(star.decRad) * Math.cos(star.raRad), Math.cos(star.decRad) * Math.sin(star.raRad), Math.sin(star.decRad)];
  if (angle === 0) return { raHours: (star.raRad * 12) / Math.PI, decDeg: (star.decRad * 180) / Math.PI };
  const eAxis = [-Math.sin(star.raRad), Math.cos(star.raRad), 0];
  const nAxis = [-Math.sin(star.decRad) * Math.cos(star.raRad), -Math.sin(star.decRad) * Math.sin(star.raRad), Math.cos(star.decRad)];
  const v = [0, 1, 2].map((i) => p[i] * Math.cos(angle) + ((east * eAxis[i] + north * nAxis[i]) / angle) * Math.sin(angle));
  let ra = Math.atan2(v[1], v[0]);
  if (ra < 0) ra += 2 * Math.PI;
  return { raHours: (ra * 12) / Math.PI, decDeg: (Math.asin(Math.max(-1, Math.min(1, v[2]))) * 180) / Math.PI };
}

// A fixed sequence of pseudo-random numbers in [0, 1), so that the file is the same at
// every run with the same package version.
export function makeUniform(seed) {
  let state = seed >>> 0;
  return () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state / 4294967296;
  };
}
