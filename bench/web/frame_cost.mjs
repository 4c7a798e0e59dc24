// The browser build's frame cost against the native build's, on the same busy battle: a script
// that reaches it from --start battle (battle.script beside this file), then 1800 frames (30 s) of
// the battle, timed in the driven page (driver call, the best of 5) and natively (--headless, the
// same script with and without the 1800 frames, the medians of 5 runs each). Both sides' snapshots, before and after the timed frames, must
// show the battle running with at least 50 monsters alive, or nothing is reported. Updates only:
// drawing is not part of either. Also the live page's time to its first frame.
//
// node frame_cost.mjs NODE_MODULES PAGE_DIR NATIVE_PODSTORM SCRIPT
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

const [nodeModules, pageDir, native, scriptPath] = process.argv.slice(2);
const puppeteer = createRequire(path.join(path.resolve(nodeModules), 'x.js'))('puppeteer-core');
const kFrames = 1800;
const kRuns = 5;
const kBusy = 50;  // monsters alive, at least, for the battle to count as busy
const tour = fs.readFileSync(scriptPath, 'utf8');

// A snapshot of a busy battle: running, the pod alive, at least kBusy monsters.
function requireBusy(snapshot, where) {
  const s = snapshot.state || {};
  const alive = Object.values(s.kinds || {}).reduce((n, k) => n + k.alive, 0);
  if (snapshot.scenes.at(-1) !== 'HelloWorld' || !s.battleRunning || s.gameOver || alive < kBusy) {
    console.error(`frame_cost: ${where} is not a busy battle (${JSON.stringify(snapshot.scenes)}, ` +
                  `running ${s.battleRunning}, game over ${s.gameOver}, ${alive} monsters alive)`);
    process.exit(1);
  }
  return alive;
}

function nativeSeconds(script, check) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'podstorm-bench-'));
  fs.writeFileSync(path.join(dir, 'run.script'), script);
  const dump = path.join(dir, 'end.json');
  const t = process.hrtime.bigint();
  execFileSync(native, ['--headless', '--start', 'battle', '--script', path.join(dir, 'run.script'), '--save',
                        path.join(dir, 's.sqlite'), '--dump', dump],
               { env: { ...process.env, SDL_AUDIODRIVER: 'dummy', XDG_DATA_HOME: dir, XDG_CONFIG_HOME: dir } });
  const s = Number(process.hrtime.bigint() - t) / 1e9;
  requireBusy(JSON.parse(fs.readFileSync(dump, 'utf8')), check);
  fs.rmSync(dir, { recursive: true, force: true });
  return s;
}

// The medians of the runs with and without the timed frames: a process's start and end vary by
// tens of milliseconds on a shared machine, which the best difference would pick up.
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const withTimes = [];
const withoutTimes = [];
for (let i = 0; i < kRuns; ++i) {
  withTimes.push(nativeSeconds(`${tour}\nframes ${kFrames}\n`, 'the native battle after the timed frames'));
  withoutTimes.push(nativeSeconds(tour, 'the native battle before the timed frames'));
}
const nativeMs = ((median(withTimes) - median(withoutTimes)) * 1000) / kFrames;

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const dir = path.resolve(pageDir);
const server = http.createServer((req, res) => {
  const file = path.join(dir, path.normalize(new URL(req.url, 'http://x').pathname));
  if (!file.startsWith(dir) || !fs.existsSync(file)) return res.writeHead(404).end();
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/podstorm.html`;
const browser = await puppeteer.launch({
  executablePath: process.env.PODSTORM_CHROMIUM || '/usr/bin/chromium', headless: 'new',
  userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'podstorm-bench-profile-')),
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
         '--ignore-gpu-blocklist', ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
});
const page = await browser.newPage();
await page.setViewport({ width: 960, height: 640 });
await page.goto(base);
await page.waitForFunction(() => window.podstorm && window.podstorm.firstFrameMs !== undefined, { timeout: 120000 });
const firstFrameMs = await page.evaluate(() => window.podstorm.firstFrameMs);
await page.goto(`${base}?driven&start=battle`);
await page.waitForFunction(() => window.podstorm && window.podstorm.ready, { timeout: 120000 });
const alive = requireBusy(await page.evaluate((s) => window.podstorm.run(s), tour), 'the browser battle');
let browserMs = Infinity;
for (let i = 0; i < kRuns; ++i) {
  // The call's own cost (the snapshot it answers with) is taken off.
  const ms = await page.evaluate(async (n) => {
    const t0 = performance.now();
    await window.podstorm.run('frames 0');
    const t1 = performance.now();
    const snapshot = await window.podstorm.run(`frames ${n}`);
    return { ms: performance.now() - t1 - (t1 - t0), snapshot };
  }, kFrames);
  requireBusy(ms.snapshot, 'the browser battle after the timed frames');
  browserMs = Math.min(browserMs, ms.ms / kFrames);
}
await browser.close();
server.close();
console.log(`time to the first frame (live page, loopback): ${firstFrameMs.toFixed(0)} ms`);
console.log(`frame update, busy battle (${alive} monsters alive): native ${nativeMs.toFixed(3)} ms, ` +
            `browser ${browserMs.toFixed(3)} ms, ratio ${(browserMs / nativeMs).toFixed(2)}`);
