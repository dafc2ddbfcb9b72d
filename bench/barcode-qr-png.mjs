// 1,000 QR codes encoded to PNG by the engine (encode, rasterise, PNG) at the barcode element's
// defaults (module 2, quiet zone 2) and at module 4, against the qrcode package's own matrix step and
// PNG path over the same texts in the same run. Prints one JSON line. Run: node bench/barcode-qr-png.mjs

import { createRequire } from 'node:module';
import { loadBarcode } from './barcode-load.mjs';

const require = createRequire(new URL('../frontend/package.json', import.meta.url));
const QRCode = require('qrcode');
const { renderBarcodePng } = await loadBarcode();

const COUNT = 1000;
const ROUNDS = 5;
const texts = Array.from({ length: COUNT }, (_, i) =>
  i % 2 ? `badge:B-${String(i).padStart(4, '0')}` : `https://corvana.example/r/INV-2025-${String(i).padStart(4, '0')}`);

const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The machine is shared and noisy: every round runs each contender once, so they see the same load.
async function timeAll(contenders) {
  const times = Object.fromEntries(Object.keys(contenders).map((name) => [name, []]));
  for (let round = 0; round < ROUNDS; round++) {
    for (const [name, run] of Object.entries(contenders)) {
      const start = performance.now();
      await run();
      times[name].push(performance.now() - start);
    }
  }
  return Object.fromEntries(Object.entries(times).map(([name, values]) => [name, Math.round(median(values))]));
}

const engineAt = (module, quietZone) => () => {
  for (const text of texts) {
    const result = renderBarcodePng('qr', text, module, quietZone);
    if (!result.ok) throw new Error(result.error.message);
  }
};
const packagePngAt = (scale, margin) => async () => {
  for (const text of texts) await QRCode.toBuffer(text, { errorCorrectionLevel: 'M', scale, margin });
};

const ms = await timeAll({
  engine: engineAt(2, 2),
  engineModule4: engineAt(4, 4),
  packageMatrix: () => { for (const text of texts) QRCode.create(text, { errorCorrectionLevel: 'M' }); },
  packagePng: packagePngAt(2, 2),
  packagePngModule4: packagePngAt(4, 4),
});

console.log(JSON.stringify({
  bench: 'barcode-qr-png', date: new Date().toISOString().slice(0, 10), codes: COUNT, rounds: ROUNDS,
  engineMs: ms.engine, targetMs: 800, engineModule4Ms: ms.engineModule4, packageMatrixMs: ms.packageMatrix,
  packagePngMs: ms.packagePng, packagePngModule4Ms: ms.packagePngModule4,
  engineToPackageMatrix: Number((ms.engine / ms.packageMatrix).toFixed(2)),
  engineModule4ToPackagePngModule4: Number((ms.engineModule4 / ms.packagePngModule4).toFixed(2)),
}));
