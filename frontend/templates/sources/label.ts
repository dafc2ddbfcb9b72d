// "Etiket": address labels for a roll printer, one 89 × 36 mm label per customer, with the customer
// code as a Code 39 symbol. Kept as a version-1 document, so opening it runs every migration step.

import type { ReportDocument } from '../../model/types';
import { band, elementMaker, labelBands, manualDataset, page, report, symbolWidth } from './elements';

export function label(): ReportDocument {
  const e = elementMaker();
  const codeWidth = symbolWidth('code39', 'KL-1042', 1, 0);
  return report({
    name: 'Etiket',
    description: 'Adresetiketten van 89 × 36 mm, één per klant, met klantcode als Code 39.',
    page: page('custom', 'portrait', 3, { widthMm: 89, heightMm: 36 }),
    datasets: [manualDataset('addresses', 'Adressen', [
      ['customerCode', 'string', 'Klantcode'], ['name', 'string', 'Naam'], ['street', 'string', 'Straat'],
      ['postcode', 'string', 'Postcode'], ['city', 'string', 'Plaats'], ['country', 'string', 'Land'],
    ], [
      ['KL-1001', 'Architectenbureau Van der Meer', 'Oudegracht 211', '3511 NH', 'Utrecht', 'Nederland'],
      ['KL-1004', 'Bakkerij De Gouden Korst', 'Marktstraat 12', '7411 BM', 'Deventer', 'Nederland'],
      ['KL-1009', 'Tandartspraktijk Het Lachje', 'Stationsweg 44', '2312 AV', 'Leiden', 'Nederland'],
      ['KL-1012', 'Notariskantoor Brinkman', 'Lange Voorhout 9', '2514 EA', 'Den Haag', 'Nederland'],
      ['KL-1015', 'Fietsenmakerij Snel', 'Kerkstraat 77', '5211 KE', "'s-Hertogenbosch", 'Nederland'],
      ['KL-1018', 'Stichting Boekenbus', 'Westersingel 3', '9718 CA', 'Groningen', 'Nederland'],
      ['KL-1021', 'Huisartsenpraktijk De Linde', 'Lindelaan 18', '6814 KA', 'Arnhem', 'Nederland'],
      ['KL-1023', 'Brasserie Het Anker', 'Kade 25', '4381 AM', 'Vlissingen', 'Nederland'],
      ['KL-1026', 'Ingenieursbureau Delta', 'Mijnbouwstraat 120', '2628 RX', 'Delft', 'Nederland'],
      ['KL-1030', 'Kinderopvang Zonnestraal', 'Parklaan 5', '5613 BC', 'Eindhoven', 'Nederland'],
      ['KL-1033', 'Drukkerij Vermeulen', 'Industrieweg 41', '8263 AE', 'Kampen', 'Nederland'],
      ['KL-1035', 'Galerie Noorderlicht', 'Zuiderdiep 66', '9611 HJ', 'Sappemeer', 'Nederland'],
      ['KL-1038', 'Boekhandel Paagman', 'Frederik Hendriklaan 217', '2582 CB', 'Den Haag', 'Nederland'],
      ['KL-1040', 'Van Damme Bouwmaterialen', 'Kortrijksesteenweg 1020', '9051', 'Gent', 'België'],
      ['KL-1042', 'Atelier Lumière', 'Rue de la Loi 155', '1040', 'Bruxelles', 'België'],
      ['KL-1044', 'Müller Büromöbel GmbH', 'Schildergasse 32', '50667', 'Köln', 'Duitsland'],
      ['KL-1047', 'Restaurant De Waag', 'Nieuwmarkt 4', '1012 CR', 'Amsterdam', 'Nederland'],
      ['KL-1049', 'Fysiotherapie Beweeg', 'Beukenlaan 2', '3871 KL', 'Hoevelaken', 'Nederland'],
      ['KL-1052', 'Makelaardij Hofstede', 'Breestraat 90', '2311 CV', 'Leiden', 'Nederland'],
      ['KL-1055', 'Zeilmakerij Wind & Water', 'Havenkade 14', '8861 BN', 'Harlingen', 'Nederland'],
      ['KL-1058', 'Kwekerij Groenrijk', 'Tuinbouwweg 7', '2678 LA', 'De Lier', 'Nederland'],
      ['KL-1060', 'Maison Dubois', 'Avenue Louise 230', '1050', 'Ixelles', 'België'],
      ['KL-1063', 'Dierenkliniek Poot', 'Molenweg 31', '7271 BL', 'Borculo', 'Nederland'],
      ['KL-1066', 'Koffiebranderij Bonen', 'Lijnbaansgracht 98', '1015 GZ', 'Amsterdam', 'Nederland'],
    ])],
    styles: [{ id: 'st-address', name: 'Adres', fontSize: 11, lineHeight: 1.25 }],
    bands: labelBands(
      band('band-detail', 'detail', 112, [
        e.text([0, 0, 312, 16], '{name}', { style: { fontSize: 12, bold: true } }),
        e.text([0, 18, 312, 15], '{street}', { style: 'st-address' }),
        e.text([0, 33, 312, 15], '{postcode}  {upper(city)}', { style: 'st-address' }),
        // Only foreign addresses name their country, as the post office asks.
        e.text([0, 48, 312, 15], "{if(country = 'Nederland', '', upper(country))}", { style: { fontSize: 11, bold: true } }),
        e.line([0, 70, 312, 0], 0.5, { style: { color: '#9ca3af' }, dash: [3, 2] }),
        e.barcode([0, 78, codeWidth, 30], '{customerCode}', 'code39', { module: 1 }),
        e.text([codeWidth + 8, 84, 312 - codeWidth - 8, 18], '{customerCode}', {
          style: { fontFamily: 'Courier New', fontSize: 11, halign: 'right', valign: 'middle' },
          conditions: [{ when: "country <> 'Nederland'", style: { bold: true, color: '#b91c1c' } }],
        }),
      ], { dataset: 'addresses' }),
    ),
  });
}
