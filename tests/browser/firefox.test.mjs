// The visitor's player in Debian's Firefox ESR, through WebDriver BiDi.
import { engineSuite } from './harness/engine_suite.mjs';
import { launchFirefox } from './harness/engines.mjs';

engineSuite(launchFirefox);
