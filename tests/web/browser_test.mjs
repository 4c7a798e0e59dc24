// The browser build in headless Chromium, as a phone's and a desktop's player meet it: plays a
// script's taps and drags as touch events on the page (the mouse for the first one, a stray second
// finger beside the others), advances time through the driver call, and compares the snapshot
// with the native --headless run of the same script; checks the console for errors, reloads and
// finds the progress kept. Then a 1920 x 1080 desktop page with the mouse and the keys, a phone
// page held sideways and upright, a hidden tab, saves the browser refuses (no quota, the site's
// data cleared while playing, no IndexedDB at all) and what the player is told, and an offline
// start after the first visit. The page is served by scripts/web-serve.py, as --serve serves it.
//
// node browser_test.mjs NODE_MODULES PAGE_DIR NATIVE_PODSTORM SCRIPT WORK_DIR
// (NODE_MODULES: where npm put puppeteer-core, outside the source tree.)
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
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

// scripts/web-serve.py on a free port; `requests` counts what reaches it.
function serve(dir) {
  const script = path.join(path.dirname(new URL(import.meta.url).pathname), '..', '..', 'scripts', 'web-serve.py');
  const child = spawn('python3', [script, dir, '--port', '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
  const server = { requests: [], close: () => child.kill() };
  child.stderr.on('data', (d) => {
    for (const line of String(d).split('\n')) {
      if (/" 404 /.test(line)) console.log(`browser test: ${line}`);
      if (/"(GET|HEAD) /.test(line)) server.requests.push(line);
    }
  });
  return new Promise((resolve, reject) => {
    child.on('exit', (code) => reject(new Error(`web-serve.py ended (${code})`)));
    child.stdout.on('data', (d) => {
      const m = /http:\/\/[^:]+:(\d+)\//.exec(String(d));
      if (m && !server.port) {
        server.port = Number(m[1]);
        resolve(server);
      }
    });
  });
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

async function openPage(browser, url, errors, beforeLoad, viewport = { width: W, height: H }) {
  const page = await browser.newPage();
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.setViewport(viewport);
  page.logLines = [];
  page.on('console', (m) => {
    page.logLines.push(m.text());
    if (m.type() === 'error') errors.push(`console: ${m.text()}`);
  });
  page.on('pageerror', (e) => errors.push(`page: ${e.message}`));
  await page.goto(url);
  await page.waitForFunction(() => window.podstorm && window.podstorm.ready, { timeout: 120000 });
  return page;
}

const native = nativeSnapshot();
const server = await serve(path.resolve(pageDir));
const origin = `http://127.0.0.1:${server.port}`;
const url = `${origin}/podstorm.html?driven`;
// Chromium refuses to run as root inside its sandbox; as anyone else it keeps it.
const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
const quiet = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', ...(asRoot ? ['--no-sandbox'] : [])];
function launch(name, extra = []) {
  const profile = path.join(workDir, name);
  fs.rmSync(profile, { recursive: true, force: true });
  return puppeteer.launch({ executablePath: chromium, headless: 'new', userDataDir: profile,
                            args: [...quiet, ...extra] });
}
// WebGL through SwiftShader: no GPU here.
const webgl = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
const browser = await launch('profile', [...webgl, '--autoplay-policy=user-gesture-required']);
const ready = (page) => page.waitForFunction(() => window.podstorm && window.podstorm.ready, { timeout: 120000 });
const run = (page, script) => page.evaluate((s) => window.podstorm.run(s), script);
// A driver call that does not answer within 20 s is a failure of its own, not a hung test.
const runWithin = (page, script) => Promise.race([
  run(page, script), new Promise((resolve) => setTimeout(() => resolve({ hung: true }), 20000))]);
const canvasPoint = async (page, x, y) => {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return { x: r.left + (x * r.width) / W, y: r.top + ((H - y) * r.height) / H, box: r };
};
const waitFor = async (test, ms) => {
  for (const end = Date.now() + ms; Date.now() < end; await new Promise((r) => setTimeout(r, 200)))
    if (await test()) return true;
  return test();
};
// What a hidden tab looks like to the page (another tab in front, the phone locked), and back.
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);
const told = (page) => page.evaluate(() => window.podstorm.told.slice());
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
  const buttonShown = () => live.evaluate(() => getComputedStyle(document.getElementById('fullscreen')).display !== 'none');
  const buttonBefore = await buttonShown();
  const cdp = await live.target().createCDPSession();
  const play = { x: 480, y: H - 260, id: 1 };
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [play] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const reached = await live.waitForFunction(() => window.podstorm.run('').then((s) => s.scenes[0] === 'MapScene'),
                                             { timeout: 10000 }).then(() => true, () => false);
  check(reached, `a touch on PLAY in the played page: ${await scenesOf()}`);
  // A phone has no F11: the first touch asked for full screen.
  const full = await waitFor(() => live.evaluate(() => !!document.fullscreenElement), 3000);
  check(full, 'the first touch takes the page full screen');
  check(buttonBefore && !(await buttonShown()), 'the full-screen button shows until the page is full screen');
  const audioAfter = await live.evaluate(() => window.Module.SDL2 && window.Module.SDL2.audioContext.state);
  check(audioBefore === 'suspended' && audioAfter === 'running',
        `the audio before and after the first touch: ${audioBefore}, ${audioAfter}`);
  // The pack's sounds are Ogg Vorbis under their WAV names: the page's mixer reads them.
  const liveAudio = (await live.evaluate(() => window.podstorm.run(''))).audio;
  check(liveAudio.musicPlaying && liveAudio.music === 'bgmusic.wav',
        `the music on the map: ${JSON.stringify(liveAudio)}`);
  const unread = live.logLines.filter((l) => /cannot load sound/.test(l));
  check(unread.length === 0, `sounds the page could not read: ${unread.join('; ')}`);
  const refusedLive = await live.evaluate(() => window.podstorm.run('frames 1').then(() => '', (e) => e.message));
  check(/driven page/.test(refusedLive), `the played page refuses commands, got '${refusedLive}'`);
  // A hidden tab holds the audio, and gives it back on return.
  // Suspending and resuming an audio context settle a moment later: wait for each state.
  await setHidden(live, true);
  const audioHeld = await waitFor(() => live.evaluate(() => window.Module.SDL2.audioContext.state === 'suspended'), 3000);
  const audioHidden = await live.evaluate(() => window.Module.SDL2.audioContext.state);
  await setHidden(live, false);
  const audioBack = await waitFor(() => live.evaluate(() => window.Module.SDL2.audioContext.state === 'running'), 3000);
  check(audioHeld && audioBack, `the audio with the tab hidden: ${audioHidden}, back: ${audioBack}`);

  // A desktop page of 1920 x 1080: the mouse hits PLAY; Esc goes back, the arrows and Enter walk
  // the menu; in a battle Esc pauses and resumes.
  {
    const desk = await (await browser.createIncognitoBrowserContext()).newPage();
    desk.on('pageerror', (e) => errors.push(`page: ${e.message}`));
    await desk.setViewport({ width: 1920, height: 1080 });
    await desk.goto(`${url}&start=menu`);
    await ready(desk);
    await run(desk, 'seconds 1');
    const play = await canvasPoint(desk, 480, 260);
    check(Math.round(play.box.width) === 1620 && Math.round(play.box.height) === 1080,
          `the picture on a 1920 x 1080 page: ${play.box.width} x ${play.box.height}`);
    await desk.mouse.click(play.x, play.y);
    const clicked = await run(desk, 'frames 2');
    check(clicked.scenes[0] === 'MapScene', `a click on PLAY at 1920 x 1080: ${JSON.stringify(clicked.scenes)}`);
    await desk.keyboard.press('Escape');
    const back = await run(desk, 'frames 2');
    check(back.scenes[0] === 'MainMenu', `Esc on the map: ${JSON.stringify(back.scenes)}`);
    await run(desk, 'seconds 1');
    await desk.keyboard.press('ArrowDown');
    await run(desk, 'frames 1');
    await desk.keyboard.press('Enter');
    const walked = await run(desk, 'frames 2');
    check(walked.scenes[0] === 'MapScene', `Down and Enter on the menu: ${JSON.stringify(walked.scenes)}`);

    await desk.goto(`${url}&start=battle`);
    await ready(desk);
    await run(desk, 'seconds 1');
    await desk.keyboard.press('Escape');
    const paused = await run(desk, 'frames 2');
    await desk.keyboard.press('Escape');
    const resumed = await run(desk, 'frames 2');
    check(paused.state.paused === true && resumed.state.paused === false,
          `Esc in a battle pauses (${paused.state.paused}) and Esc again resumes (${resumed.state.paused})`);
    // A gamepad plugged in (the browser's Gamepad API, stood in for): Start pauses.
    await desk.evaluate(() => {
      const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
      const pad = { id: 'Test pad (STANDARD GAMEPAD)', index: 0, mapping: 'standard', connected: true,
                    timestamp: performance.now(), axes: [0, 0, 0, 0], buttons };
      window.testPad = pad;
      navigator.getGamepads = () => [pad];
      const plugged = new Event('gamepadconnected');
      plugged.gamepad = pad;
      window.dispatchEvent(plugged);
    });
    await run(desk, 'frames 5');
    const pressStart = (down) => desk.evaluate((d) => {
      window.testPad.buttons[9] = { pressed: d, touched: d, value: d ? 1 : 0 };
      window.testPad.timestamp = performance.now();
    }, down);
    await pressStart(true);
    await run(desk, 'frames 2');
    await pressStart(false);
    const padPaused = await run(desk, 'frames 2');
    check(padPaused.state.paused === true, `the gamepad's Start in a battle: paused ${padPaused.state.paused}`);
    await desk.keyboard.press('Escape');
    await run(desk, 'frames 2');
    // Hidden in the middle of the battle: paused on return.
    await setHidden(desk, true);
    await run(desk, 'frames 3');
    await setHidden(desk, false);
    const returned = await run(desk, 'frames 2');
    check(returned.state.paused === true && returned.scenes.at(-1) === 'HelloWorld',
          `a battle after the tab was hidden: paused ${returned.state.paused}, ${JSON.stringify(returned.scenes)}`);
    await desk.close();
  }

  // A phone: held sideways the game fills the screen and a touch plays; held upright a picture
  // says to turn it.
  {
    const phone = await (await browser.createIncognitoBrowserContext()).newPage();
    phone.on('pageerror', (e) => errors.push(`page: ${e.message}`));
    await phone.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
    await phone.goto(`${url}&start=menu`);
    await ready(phone);
    await run(phone, 'seconds 1');
    const turnShown = () => phone.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
    check(!(await turnShown()), 'a phone held sideways is not told to turn');
    const play = await canvasPoint(phone, 480, 260);
    check(Math.abs(play.box.height - 390) < 1 && Math.abs(play.box.width - 585) < 1,
          `the picture on a phone held sideways: ${play.box.width} x ${play.box.height}`);
    const cdpPhone = await phone.target().createCDPSession();
    await cdpPhone.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: play.x, y: play.y, id: 1 }] });
    await cdpPhone.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const touched = await run(phone, 'frames 2');
    check(touched.scenes[0] === 'MapScene', `a touch on PLAY on the phone: ${JSON.stringify(touched.scenes)}`);
    await phone.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
    check(await waitFor(turnShown, 2000), 'a phone held upright shows the picture that says to turn it');
    await phone.close();
  }

  // Saves the browser refuses. No quota (one byte: Chromium takes a quota of 0 as none set): the
  // driver call still answers, the player is told once in plain words, the game plays on; with
  // the quota back the next commit saves again.
  {
    const context = await browser.createIncognitoBrowserContext();
    const page = await context.newPage();
    page.on('pageerror', (e) => errors.push(`page: ${e.message}`));
    const cdpSave = await page.target().createCDPSession();
    await cdpSave.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
    await page.goto(`${url}&start=menu`);
    await ready(page);
    const first = await runWithin(page, 'store set crystals 1234\nframes 1');
    const second = await runWithin(page, 'store set crystals 1235\nframes 1');
    check(!first.hung && !second.hung, 'the driver call answers while saving fails');
    check(await page.evaluate(() => window.podstorm.saveState()) === 'failing',
          `the save state without quota: ${await page.evaluate(() => window.podstorm.saveState())}`);
    const failingTold = (await told(page)).filter((t) => /progress is not being saved/.test(t));
    check(failingTold.length === 1, `told ${failingTold.length} times that progress is not being saved`);
    check(await page.evaluate(() => getComputedStyle(document.getElementById('notice')).display === 'block'),
          'the player sees the notice on the page');
    check(second.store && second.store.crystals === 1235, 'the game plays on with its progress in memory');
    await cdpSave.send('Storage.overrideQuotaForOrigin', { origin });
    await runWithin(page, 'store set crystals 1236\nframes 1');
    check(await page.evaluate(() => window.podstorm.saveState()) === 'saved', 'saving resumes with the quota back');
    check((await told(page)).some((t) => /saved again/.test(t)), 'the player is told that saving resumed');

    // The site's data cleared while playing: the progress goes back into IndexedDB.
    await cdpSave.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' });
    await new Promise((r) => setTimeout(r, 500));
    await runWithin(page, 'store set crystals 1237\nframes 1');
    const resaved = await waitFor(() => page.evaluate(() => window.podstorm.saveState() === 'saved'), 12000);
    await page.reload();
    await ready(page);
    const kept = await run(page, 'frames 1');
    check(resaved && kept.store.crystals === 1237,
          `after the site's data was cleared while playing, a reload finds ${kept.store.crystals} crystals`);
    await context.close();
  }

  // No IndexedDB at all: the game starts, plays in memory, and the player is told.
  {
    const context = await browser.createIncognitoBrowserContext();
    const page = await context.newPage();
    page.on('pageerror', (e) => errors.push(`page: ${e.message}`));
    await page.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
    await page.goto(`${url}&start=menu`);
    await ready(page);
    const played = await runWithin(page, 'store set crystals 77\nseconds 0.5');
    check(played.store && played.store.crystals === 77 && played.scenes[0] === 'MainMenu',
          'without IndexedDB the game starts and plays');
    check(await page.evaluate(() => window.podstorm.saveState()) === 'memory' &&
          (await told(page)).some((t) => /cannot be saved in this browser/.test(t)),
          `without IndexedDB the player is told: ${JSON.stringify(await told(page))}`);
    await context.close();
  }

  errors.forEach((e) => check(false, e));
} finally {
  await browser.close();
}

// After the first visit the game starts with the network gone, from the service worker's copy;
// a second visit asks the server for nothing but whether the worker changed.
{
  const offline = await launch('profile-offline', webgl);
  try {
    const page = await offline.newPage();
    await page.goto(url);
    await ready(page);
    const kept = await waitFor(() => page.evaluate(async () => {
      if (!navigator.serviceWorker.controller) return false;
      const names = await caches.keys();
      const cache = names.length ? await caches.open(names[0]) : null;
      return !!cache && (await cache.keys()).length >= 7;
    }), 20000);
    check(kept, 'the service worker keeps the page, the program and the pack');
    const before = server.requests.length;
    await page.setOfflineMode(true);
    await page.reload();
    const started = await ready(page).then(() => true, () => false);
    check(started, 'the game starts offline after the first visit');
    if (started) {
      const snapshot = await run(page, 'seconds 1.6');
      check(snapshot.scenes[0] === 'MainMenu', `offline the game reaches ${JSON.stringify(snapshot.scenes)}`);
    }
    const reached = server.requests.slice(before).filter((r) => !/podstorm-sw\.js/.test(r));
    check(reached.length === 0, `requests reaching the server during the offline start: ${reached.join('; ')}`);
  } finally {
    await offline.close();
  }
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
  const bare = await launch('profile-bare');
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
console.log('browser test: the page played the script as --headless did, kept its progress, took the mouse, ' +
            'the keys and touches at every size, told of failed saves and started offline');
