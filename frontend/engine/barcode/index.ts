// Barcode symbols: encode a text in one of four symbologies, draw the symbol as a greyscale raster,
// and write that raster as PNG bytes. Everything is deterministic and nothing throws across this boundary.

export type { SymbolMatrix, EncodingResult, RasterImage } from './types';
export { encodeBarcode } from './encodeBarcode';
export { rasterizeSymbol, MAX_RASTER_SIDE, MAX_RASTER_PIXELS } from './rasterizeSymbol';
export { renderBarcodePng, type BarcodePng } from './renderBarcodePng';
