// A published player page made the way a host makes it: a project from the
// tunedock host, its head text, stylesheet and markup with "$ID$" replaced,
// and the player script written by the module itself.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const HOST = process.env.TUNEDOCK_HOST || new URL('../../../build/bin/tunedock', import.meta.url).pathname;

function host(args) {
  return execFileSync(HOST, args, { encoding: 'utf8', maxBuffer: 256 * 1024 * 1024 });
}

export function temporaryFolder(prefix = 'tunedock-browser-') {
  return mkdtempSync(join(tmpdir(), prefix));
}

// tracks: [{ url, title, artist, cover, genre }] as the playlist holds them.
export function makeProject(folder, tracks, name = 'player.tunedock') {
  const project = join(folder, name);
  const lines = tracks.map((t) => [t.url, t.title, t.artist, t.cover ?? '', t.genre ?? ''].join('|'));
  const args = ['new', '--force', project];
  if (lines.length === 0) args.push('--no-tracks');
  for (const line of lines) args.push('--track', line);
  host(args);
  return project;
}

// The pieces of one player, "$ID$" replaced by elementId.
export function playerParts(project, elementId, options = []) {
  const replace = (text) => text.split('$ID$').join(elementId);
  return {
    head: replace(host(['emit', 'head', project, ...options])),
    css: replace(host(['emit', 'css', project, ...options])),
    html: replace(host(['emit', 'html', project, ...options])),
  };
}

// Writes index.html with the given players into siteDir, and the script.
export function writePage(siteDir, players, { title = 'Tunedock test', extraHead = '' } = {}) {
  mkdirSync(siteDir, { recursive: true });
  const heads = players.map((p) => p.head).join('');
  const styles = players.map((p) => p.css).join('');
  const bodies = players.map((p) => p.html).join('');
  writeFileSync(
    join(siteDir, 'index.html'),
    `<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<title>${title}</title>\n` +
      '<link rel="icon" href="data:,">\n' +
      `${heads}<style>\n${styles}</style>\n${extraHead}</head>\n<body>\n${bodies}</body>\n</html>\n`,
  );
}

// Audio under media/, covers under images/, the script under js/.
export const PUBLISH_RULES = ['--rule', 'wav|media', '--rule', 'svg|images', '--rule', 'js|js'];

// The module copies the local media and writes its own script, as it does when publishing.
export function copyFiles(project, siteDir, options = PUBLISH_RULES) {
  host(['copy-files', project, siteDir.endsWith('/') ? siteDir : `${siteDir}/`, ...options]);
}

// A square cover picture with a letter on it.
export function coverSvg(color, letter) {
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64"><rect width="64" height="64" fill="${color}"/>` +
    `<text x="32" y="42" font-size="28" text-anchor="middle" fill="#fff">${letter}</text></svg>`
  );
}

// Publishes one or more players into a fresh site folder and answers its path.
// players: [{ id, tracks }], tracks as makeProject takes them.
export function publishSite(players, { extraHead = '', title } = {}) {
  const work = temporaryFolder();
  const site = join(work, 'site');
  mkdirSync(site, { recursive: true });
  const parts = players.map((player, index) => {
    const project = makeProject(work, player.tracks, `player${index}.tunedock`);
    copyFiles(project, site);
    return playerParts(project, player.id, PUBLISH_RULES);
  });
  writePage(site, parts, { extraHead, title });
  return site;
}
