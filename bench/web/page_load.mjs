// What a visit costs: bytes on the wire and the time to the first frame, as scripts/web --serve
// serves the page (scripts/web-serve.py: brotli, ETags), in headless Chromium.
// - first visit, fresh profile: loopback; 4 x and 6 x CPU slow-down; a 1.6 Mbps line (150 ms
//   latency), all through Chrome DevTools protocol emulation;
// - second visit in the same profile (the service worker's copy), on loopback and on the slow line.
// Bytes are the response bodies as the server sent them (compressed), counted by the server, plus
// the number of requests (each also costs a few hundred bytes of headers, not counted).
// The time is from the start of the navigation to the first frame shown (podstorm.firstFrameAt).
//
// node page_load.mjs NODE_MODULES PAGE_DIR
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

const [nodeModules, pageDir] = process.argv.slice(2);
const puppeteer = createRequire(path.join(path.resolve(nodeModules), 'x.js'))('puppeteer-core');
const here = path.dirname(new URL(import.meta.url).pathname);
const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;

const child = spawn('python3', [path.join(here, '..', '..', 'scripts', 'web-serve.py'), path.resolve(pageDir),
                                '--port', '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
const log = [];
child.stderr.on('data', (d) => log.push(...String(d).split('\n').filter((l) => l.length)));
const port = await new Promise((resolve) => child.stdout.on('data', (d) => {
  const m = /:(\d+)\//.exec(String(d));
  if (m) resolve(Number(m[1]));
}));
const url = `http://127.0.0.1:${port}/podstorm.html`;

// Bytes and requests the server saw from log line `from` on.
function traffic(from) {
  let bytes = 0;
  const lines = log.slice(from);
  for (const line of lines) {
    const m = /" (\d{3}) (\d+)/.exec(line);
    if (m) bytes += Number(m[2]);
  }
  return { bytes, requests: lines.length };
}

async function visit(browser, { cpu = 1, line = null } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width: 960, height: 640 });
  const cdp = await page.target().createCDPSession();
  if (cpu > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  if (line) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', line);
  }
  const from = log.length;
  await page.goto(url, { timeout: 300000 });
  await page.waitForFunction(() => window.podstorm && window.podstorm.firstFrameAt !== undefined,
                             { timeout: 300000, polling: 50 });
  const firstFrame = await page.evaluate(() => window.podstorm.firstFrameAt);
  // The service worker keeps its copy after the start: its requests count for this visit.
  await page.waitForFunction(async () => {
    const names = await caches.keys();
    return names.length > 0 && (await (await caches.open(names[0])).keys()).length >= 7;
  }, { timeout: 300000, polling: 200 }).catch(() => {});
  await new Promise((r) => setTimeout(r, 500));
  const seen = traffic(from);
  await page.close();
  return { firstFrame, ...seen };
}

function launch() {
  return puppeteer.launch({
    executablePath: process.env.PODSTORM_CHROMIUM || '/usr/bin/chromium', headless: 'new',
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'podstorm-load-')),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
           '--ignore-gpu-blocklist', ...(asRoot ? ['--no-sandbox'] : [])],
  });
}

const slowLine = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const rows = [];
const show = (what, r) => rows.push(`| ${what} | ${(r.bytes / 1e6).toFixed(2)} MB in ${r.requests} requests | ` +
                                     `${r.firstFrame.toFixed(0)} ms |`);
for (const [what, options] of [['loopback', {}], ['loopback, 4 x CPU slow-down', { cpu: 4 }],
                               ['loopback, 6 x CPU slow-down', { cpu: 6 }], ['1.6 Mbps line', { line: slowLine }]]) {
  const browser = await launch();
  try {
    show(`first visit, ${what}`, await visit(browser, options));
    show(`second visit, ${what}`, await visit(browser, options));
  } finally {
    await browser.close();
  }
}
child.kill();
console.log('| visit | on the wire | to the first frame |');
console.log('|---|---|---|');
rows.forEach((r) => console.log(r));
