// The visitor's player in WebKitGTK, through its WebDriver under Xvfb.
import { engineSuite } from './harness/engine_suite.mjs';
import { launchWebKit } from './harness/engines.mjs';

// MiniBrowser's window keeps a minimum width of about 450 px and the private
// display is 2600 px wide, so the window takes 768 to 1280 px and the phone
// widths are checked with the demo in a frame that narrow.
engineSuite(launchWebKit, [768, 800, 1024, 1280], [320, 375]);
