// A PulseAudio server of the suite's own with one null sink: a browser that
// plays into it keeps real time, as with speakers, and nothing is heard.
// (Without a sound device a browser may play as fast as it can decode.)
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { once } from 'node:events';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export async function startNullSink() {
  const runtime = mkdtempSync(join(tmpdir(), 'tunedock-pulse-'));
  const socket = join(runtime, 'native');
  const server = spawn(
    'pulseaudio',
    [
      '--daemonize=no',
      '-n',
      '--exit-idle-time=-1',
      '--use-pid-file=no',
      '--disable-shm=yes',
      '--log-target=stderr',
      '--log-level=error',
      '-L',
      'module-null-sink sink_name=tunedock_null',
      '-L',
      `module-native-protocol-unix auth-anonymous=1 socket=${socket}`,
    ],
    { env: { ...process.env, HOME: runtime, XDG_RUNTIME_DIR: runtime, XDG_CONFIG_HOME: runtime }, stdio: 'ignore' },
  );
  const end = Date.now() + 15000;
  while (!existsSync(socket)) {
    if (server.exitCode !== null || Date.now() > end) throw new Error('the PulseAudio null sink did not start');
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return {
    env: { PULSE_SERVER: `unix:${socket}`, PULSE_COOKIE: join(runtime, 'cookie') },
    async stop() {
      if (server.exitCode === null && server.signalCode === null) {
        server.kill('SIGTERM');
        await once(server, 'exit');
      }
      rmSync(runtime, { recursive: true, force: true });
    },
  };
}
