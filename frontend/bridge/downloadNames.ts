// The names the shell accepts for files it writes into its datasets folder: 1 to 104 characters without
// path or reserved characters, then one of five lower-case extensions; at most 110 characters in all.

const DOWNLOAD_NAME = /^[^/\\:*?"<>|]{1,104}\.(pdf|cvn|xlsx|csv|html)$/;
const MAX_NAME_LENGTH = 110;

export function isValidDownloadName(name: string): boolean {
  return name.length <= MAX_NAME_LENGTH && DOWNLOAD_NAME.test(name);
}

export function isValidPrintName(name: string): boolean {
  return isValidDownloadName(name) && name.endsWith('.pdf');
}
