// "Verzendlabel": a 100 × 150 mm parcel label per shipment, as carriers ask for it: sender, service
// bar, recipient, sorting code, a QR code for the depot's sorter and the shipment's SSCC as Code 128.

import type { ReportDocument } from '../../model/types';
import { BAD, COMPANY } from './company';
import { band, elementMaker, labelBands, manualDataset, page, report, symbolWidth } from './elements';
import { parcelPicture, pngAsset } from './images';

/** The GS1 serial shipping container code with its application identifier: "00" and 18 digits. */
export function sscc(serial: number): string {
  const digits = `38712345${String(serial).padStart(9, '0')}`;
  // Weights 3, 1, 3, … from the rightmost digit.
  const sum = [...digits].reverse().reduce((total, digit, i) => total + Number(digit) * (i % 2 === 0 ? 3 : 1), 0);
  return `00${digits}${(10 - (sum % 10)) % 10}`;
}

const SHIPMENTS: [string, string, string, string, string, string, string, string, string, number, number, number, string][] = [
  ['Architectenbureau Van der Meer', 'mevr. I. van der Meer', 'Oudegracht 211', '3511 NH', 'Utrecht', 'Nederland', 'NL', 'UT-35-02', 'EXPRESS', 18.4, 1, 3, 'ORD-25-1187'],
  ['Architectenbureau Van der Meer', 'mevr. I. van der Meer', 'Oudegracht 211', '3511 NH', 'Utrecht', 'Nederland', 'NL', 'UT-35-02', 'EXPRESS', 22.6, 2, 3, 'ORD-25-1187'],
  ['Architectenbureau Van der Meer', 'mevr. I. van der Meer', 'Oudegracht 211', '3511 NH', 'Utrecht', 'Nederland', 'NL', 'UT-35-02', 'EXPRESS', 9.1, 3, 3, 'ORD-25-1187'],
  ['Notariskantoor Brinkman', 'dhr. P. Brinkman', 'Lange Voorhout 9', '2514 EA', 'Den Haag', 'Nederland', 'NL', 'DH-25-11', 'AANGETEKEND', 2.3, 1, 1, 'ORD-25-1190'],
  ['Ingenieursbureau Delta', 'afd. Facilitair', 'Mijnbouwstraat 120', '2628 RX', 'Delft', 'Nederland', 'NL', 'DH-26-07', 'STANDAARD', 12.8, 1, 2, 'ORD-25-1192'],
  ['Ingenieursbureau Delta', 'afd. Facilitair', 'Mijnbouwstraat 120', '2628 RX', 'Delft', 'Nederland', 'NL', 'DH-26-07', 'STANDAARD', 14.2, 2, 2, 'ORD-25-1192'],
  ['Brasserie Het Anker', 'dhr. M. de Visser', 'Kade 25', '4381 AM', 'Vlissingen', 'Nederland', 'NL', 'ZL-43-01', 'STANDAARD', 6.5, 1, 1, 'ORD-25-1195'],
  ['Van Damme Bouwmaterialen', 'dhr. K. Van Damme', 'Kortrijksesteenweg 1020', '9051', 'Gent', 'België', 'BE', 'BE-GE-90', 'EXPRESS', 4.7, 1, 1, 'ORD-25-1198'],
  ['Atelier Lumière', 'mme C. Lefèvre', 'Rue de la Loi 155', '1040', 'Bruxelles', 'België', 'BE', 'BE-BR-10', 'STANDAARD', 3.2, 1, 1, 'ORD-25-1201'],
  ['Müller Büromöbel GmbH', 'Wareneingang', 'Schildergasse 32', '50667', 'Köln', 'Duitsland', 'DE', 'DE-KO-50', 'STANDAARD', 27.5, 1, 1, 'ORD-25-1203'],
  ['Zeilmakerij Wind & Water', 'mevr. S. Hoekstra', 'Havenkade 14', '8861 BN', 'Harlingen', 'Nederland', 'NL', 'LW-88-04', 'AANGETEKEND', 1.4, 1, 1, 'ORD-25-1206'],
  ['Koffiebranderij Bonen', 'dhr. R. Kaya', 'Lijnbaansgracht 98', '1015 GZ', 'Amsterdam', 'Nederland', 'NL', 'AM-10-15', 'EXPRESS', 8.9, 1, 1, 'ORD-25-1209'],
];

export function shippingLabel(): ReportDocument {
  const e = elementMaker();
  const ssccWidth = symbolWidth('code128', sscc(1), 2, 0);
  const routing = '{trackingNo}|{postcode}|{countryCode}';
  const qrSide = symbolWidth('qr', `${sscc(1)}|2628 RX|NL`, 3, 4);
  return report({
    name: 'Verzendlabel',
    description: 'Verzendlabel van 100 × 150 mm per pakket met dienst, sorteercode, QR-routering en SSCC-barcode.',
    page: page('custom', 'portrait', 4, { widthMm: 100, heightMm: 150 }),
    parameters: [
      { id: 'p-date', name: 'shipDate', label: 'Verzenddatum', type: 'date', defaultValue: '2025-03-24', required: true },
    ],
    datasets: [manualDataset('shipments', 'Zendingen', [
      ['trackingNo', 'string', 'SSCC'], ['company', 'string', 'Bedrijf'], ['name', 'string', 'T.a.v.'], ['street', 'string', 'Straat'],
      ['postcode', 'string', 'Postcode'], ['city', 'string', 'Plaats'], ['country', 'string', 'Land'], ['countryCode', 'string', 'Landcode'],
      ['sortCode', 'string', 'Sorteercode'], ['service', 'string', 'Dienst'], ['weightKg', 'number', 'Gewicht (kg)'],
      ['parcel', 'number', 'Pakket'], ['parcels', 'number', 'Aantal pakketten'], ['orderNo', 'string', 'Order'],
    ], SHIPMENTS.map((shipment, i) => [sscc(41250 + i * 7), ...shipment]))],
    assets: [pngAsset('a-parcel', 'pakket.png', parcelPicture())],
    bands: labelBands(
      band('band-detail', 'detail', 534, [
        e.text([0, 0, 280, 14], 'AFZENDER', { style: { fontSize: 8, bold: true, color: '#6b7280' } }),
        e.text([0, 14, 280, 34], `${COMPANY.name}\nHavenweg 8, 1013 AB Amsterdam, Nederland`, { style: { fontSize: 10, lineHeight: 1.3 } }),
        e.image([298, 0, 48, 48], 'a-parcel'),
        e.line([0, 54, 346, 0], 2, { style: { color: '#111827' } }),
        // The service bar: black for standard, red for express, purple for registered mail.
        e.shape([0, 62, 346, 40], {}, {
          style: { background: '#111827', borderRadius: 4 },
          conditions: [{ when: "service = 'EXPRESS'", style: { background: '#c8102e' } }, { when: "service = 'AANGETEKEND'", style: { background: '#6b3fa0' } }],
        }),
        e.text([0, 62, 346, 40], '{service}', { style: { fontSize: 22, bold: true, color: '#ffffff', halign: 'center', valign: 'middle' } }),
        e.text([0, 112, 346, 14], 'AAN', { style: { fontSize: 8, bold: true, color: '#6b7280' } }),
        e.text([0, 126, 346, 22], '{company}', { style: { fontSize: 17, bold: true } }),
        e.text([0, 150, 346, 18], 't.a.v. {name}', { style: { fontSize: 12 } }),
        e.text([0, 170, 346, 20], '{street}', { style: { fontSize: 15 } }),
        e.text([0, 192, 346, 26], '{postcode}  {upper(city)}', { style: { fontSize: 20, bold: true } }),
        // Only parcels abroad name their country.
        e.text([0, 220, 346, 20], "{if(countryCode = 'NL', '', upper(country))}", { style: { fontSize: 15, bold: true } }),
        e.line([0, 252, 346, 0], 1, { style: { color: '#111827' }, dash: [6, 4] }),
        e.shape([0, 262, 160, qrSide], { stroke: '#111827', strokeWidth: 2, radius: 4 }),
        e.text([0, 268, 160, 14], 'SORTEERCODE', { style: { fontSize: 8, bold: true, color: '#6b7280', halign: 'center' } }),
        e.text([0, 282, 160, qrSide - 24], '{sortCode}', { style: { fontFamily: 'Courier New', fontSize: 26, bold: true, halign: 'center', valign: 'middle' } }),
        e.text([170, 262, 346 - qrSide - 180, 34], 'Pakket\n{parcel} van {parcels}', { style: { fontSize: 11, bold: true, lineHeight: 1.3 } }),
        e.text([170, 302, 346 - qrSide - 180, 34], "Gewicht\n{formatNumber(weightKg, 1, 'report')} kg", {
          style: { fontSize: 11, bold: true, lineHeight: 1.3 },
          conditions: [{ when: 'weightKg > 20', style: { color: BAD } }],
        }),
        e.text([170, 342, 346 - qrSide - 180, 30], "{if(weightKg > 20, 'ZWAAR: til met twee personen', '')}", { style: { fontSize: 9, bold: true, color: BAD, lineHeight: 1.2 } }),
        e.barcode([346 - qrSide, 262, qrSide, qrSide], routing, 'qr', { module: 3 }),
        e.line([0, 384, 346, 0], 1, { style: { color: '#111827' }, dash: [6, 4] }),
        e.text([0, 392, 346, 16], "Order {orderNo} · verzonden {formatDate($shipDate, 'dd-MM-yyyy')}", { style: { fontSize: 10, halign: 'center' } }),
        e.barcode([(346 - ssccWidth) / 2, 416, ssccWidth, 86], '{trackingNo}', 'code128'),
        e.text([0, 506, 346, 18], '({left(trackingNo, 2)}) {right(trackingNo, 18)}', { style: { fontFamily: 'Courier New', fontSize: 13, bold: true, halign: 'center' } }),
      ], { dataset: 'shipments' }),
    ),
  });
}
