// The player on the example page in headless Chromium: every sample played with its script's
// pointer events, as real mouse input on the canvas, to the OnUnityEvent messages of its web
// golden; the bucket sample's first frames against the window's screenshot; start-up time.
import {test} from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import {difference, examples, root, samples} from "./transcript.mjs";
import {comparePng} from "./png_compare.mjs";
import {site, siteAndBrowser} from "./site_browser.mjs";

const web = siteAndBrowser();

async function openSample(sample, manual = true) {
  const page = await web.browser.newPage({viewport: {width: 1280, height: 720}, deviceScaleFactor: 1});
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(`${web.base}?sample=${sample}${manual ? "&manual=1" : ""}`);
  await page.waitForFunction(() => window.player || window.playerStartFailed, null, {timeout: 30000});
  assert.deepEqual(errors, []);
  return page;
}

// The script's steps as the command line's script runner takes them, with frames run by the page
// (each 1/60 s) and the pointer moved by the browser's own mouse.
class ScriptPlayer {
  constructor(page) {
    this.page = page;
  }
  step(frames = 1) { return this.page.evaluate((n) => window.player.step(n), frames); }
  ended() { return this.page.evaluate(() => window.player.ended); }
  async point(target) {
    const point = await this.page.evaluate((t) => window.player.targetPoint(t), target);
    if (!point) throw new Error(`nothing at ${JSON.stringify(target)}`);
    return point;
  }
  async waitSeconds(seconds) {
    await this.page.evaluate((s) => {
      const until = window.player.time + s;
      while (!window.player.ended && window.player.time + 1e-9 < until) window.player.step(1);
    }, seconds);
  }
  async run(steps) {
    const mouse = this.page.mouse;
    // Start-up: the catalog and bundles come over the network between frames.
    const started = Date.now();
    while (await this.page.evaluate(() => window.player.startingUp && !window.player.ended)) {
      await this.step(1);
      if (Date.now() - started > 60000) throw new Error("the game scene did not load within 60 s");
    }
    for (const step of steps) {
      if (await this.ended()) break;
      const [kind] = Object.keys(step);
      const value = step[kind];
      if (kind === "wait") {
        await this.waitSeconds(value);
      } else if (kind === "frames") {
        await this.step(value);
      } else if (kind === "tap" || kind === "press") {
        const [x, y] = await this.point(value);
        await mouse.move(x, y);
        await mouse.down();
        await this.step(1);
        if (kind === "tap") {
          await mouse.up();
          await this.step(1);
        }
      } else if (kind === "move") {
        const [x, y] = await this.point(value);
        await mouse.move(x, y);
        await this.step(1);
      } else if (kind === "release") {
        if (value && value !== true) await mouse.move(...await this.point(value));
        await mouse.up();
        await this.step(1);
      } else if (kind === "drag") {
        const [x0, y0] = await this.point(value.from);
        await mouse.move(x0, y0);
        await mouse.down();
        await this.step(1);
        const [x1, y1] = await this.point(value.to);
        const frames = value.frames ?? 10;
        for (let i = 1; i <= frames && !(await this.ended()); ++i) {
          await mouse.move(x0 + (x1 - x0) * i / frames, y0 + (y1 - y0) * i / frames);
          await this.step(1);
        }
        await mouse.up();
        await this.step(1);
      } else if (kind === "message") {
        await this.page.evaluate((m) => window.player.SendMessage(m.object, m.method, m.arg ?? ""), value);
        await this.step(1);
      } else {
        throw new Error(`a step the browser test does not play: ${kind}`);
      }
    }
    // Then frames until the game ends, within ten minutes of game time as the command line has.
    await this.page.evaluate(() => {
      const until = window.player.time + 600;
      while (!window.player.ended && window.player.time < until) window.player.step(1);
    });
  }
}

test("every sample plays in Chromium to the OnUnityEvent messages of its web golden", async (t) => {
  for (const sample of samples()) {
    await t.test(sample, async () => {
      const page = await openSample(sample);
      try {
        const script = JSON.parse(fs.readFileSync(path.join(examples, sample, "win.script"), "utf8"));
        await new ScriptPlayer(page).run(script.steps);
        const events = await page.evaluate(() => window.playerEvents);
        const lines = events.map((json) => JSON.stringify({call: "OnUnityEvent", args: [json]}));
        assert.equal(difference(lines, sample), null);
        assert.equal(await page.evaluate(() => window.playerExit), 0);
      } finally {
        await page.close();
      }
    });
  }
});

test("the bucket sample in Chromium looks as it does in the window", async (t) => {
  const page = await openSample("bucket");
  try {
    const player = new ScriptPlayer(page);
    while (await page.evaluate(() => window.player.startingUp)) await player.step(1);
    await player.waitSeconds(2);
    const shot = await page.locator("#game").screenshot();
    fs.mkdirSync(path.join(root, "build/web/test-output"), {recursive: true});
    fs.writeFileSync(path.join(root, "build/web/test-output/bucket-browser.png"), shot);
    const window = fs.readFileSync(path.join(root, "docs/images/bucket-sample-start.png"));
    const {meanDifference, width, height} = comparePng(shot, window);
    t.diagnostic(`mean difference from the window's screenshot: ${meanDifference.toFixed(2)} of 255 per channel`);
    assert.deepEqual([width, height], [1280, 720]);
    // Mean absolute difference per channel, 0..255: text rasterisers and filtering differ a little.
    assert.ok(meanDifference < 6, `mean difference ${meanDifference.toFixed(2)} per channel`);
  } finally {
    await page.close();
  }
});

test("start-up to the first game frame on a local server, and the size of the wasm", async (t) => {
  const page = await web.browser.newPage({viewport: {width: 1280, height: 720}});
  try {
    const start = Date.now();
    await page.goto(`${web.base}?sample=bucket`);
    await page.waitForFunction(() => window.player && !window.player.startingUp, null, {timeout: 30000, polling: "raf"});
    const seconds = (Date.now() - start) / 1000;
    const wasm = fs.readFileSync(path.join(site, "player_module.wasm"));
    const gzip = zlib.gzipSync(wasm, {level: 9}).length;
    t.diagnostic(`start-up to the first game frame: ${seconds.toFixed(3)} s; wasm ${(wasm.length / 1e6).toFixed(2)} MB, ` +
                 `${(gzip / 1e6).toFixed(2)} MB gzip`);
    assert.ok(gzip < 5e6, `the wasm is ${gzip} bytes compressed`);
  } finally {
    await page.close();
  }
});
