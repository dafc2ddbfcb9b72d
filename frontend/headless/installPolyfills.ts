// Imported first by the entry, so the missing web pieces are in place before any other module's
// top level runs (some keep a TextDecoder from the start).
import { installPolyfills } from './polyfills';

installPolyfills();
