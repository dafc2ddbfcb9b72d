// The designer's line icons, drawn on a 20-unit grid with the current text colour, so they follow the
// theme and the button's state. Decorative: the button around them carries the label.

const PATHS = {
  newDoc: 'M5 2.5h6l4 4v11H5zM11 2.5v4h4M10 9.5v5M7.5 12h5',
  library: 'M3.5 4h4v12h-4zM8.5 4h4v12h-4zM13.2 4.6l3.3-.9 2 11.6-3.3.9z',
  save: 'M4 3h10l3 3v11H4zM7 3v4h6V3M7 17v-5h7v5',
  export: 'M10 3v9M6.5 8.5 10 12l3.5-3.5M4 14v3h12v-3',
  undo: 'M7 5 3.5 8.5 7 12M4 8.5h8a4 4 0 0 1 0 8H9',
  redo: 'M13 5l3.5 3.5L13 12M16 8.5H8a4 4 0 0 0 0 8h3',
  chevron: 'M6 8l4 4 4-4',
  preview: 'M2.5 10s3-5.5 7.5-5.5S17.5 10 17.5 10 14.5 15.5 10 15.5 2.5 10 2.5 10zM10 12.3a2.3 2.3 0 1 0 0-4.6 2.3 2.3 0 0 0 0 4.6z',
  minus: 'M5 10h10',
  plus: 'M5 10h10M10 5v10',
  fitWidth: 'M3 10h14M6 7l-3 3 3 3M14 7l3 3-3 3',
  theme: 'M10 3a7 7 0 1 0 0 14zM10 3a7 7 0 0 1 0 14',
  language: 'M10 17a7 7 0 1 0 0-14 7 7 0 0 0 0 14zM3 10h14M10 3c2 2 2.8 4.5 2.8 7S12 15 10 17M10 3C8 5 7.2 7.5 7.2 10S8 15 10 17',
  panelLeft: 'M3 4h14v12H3zM8 4v12',
  panelRight: 'M3 4h14v12H3zM12 4v12',
  close: 'M5.5 5.5l9 9M14.5 5.5l-9 9',
  help: 'M10 17.5a7.5 7.5 0 1 0 0-15 7.5 7.5 0 0 0 0 15zM7.7 7.8a2.4 2.4 0 1 1 3.3 2.2c-.6.3-1 .8-1 1.5v.7M10 14.3v.4',
  about: 'M10 17.5a7.5 7.5 0 1 0 0-15 7.5 7.5 0 0 0 0 15zM10 9v5.5M10 6v.4',
} as const;

export type IconName = keyof typeof PATHS;

/** One line drawing `d` on the 20-unit grid; every icon of the designer is drawn through it. */
export function LineIcon({ d, size = 18 }: { d: string; size?: number }) {
  return (
    <svg class="icon" viewBox="0 0 20 20" width={size} height={size} aria-hidden="true" focusable="false">
      <path d={d} fill="none" stroke="currentColor" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round" />
    </svg>
  );
}

export function Icon({ name }: { name: IconName }) {
  return <LineIcon d={PATHS[name]} />;
}
