// The browser build's frame cost against the native build's, on the same battle: a script that
// reaches it (battle.script beside this file), then 600 frames (10 s) of the battle, timed in the driven page (driver call)
// and natively (--headless, the same script with and without the 600 frames). Updates only:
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
const kFrames = 600;
const kRuns = 3;
const tour = fs.readFileSync(scriptPath, 'utf8');

function nativeSeconds(script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'podstorm-bench-'));
  fs.writeFileSync(path.join(dir, 'run.script'), script);
  const t = process.hrtime.bigint();
  execFileSync(native, ['--headless', '--script', path.join(dir, 'run.script'), '--save', path.join(dir, 's.sqlite')],
               { env: { ...process.env, SDL_AUDIODRIVER: 'dummy', XDG_DATA_HOME: dir, XDG_CONFIG_HOME: dir } });
  const s = Number(process.hrtime.bigint() - t) / 1e9;
  fs.rmSync(dir, { recursive: true, force: true });
  return s;
}

let nativeMs = Infinity;
for (let i = 0; i < kRuns; ++i) {
  const withBattle = nativeSeconds(`${tour}\nframes ${kFrames}\n`);
  const without = nativeSeconds(tour);
  nativeMs = Math.min(nativeMs, ((withBattle - without) * 1000) / kFrames);
}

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
  args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
const page = await browser.newPage();
await page.setViewport({ width: 960, height: 640 });
await page.goto(base);
await page.waitForFunction(() => window.podstorm && window.podstorm.firstFrameMs !== undefined, { timeout: 120000 });
const firstFrameMs = await page.evaluate(() => window.podstorm.firstFrameMs);
await page.goto(`${base}?driven`);
await page.waitForFunction(() => window.podstorm && window.podstorm.ready, { timeout: 120000 });
await page.evaluate((s) => window.podstorm.run(s), tour);
let browserMs = Infinity;
for (let i = 0; i < kRuns; ++i) {
  // The call's own cost (the snapshot it answers with) is taken off.
  const ms = await page.evaluate(async (n) => {
    const t0 = performance.now();
    await window.podstorm.run('frames 0');
    const t1 = performance.now();
    await window.podstorm.run(`frames ${n}`);
    return performance.now() - t1 - (t1 - t0);
  }, kFrames);
  browserMs = Math.min(browserMs, ms / kFrames);
}
await browser.close();
server.close();
console.log(`time to the first frame (live page, loopback): ${firstFrameMs.toFixed(0)} ms`);
console.log(`frame update, battle: native ${nativeMs.toFixed(3)} ms, browser ${browserMs.toFixed(3)} ms, ` +
            `ratio ${(browserMs / nativeMs).toFixed(2)}`);
