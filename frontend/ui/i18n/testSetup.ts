// Unit tests switch languages synchronously: every dictionary is loaded before any test runs.
import { loadDictionary } from './dictionaries';

await Promise.all([loadDictionary('nl'), loadDictionary('en'), loadDictionary('fr')]);
