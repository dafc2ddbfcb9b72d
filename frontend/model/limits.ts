// Safety limits for report containers and assets.

export const MAX_ENTRY_BYTES = 32 * 1024 * 1024;
export const MAX_CONTAINER_BYTES = 64 * 1024 * 1024;
export const MAX_ASSET_FILE_BYTES = 10 * 1024 * 1024;
