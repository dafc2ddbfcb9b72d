// "Schaplabel": a 70 × 38 mm shelf-edge label per product, in landscape: name, brand and content, the
// price large, the price per kilo or litre as the law asks, the EAN-13 of the product, and a yellow
// promotion banner with the former price when the product is on offer.

import type { ReportDocument } from '../../model/types';
import { BAD, MUTED } from './company';
import { band, elementMaker, labelBands, manualDataset, page, report, symbolWidth } from './elements';

/** A 13-digit article number in the store's own 871 range, check digit included. */
export function ean13(item: number): string {
  const digits = `8712345${String(item).padStart(5, '0')}`;
  const sum = [...digits].reduce((total, digit, i) => total + Number(digit) * (i % 2 === 0 ? 1 : 3), 0);
  return `${digits}${(10 - (sum % 10)) % 10}`;
}

const PRICE = (amount: string) => `{formatNumber(${amount}, 2, 'report')}`;

// name, brand, content, quantity in the unit below, unit, price, former price (on offer) or null, aisle
const PRODUCTS: [string, string, string, number, string, number, number | null, string][] = [
  ['Volle melk', 'Zuivelhoeve', '1 liter', 1, 'liter', 1.29, null, 'Gang 2 · vak 04'],
  ['Halfvolle yoghurt', 'Zuivelhoeve', '1 liter', 1, 'liter', 1.49, 1.89, 'Gang 2 · vak 05'],
  ['Jonge kaas plakken', 'Old Amsterdam', '150 gram', 0.15, 'kg', 2.99, null, 'Gang 2 · vak 09'],
  ['Roomboter ongezouten', 'Campina', '250 gram', 0.25, 'kg', 2.79, 3.29, 'Gang 2 · vak 11'],
  ['Scharreleieren', 'Kipster', '10 stuks', 10, 'stuk', 3.49, null, 'Gang 2 · vak 14'],
  ['Volkoren brood', 'Bakker Bart', '800 gram', 0.8, 'kg', 2.69, null, 'Gang 1 · vak 02'],
  ['Croissants', 'Bakker Bart', '4 stuks', 4, 'stuk', 2.19, 2.79, 'Gang 1 · vak 03'],
  ['Pindakaas naturel', 'Calvé', '350 gram', 0.35, 'kg', 3.19, null, 'Gang 3 · vak 06'],
  ['Hagelslag puur', 'De Ruijter', '390 gram', 0.39, 'kg', 3.29, null, 'Gang 3 · vak 07'],
  ['Aardbeienjam', 'Hero', '340 gram', 0.34, 'kg', 2.49, 2.99, 'Gang 3 · vak 08'],
  ['Spaghetti', 'De Cecco', '500 gram', 0.5, 'kg', 1.89, null, 'Gang 4 · vak 01'],
  ['Basmatirijst', 'Lassie', '1 kilo', 1, 'kg', 3.59, null, 'Gang 4 · vak 03'],
  ['Tomatenblokjes', 'Mutti', '400 gram', 0.4, 'kg', 1.39, null, 'Gang 4 · vak 05'],
  ['Olijfolie extra vergine', 'Bertolli', '750 ml', 0.75, 'liter', 8.99, 10.49, 'Gang 4 · vak 08'],
  ['Pesto genovese', 'Barilla', '190 gram', 0.19, 'kg', 2.79, null, 'Gang 4 · vak 10'],
  ['Koffiebonen espresso', 'Koffiebranderij Bonen', '1 kilo', 1, 'kg', 14.95, 17.95, 'Gang 5 · vak 02'],
  ['Filterkoffie', 'Douwe Egberts', '500 gram', 0.5, 'kg', 6.49, null, 'Gang 5 · vak 03'],
  ['Groene thee', 'Pickwick', '20 zakjes', 20, 'stuk', 2.29, null, 'Gang 5 · vak 06'],
  ['Stroopwafels', 'Daelmans', '8 stuks', 8, 'stuk', 2.59, 3.19, 'Gang 5 · vak 09'],
  ['Chocoladereep melk', "Tony's Chocolonely", '180 gram', 0.18, 'kg', 3.49, null, 'Gang 5 · vak 11'],
  ['Appelsap troebel', 'Schulp', '1 liter', 1, 'liter', 2.39, null, 'Gang 6 · vak 01'],
  ['Mineraalwater bruisend', 'Spa', '1,5 liter', 1.5, 'liter', 0.99, 1.25, 'Gang 6 · vak 03'],
  ['Pils 6-pack', 'Hertog Jan', '6 × 300 ml', 1.8, 'liter', 6.79, null, 'Gang 6 · vak 07'],
  ['Rode wijn Tempranillo', 'Bodegas Palacio', '750 ml', 0.75, 'liter', 7.49, 8.99, 'Gang 6 · vak 10'],
  ['Afwasmiddel citroen', 'Dreft', '500 ml', 0.5, 'liter', 2.49, null, 'Gang 7 · vak 02'],
  ['Wasmiddel kleur', 'Robijn', '1,5 liter', 1.5, 'liter', 9.99, 12.49, 'Gang 7 · vak 04'],
  ['Toiletpapier 3-laags', 'Page', '12 rollen', 12, 'stuk', 6.99, null, 'Gang 7 · vak 08'],
  ['Tandpasta fresh', 'Zendium', '75 ml', 0.075, 'liter', 2.19, null, 'Gang 8 · vak 03'],
  ['Shampoo mild', 'Andrélon', '300 ml', 0.3, 'liter', 3.29, 3.99, 'Gang 8 · vak 05'],
  ['Handzeep navulling', 'Dove', '500 ml', 0.5, 'liter', 3.99, null, 'Gang 8 · vak 07'],
];

export function shelfTag(): ReportDocument {
  const e = elementMaker();
  const eanWidth = symbolWidth('ean13', ean13(1), 2, 0);
  return report({
    name: 'Schaplabel',
    description: 'Schaplabels van 70 × 38 mm met prijs, prijs per eenheid, EAN-13 en actiemarkering.',
    page: page('custom', 'landscape', 2, { widthMm: 38, heightMm: 70 }),
    parameters: [
      { id: 'p-from', name: 'validFrom', label: 'Geldig vanaf', type: 'date', defaultValue: '2025-03-17', required: false },
    ],
    datasets: [manualDataset('products', 'Artikelen', [
      ['ean', 'string', 'EAN'], ['name', 'string', 'Artikel'], ['brand', 'string', 'Merk'], ['content', 'string', 'Inhoud'],
      ['contentQty', 'number', 'Hoeveelheid'], ['contentUnit', 'string', 'Eenheid'], ['price', 'number', 'Prijs'],
      ['oldPrice', 'number', 'Van-prijs'], ['promo', 'boolean', 'Actie'], ['aisle', 'string', 'Locatie'],
    ], PRODUCTS.map(([name, brand, content, qty, unit, price, oldPrice, aisle], i) =>
      [ean13(1021 + i * 37), name, brand, content, qty, unit, price, oldPrice, oldPrice !== null, aisle]))],
    bands: labelBands(
      band('band-detail', 'detail', 128, [
        e.shape([0, 0, 248, 18], {}, { conditions: [{ when: 'promo', style: { background: '#ffd200' } }] }),
        e.text([0, 0, 248, 18], "{if(promo, 'ACTIE', '')}", { style: { fontSize: 11, bold: true, color: BAD, halign: 'center', valign: 'middle' } }),
        e.text([0, 20, 248, 18], '{name}', { style: { fontSize: 13, bold: true } }),
        e.text([0, 38, 248, 14], '{brand} · {content}', { style: { fontSize: 9, color: MUTED } }),
        e.text([0, 58, 112, 14], `€ ${PRICE('price / contentQty')} per {contentUnit}`, { style: { fontSize: 9 } }),
        e.text([0, 72, 112, 14], `{if(promo, 'van ' + formatNumber(oldPrice, 2, 'report'), '')}`, { style: { fontSize: 10, color: MUTED } }),
        e.text([0, 86, 112, 12], "{aisle} · vanaf {formatDate($validFrom, 'dd-MM')}", { style: { fontSize: 8, color: MUTED } }),
        e.text([114, 52, 134, 44], PRICE('price'), {
          style: { fontSize: 34, bold: true, halign: 'right' },
          conditions: [{ when: 'promo', style: { color: BAD } }],
        }),
        // Eleven modules of free space to the left of the symbol, page margin included.
        e.barcode([15, 102, eanWidth, 24], '{ean}', 'ean13'),
      ], { dataset: 'products' }),
    ),
  });
}
