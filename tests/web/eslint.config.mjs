// The lint rules of the page's, the web cases' and the web benchmark's JavaScript, which
// tools/check-format.sh runs from the project folder: ESLint's recommended rules.
import js from '@eslint/js';
import globals from 'globals';

// The Emscripten runtime's names the page hands data and sound through.
const kRuntimeOfThePage = {
  FS: 'readonly',
  AL: 'readonly',
  addRunDependency: 'readonly',
  removeRunDependency: 'readonly',
};

// What the cases' functions, evaluated in the page, read there: the game's program's
// runtime and a function of the page's own.
const kPageReadByTheCases = {
  AL: 'readonly',
  Module: 'readonly',
  wasmMemory: 'readonly',
  HEAP8: 'readonly',
  argumentsFromAddress: 'readonly',
};

export default [
  js.configs.recommended,
  { files: ['app/web/**/*.js'], languageOptions: { sourceType: 'script', globals: globals.browser } },
  // The one script of the page that names Emscripten's runtime.
  { files: ['app/web/runtime.js'], languageOptions: { globals: kRuntimeOfThePage } },
  // The image decoders' script runs in a worker, with the worker's globals instead.
  { files: ['app/web/imageWorker.js'], languageOptions: { globals: globals.worker } },
  {
    files: ['tests/web/**/*.mjs', 'bench/**/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser, ...kPageReadByTheCases } },
  },
];
