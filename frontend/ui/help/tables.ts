// The tables Help and About show: the designer's shortcuts with the keys of their actions, the
// operators by binding, and the libraries Corvana is built on with their licences.

// keys as shown | action key
export const SHORTCUTS: readonly (readonly [string, string])[] = [
  ['Ctrl+Z', 'toolbar.undo'], ['Ctrl+Y, Ctrl+Shift+Z', 'toolbar.redo'], ['Ctrl+S', 'toolbar.save'],
  ['Ctrl+D', 'ctxmenu.element.duplicate'], ['Ctrl+A', 'help.action.selectAll'], ['Ctrl+P', 'toolbar.preview'],
  ['Ctrl+C', 'help.action.copy'], ['Ctrl+X', 'help.action.cut'], ['Ctrl+V', 'help.action.paste'],
  ['Ctrl+=', 'toolbar.zoomIn'], ['Ctrl+-', 'toolbar.zoomOut'], ['Ctrl+0', 'toolbar.zoomReset'],
  ['[', 'ctxmenu.element.backward'], [']', 'ctxmenu.element.forward'],
  ['Shift+[', 'ctxmenu.element.back'], ['Shift+]', 'ctxmenu.element.front'],
  ['← ↑ → ↓', 'help.action.nudge'], ['Delete, Backspace', 'ctxmenu.element.delete'], ['Escape', 'help.action.deselect'],
  ['Ctrl+E', 'expr.open'], ['F1', 'toolbar.help'],
];

// From loosest to tightest binding.
export const OPERATOR_ROWS: readonly string[] = [
  'or  ||', 'and  &&', '=  <>  !=  <  <=  >  >=', '+  -', '*  /  %', 'not  -x', '( )  f(a, b)',
];

// name | licence
export const LIBRARIES: readonly (readonly [string, string])[] = [
  ['Preact, @preact/signals', 'MIT'], ['fflate', 'MIT'], ['qrcode', 'MIT'], ['valibot', 'MIT'], ['immer', 'MIT'], ['idb', 'ISC'],
  ['libarchive', 'BSD-2-Clause'], ['zlib', 'Zlib'], ['libcurl', 'curl'], ['OpenSSL', 'Apache-2.0'], ['nlohmann/json', 'MIT'],
  ['GTK 3', 'LGPL-2.1-or-later'], ['WebKitGTK', 'LGPL-2.1, BSD-2-Clause'], ['cairo', 'LGPL-2.1 or MPL-1.1'],
  ['Pango', 'LGPL-2.0-or-later'], ['SQLite', 'Public domain'], ['libpq', 'PostgreSQL'],
];
