// ESLint's checks of the player's script modules and stylesheet and of the
// browser tests; `npm run lint` runs them with Prettier's, and so does the
// lint.web test.
import css from '@eslint/css';
import js from '@eslint/js';
import globals from 'globals';

// "$ID$", the placeholder of the player's element id, is not CSS: the
// stylesheet is checked with an identifier of the same length in its place,
// so every finding keeps its line and column.
const elementIdPlaceholder = {
  preprocess: (text) => [text.replaceAll('$ID$', '_ID_')],
  postprocess: (messages) => messages.flat(),
};

const scriptRules = {
  ...js.configs.recommended.rules,
  eqeqeq: 'error',
  'no-var': 'error',
  'prefer-const': 'error',
};

export default [
  { ignores: ['build*/', '**/node_modules/', 'demo/', 'tunedock-demo*/'] },
  {
    files: ['output/web/script/**/*.js'],
    languageOptions: { sourceType: 'module', globals: globals.browser },
    rules: scriptRules,
  },
  {
    // Callbacks of page.evaluate run in the page, the rest in Node.
    files: ['tests/browser/**/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
    rules: scriptRules,
  },
  { files: ['eslint.config.mjs'], languageOptions: { globals: globals.node }, rules: scriptRules },
  {
    files: ['output/web/**/*.css'],
    plugins: { css },
    language: 'css/css',
    processor: elementIdPlaceholder,
    rules: {
      ...css.configs.recommended.rules,
      // The custom properties come from the opening rule that the module writes.
      'css/no-invalid-properties': ['error', { allowUnknownVariables: true }],
      // Chromium, Firefox ESR and WebKitGTK, which the browser suites run,
      // all have these; elsewhere they are only lost polish.
      'css/use-baseline': ['error', { available: 'newly', allowProperties: ['accent-color', 'overscroll-behavior'] }],
    },
  },
];
