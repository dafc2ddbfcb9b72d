// The PNG writer of the engine: deterministic greyscale PNG files for generated images.

export { encodePng } from './encodePng';
export { crc32 } from './crc32';
