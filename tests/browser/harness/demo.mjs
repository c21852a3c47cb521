// The published demo site, made by the host as a visitor would get it.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { HOST, temporaryFolder } from './site.mjs';

export function publishDemo() {
  const site = join(temporaryFolder(), 'site');
  execFileSync(HOST, ['demo', site, '--quiet']);
  return site;
}
