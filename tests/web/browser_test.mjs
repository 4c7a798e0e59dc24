// The browser build in headless Chromium: plays a script's taps and drags as touch events on the
// page (the mouse for the first one, a stray second finger beside the others), advances time
// through the driver call, and compares the snapshot with the native --headless run of the same
// script. Then it checks the console for errors, reloads, and finds the progress kept.
//
// node browser_test.mjs NODE_MODULES PAGE_DIR NATIVE_PODSTORM SCRIPT WORK_DIR
// (NODE_MODULES: where npm put puppeteer-core, outside the source tree.)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';

const [nodeModules, pageDir, nativeProgram, scriptPath, workDir] = process.argv.slice(2);
const puppeteer = createRequire(path.join(path.resolve(nodeModules), 'x.js'))('puppeteer-core');
const chromium = process.env.PODSTORM_CHROMIUM || '/usr/bin/chromium';
const W = 960;
const H = 640;
// Box2D and the maths library differ between the builds: positions may drift a little.
const kPositionTolerance = 1.0;

const failures = [];
function check(ok, what) {
  if (!ok) failures.push(what);
}

function serve(dir) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                  '.data': 'application/octet-stream' };
  const server = http.createServer((req, res) => {
    const name = path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^\/+/, '');
    const file = path.join(dir, name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      console.log(`browser test: the page asked for ${req.url}, which is not there`);
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function nativeSnapshot() {
  const dir = path.join(workDir, 'native');
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  const dump = path.join(dir, 'end.json');
  execFileSync(nativeProgram, ['--headless', '--script', scriptPath, '--save', path.join(dir, 'save.sqlite'),
                               '--dump', dump], {
    env: { ...process.env, XDG_DATA_HOME: path.join(dir, 'data'), XDG_CONFIG_HOME: path.join(dir, 'config'),
           SDL_AUDIODRIVER: 'dummy', PODSTORM_AD_SECURITY_KEY: '', PODSTORM_AD_APP_ID: '' },
    stdio: 'inherit',
  });
  return JSON.parse(fs.readFileSync(dump, 'utf8'));
}

// Numbers that are whole on both sides are counts and must be equal; others may drift a little.
function compare(a, b, where, out) {
  if (typeof a === 'number' && typeof b === 'number') {
    const whole = Number.isInteger(a) && Number.isInteger(b);
    if (whole ? a !== b : Math.abs(a - b) > kPositionTolerance) out.push(`${where}: ${a} in the browser, ${b} natively`);
    return;
  }
  if (Array.isArray(a) && Array.isArray(b)) {
    if (a.length !== b.length) out.push(`${where}: ${a.length} entries in the browser, ${b.length} natively`);
    else a.forEach((v, i) => compare(v, b[i], `${where}[${i}]`, out));
    return;
  }
  if (a && b && typeof a === 'object' && typeof b === 'object') {
    const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
    for (const k of keys) {
      if (!(k in a) || !(k in b)) out.push(`${where}.${k}: only ${k in a ? 'in the browser' : 'natively'}`);
      else compare(a[k], b[k], `${where}.${k}`, out);
    }
    return;
  }
  if (a !== b) out.push(`${where}: ${JSON.stringify(a)} in the browser, ${JSON.stringify(b)} natively`);
}

// The nodes without the sizes of text: the page's SDL_ttf shapes without HarfBuzz, so a label
// may be a few points narrower or wider than natively. Positions stay.
function textFree(node) {
  const copy = { ...node };
  if (copy.type === 'Label' || copy.type === 'MenuItemLabel') {
    delete copy.width;
    delete copy.height;
    delete copy.box;
  }
  if (copy.children) copy.children = copy.children.map(textFree);
  return copy;
}

// The script's commands in groups: touches for the page, everything else for the driver call.
function parseScript(text) {
  return text.split('\n').map((line) => line.replace(/#.*/, '').trim()).filter((line) => line.length > 0)
    .map((line) => line.split(/\s+/));
}

class Player {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.taps = 0;
  }

  async run(text) {
    return this.page.evaluate((s) => window.podstorm.run(s), text);
  }

  // A window point (y up) in page pixels, through the canvas as the page laid it out.
  async toPage(x, y) {
    if (!this.box) this.box = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    return { x: this.box.left + (x * this.box.width) / W, y: this.box.top + ((H - y) * this.box.height) / H };
  }

  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }

  async tap(x, y) {
    const p = await this.toPage(x, y);
    if (this.taps++ === 0) {
      // The first tap is the mouse's.
      await this.page.mouse.click(p.x, p.y);
      return;
    }
    // A second finger rests elsewhere while the first taps: only the first one counts.
    const stray = await this.toPage(W - 40, 40);
    const first = { x: p.x, y: p.y, id: 1 };
    const second = { x: stray.x, y: stray.y, id: 2 };
    await this.touch('touchStart', [first]);
    await this.touch('touchStart', [first, second]);
    if (this.taps % 2 === 0) {
      await this.touch('touchEnd', [first]);
      await this.touch('touchEnd', []);
    } else {
      await this.touch('touchEnd', [second]);
      await this.touch('touchEnd', []);
    }
  }

  async drag(x1, y1, x2, y2, n) {
    const from = await this.toPage(x1, y1);
    const to = await this.toPage(x2, y2);
    await this.touch('touchStart', [{ x: from.x, y: from.y, id: 1 }]);
    await this.run('frames 1');
    for (let i = 1; i <= n; ++i) {
      const t = i / n;
      await this.touch('touchMove', [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 }]);
      await this.run('frames 1');
    }
    await this.touch('touchEnd', []);
  }

  async play(commands) {
    let batch = [];
    const flush = async () => {
      if (batch.length) await this.run(batch.join('\n'));
      batch = [];
    };
    for (const words of commands) {
      const n = words.slice(1).map(Number);
      if (words[0] === 'tap') {
        await flush();
        await this.tap(n[0], n[1]);
      } else if (words[0] === 'drag') {
        await flush();
        await this.drag(n[0], n[1], n[2], n[3], n[4]);
      } else {
        batch.push(words.join(' '));
      }
    }
    await flush();
    return this.run('');
  }
}

async function openPage(browser, url, errors, beforeLoad) {
  const page = await browser.newPage();
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.setViewport({ width: W, height: H });
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(`console: ${m.text()}`);
  });
  page.on('pageerror', (e) => errors.push(`page: ${e.message}`));
  await page.goto(url);
  await page.waitForFunction(() => window.podstorm && window.podstorm.ready, { timeout: 120000 });
  return page;
}

const native = nativeSnapshot();
const server = await serve(path.resolve(pageDir));
const url = `http://127.0.0.1:${server.address().port}/podstorm.html?driven`;
const profile = path.join(workDir, 'profile');
fs.rmSync(profile, { recursive: true, force: true });
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: 'new',
  userDataDir: profile,
  args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--autoplay-policy=user-gesture-required'],
});
try {
  const errors = [];
  const page = await openPage(browser, url, errors);
  const player = new Player(page, await page.target().createCDPSession());
  const played = await player.play(parseScript(fs.readFileSync(scriptPath, 'utf8')));
  fs.writeFileSync(path.join(workDir, 'browser.json'), JSON.stringify(played, null, 1));

  check(JSON.stringify(played.scenes) === JSON.stringify(native.scenes),
        `scenes: ${JSON.stringify(played.scenes)} in the browser, ${JSON.stringify(native.scenes)} natively`);
  check(played.frame === native.frame, `frame: ${played.frame} in the browser, ${native.frame} natively`);
  const differences = [];
  compare(played.store, native.store, 'store', differences);
  compare(played.state, native.state, 'state', differences);
  compare(textFree(played.nodes), textFree(native.nodes), 'nodes', differences);
  differences.forEach((d) => check(false, d));

  // A wrong command is refused with its line, as --headless refuses it.
  const refused = await page.evaluate(() => window.podstorm.run('frames 1\nfly 3').then(() => '', (e) => e.message));
  check(/:2: unknown command 'fly'/.test(refused), `a bad command is refused naming its line, got '${refused}'`);

  // The progress is in IndexedDB: a reload starts from it.
  await page.reload();
  await page.waitForFunction(() => window.podstorm && window.podstorm.ready, { timeout: 120000 });
  const reloaded = await page.evaluate(() => window.podstorm.run('frames 1'));
  check(JSON.stringify(reloaded.scenes) === '["CSplashLayer"]', `after the reload: ${JSON.stringify(reloaded.scenes)}`);
  check(JSON.stringify(reloaded.store) === JSON.stringify(played.store),
        `the store after the reload: ${JSON.stringify(reloaded.store)}, before: ${JSON.stringify(played.store)}`);
  check(played.store.current_zone === 1, 'the tour chose zone 1 and saved it');

  // The played page, on the wall clock: a touch on PLAY reaches the map, and starts the audio
  // the browser held back until then.
  // A context of its own: the tour's touches must not count as this page's first gesture.
  // Headless Chromium lets audio start at once; a phone's browser holds it until a gesture, as
  // this page is made to: every AudioContext starts suspended.
  const liveContext = await browser.createIncognitoBrowserContext();
  const live = await openPage(liveContext, url.replace('?driven', ''), errors, () => {
    const Original = window.AudioContext;
    window.AudioContext = class extends Original {
      constructor(...args) {
        super(...args);
        this.suspend();
      }
    };
  });
  const scenesOf = () => live.evaluate(() => window.podstorm.run('').then((s) => JSON.stringify(s.scenes)));
  await live.waitForFunction(() => window.podstorm.run('').then((s) => s.scenes[0] === 'MainMenu'), { timeout: 20000 });
  await new Promise((r) => setTimeout(r, 700));  // the menu's cross-fade
  const audioBefore = await live.evaluate(() => window.Module.SDL2 && window.Module.SDL2.audioContext.state);
  const cdp = await live.target().createCDPSession();
  const play = { x: 480, y: H - 260, id: 1 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [play] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const reached = await live.waitForFunction(() => window.podstorm.run('').then((s) => s.scenes[0] === 'MapScene'),
                                             { timeout: 10000 }).then(() => true, () => false);
  check(reached, `a touch on PLAY in the played page: ${await scenesOf()}`);
  const audioAfter = await live.evaluate(() => window.Module.SDL2 && window.Module.SDL2.audioContext.state);
  check(audioBefore === 'suspended' && audioAfter === 'running',
        `the audio before and after the first touch: ${audioBefore}, ${audioAfter}`);
  const refusedLive = await live.evaluate(() => window.podstorm.run('frames 1').then(() => '', (e) => e.message));
  check(/driven page/.test(refusedLive), `the played page refuses commands, got '${refusedLive}'`);

  errors.forEach((e) => check(false, e));
} finally {
  await browser.close();
}

// Without WebAssembly or WebGL the page says so instead of failing silently.
const without = {
  WebAssembly: () => { delete window.WebAssembly; },
  WebGL: () => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
    };
  },
};
{
  const bare = await puppeteer.launch({ executablePath: chromium, headless: 'new', args: ['--no-sandbox'] });
  try {
    for (const [needed, remove] of Object.entries(without)) {
      const page = await bare.newPage();
      await page.evaluateOnNewDocument(remove);
      await page.goto(url);
      const shown = await page.evaluate(() => {
        const m = document.getElementById('message');
        return getComputedStyle(m).display !== 'none' ? m.textContent : '';
      });
      check(shown.includes(`needs ${needed}`), `without ${needed} the page shows '${shown}'`);
    }
  } finally {
    await bare.close();
  }
}
server.close();

if (failures.length) {
  console.log(`browser test: ${failures.length} failure(s):`);
  failures.forEach((f) => console.log(`  ${f}`));
  process.exit(1);
}
console.log('browser test: the page played the script as --headless did, kept its progress and passed every check');
