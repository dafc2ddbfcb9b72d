// "Evenementbadge": a name badge per attendee for a two-day conference: the event's mark and name, the
// name large enough to read at a few steps, a QR code for the entrance scanners and a colour strip
// that tells speakers, press, partners and organisers apart.

import type { ReportDocument } from '../../model/types';
import { ACCENT, ACCENT_DARK, MUTED } from './company';
import { band, elementMaker, labelBands, manualDataset, page, report, symbolWidth } from './elements';
import { pngAsset, stagePicture } from './images';

const ROLE_COLOURS: [string, string][] = [['Spreker', '#c8102e'], ['Pers', '#6b3fa0'], ['Partner', '#0f766e'], ['Organisatie', '#111827']];

export function eventBadge(): ReportDocument {
  const e = elementMaker();
  const qrSide = symbolWidth('qr', 'badge:B-001', 4, 4);
  return report({
    name: 'Evenementbadge',
    description: 'Naambadges van 100 × 140 mm met QR-code voor de toegangscontrole en een kleur per rol.',
    page: page('custom', 'portrait', 5, { widthMm: 100, heightMm: 140 }),
    parameters: [
      { id: 'p-event', name: 'eventName', label: 'Evenement', type: 'string', defaultValue: 'Datadagen 2025', required: true },
      { id: 'p-where', name: 'eventWhere', label: 'Datum en plaats', type: 'string', defaultValue: '12 en 13 juni 2025 · Jaarbeurs Utrecht', required: false },
    ],
    datasets: [manualDataset('attendees', 'Deelnemers', [
      ['badgeId', 'string', 'Badge'], ['firstName', 'string', 'Voornaam'], ['lastName', 'string', 'Achternaam'],
      ['company', 'string', 'Organisatie'], ['role', 'string', 'Rol'], ['days', 'string', 'Toegang'], ['workshop', 'string', 'Workshop'],
    ], [
      ['B-001', 'Marieke', 'de Graaf', 'Rijkswaterstaat', 'Spreker', '12 en 13 juni', 'Dashboards die werken'],
      ['B-002', 'Youssef', 'Bennani', 'Gemeente Rotterdam', 'Bezoeker', '12 juni', ''],
      ['B-003', 'Anouk', 'Verhoeven', 'Noordkade Kantoorinrichting', 'Partner', '12 en 13 juni', ''],
      ['B-004', 'Pieter', 'van Dijk', 'Het Financieele Dagblad', 'Pers', '12 juni', ''],
      ['B-005', 'Sofie', 'Claes', 'KU Leuven', 'Spreker', '13 juni', 'Rapporten zonder ruis'],
      ['B-006', 'Kees', 'Hoogland', 'Datadagen', 'Organisatie', '12 en 13 juni', ''],
      ['B-007', 'Lisa', 'Meijer', 'Albert Heijn', 'Bezoeker', '12 en 13 juni', 'Dashboards die werken'],
      ['B-008', 'Daan', 'Kuiper', 'Belastingdienst', 'Bezoeker', '13 juni', ''],
      ['B-009', 'Emma', 'Schouten', 'Universiteit Utrecht', 'Bezoeker', '12 juni', 'Rapporten zonder ruis'],
      ['B-010', 'Mohamed', 'El Idrissi', 'ProRail', 'Spreker', '12 juni', 'Data op het spoor'],
      ['B-011', 'Femke', 'Brouwer', 'Datadagen', 'Organisatie', '12 en 13 juni', ''],
      ['B-012', 'Thijs', 'Vos', 'Coolblue', 'Bezoeker', '12 en 13 juni', ''],
      ['B-013', 'Ilse', 'Peeters', 'De Standaard', 'Pers', '13 juni', ''],
      ['B-014', 'Ruben', 'Dekker', 'Stedin', 'Bezoeker', '12 juni', 'Data op het spoor'],
      ['B-015', 'Naomi', 'Jacobs', 'Philips', 'Partner', '12 en 13 juni', ''],
      ['B-016', 'Jan-Willem', 'Timmermans', 'CBS', 'Spreker', '13 juni', 'Cijfers voor iedereen'],
      ['B-017', 'Sara', 'Lambrechts', 'Colruyt Group', 'Bezoeker', '12 juni', ''],
      ['B-018', 'Bas', 'Willems', 'KLM', 'Bezoeker', '12 en 13 juni', 'Cijfers voor iedereen'],
      ['B-019', 'Hanna', 'Smit', 'NOS', 'Pers', '12 juni', ''],
      ['B-020', 'Wouter', 'Maes', 'Proximus', 'Partner', '13 juni', ''],
      ['B-021', 'Lotte', 'van Leeuwen', 'Gemeente Amsterdam', 'Bezoeker', '12 juni', 'Dashboards die werken'],
      ['B-022', 'Ahmet', 'Yilmaz', 'Vattenfall', 'Bezoeker', '13 juni', ''],
      ['B-023', 'Julia', 'Bos', 'Datadagen', 'Organisatie', '12 en 13 juni', ''],
      ['B-024', 'Niels', 'Hendriks', 'ASML', 'Bezoeker', '12 en 13 juni', 'Rapporten zonder ruis'],
    ])],
    assets: [pngAsset('a-stage', 'podium.png', stagePicture())],
    bands: labelBands(
      band('band-detail', 'detail', 490, [
        e.image([0, 0, 96, 72], 'a-stage'),
        e.text([106, 8, 234, 26], '{$eventName}', { style: { fontSize: 20, bold: true, color: ACCENT_DARK } }),
        e.text([106, 36, 234, 32], '{$eventWhere}', { style: { fontSize: 10, color: MUTED, lineHeight: 1.3 } }),
        e.line([0, 84, 340, 0], 2, { style: { color: ACCENT } }),
        e.text([0, 104, 340, 52], '{firstName}', { style: { fontSize: 42, bold: true, halign: 'center' } }),
        e.text([0, 158, 340, 32], '{lastName}', { style: { fontSize: 24, halign: 'center' } }),
        e.text([0, 196, 340, 22], '{company}', { style: { fontSize: 14, color: MUTED, halign: 'center' } }),
        e.barcode([(340 - qrSide) / 2, 232, qrSide, qrSide], 'badge:{badgeId}', 'qr', { module: 4 }),
        e.text([0, 236 + qrSide, 340, 16], '{badgeId}', { style: { fontFamily: 'Courier New', fontSize: 11, halign: 'center', color: MUTED } }),
        e.text([0, 384, 340, 18], 'Toegang: {days}', { style: { fontSize: 12, bold: true, halign: 'center' } }),
        e.text([0, 404, 340, 18], "{if(workshop = '', '', 'Workshop: ' + workshop)}", { style: { fontSize: 11, italic: true, halign: 'center', color: ACCENT_DARK } }),
        e.shape([0, 432, 340, 58], {}, {
          style: { background: ACCENT, borderRadius: 6 },
          conditions: ROLE_COLOURS.map(([role, colour]) => ({ when: `role = '${role}'`, style: { background: colour } })),
        }),
        e.text([0, 432, 340, 58], '{upper(role)}', { style: { fontSize: 26, bold: true, color: '#ffffff', halign: 'center', valign: 'middle' } }),
      ], { dataset: 'attendees' }),
    ),
  });
}
