// The player on the example page in headless Chromium: every sample played with its scripts'
// pointer events, as real mouse input on the canvas, and their page messages as real clicks in the
// game's web views (sandboxed iframes), to the OnUnityEvent messages of their web goldens; the end
// quiz's iframes; the bucket sample's first frames against the window's screenshot; start-up time.
import {test} from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import {difference, examples, root, scripts} from "./transcript.mjs";
import {comparePng} from "./png_compare.mjs";
import {keepPlayerLog, site, siteAndBrowser} from "./site_browser.mjs";

const web = siteAndBrowser();

async function openSample(sample, manual = true) {
  const page = await web.browser.newPage({viewport: {width: 1280, height: 720}, deviceScaleFactor: 1});
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await keepPlayerLog(page);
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
  log() { return this.page.evaluate(() => window.playerLog); }
  async startUp() {
    // The catalog and bundles come over the network between frames.
    const started = Date.now();
    while (await this.page.evaluate(() => window.player.startingUp && !window.player.ended)) {
      await this.step(1);
      if (Date.now() - started > 60000) throw new Error("the game scene did not load within 60 s");
    }
  }
  /// The frames of the web views that are shown, as [{element, frame}].
  async shownViews() {
    const shown = [];
    for (const element of await this.page.$$("#views iframe")) {
      if (await element.isVisible()) shown.push({element, frame: await element.contentFrame()});
    }
    return shown;
  }
  /// Frames until the player has logged `line` once more than `before` times (the page's
  /// messages reach it between frames).
  async stepUntilLogged(line, before) {
    for (let i = 0; i < 300; ++i) {
      await this.step(1);
      if ((await this.log()).filter((l) => l.includes(line)).length > before) return;
    }
    throw new Error(`the player did not log ${line}`);
  }
  /// A page message as the page sends it: "EventClick_ID" is a click on the element ID inside the
  /// shown view that has one (the answers' page sends it for its box), anything else is sent
  /// from inside the one shown view.
  async pageMessage(text) {
    const views = await this.shownViews();
    const id = /^EventClick_(.+)$/.exec(text)?.[1];
    const clickable = [];
    for (const view of id ? views : []) {
      if (await view.frame.$(`[id="${id}"]`)) clickable.push(view);
    }
    const heard = `CallFromJS[${text}]`;
    const before = (await this.log()).filter((l) => l.includes(heard)).length;
    if (clickable.length === 1) {
      const {frame} = clickable[0];
      // The page's script has made the boxes choosable once it has given each its picture; the
      // player runs it once it has heard that the page loaded, between frames.
      const choosable = (box) => document.getElementById(box).style.backgroundImage !== "";
      for (let i = 0; !(await frame.evaluate(choosable, id)); ++i) {
        if (i === 300) throw new Error(`the page's script never made ${id} choosable`);
        await this.step(1);
      }
      await frame.locator(`[id="${id}"]`).click({timeout: 10000});
    } else if (views.length === 1) {
      await views[0].frame.evaluate((message) => window.Unity.call(message), text);
    } else {
      throw new Error(`no one shown web view to say ${text} (${views.length} shown)`);
    }
    await this.stepUntilLogged(heard, before);
  }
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
  /// Plays `steps` after the start-up; then, unless `toTheEnd` is false, frames until the game ends.
  async run(steps, toTheEnd = true) {
    const mouse = this.page.mouse;
    await this.startUp();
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
      } else if (kind === "message" && value.method === "PageMessage") {
        await this.pageMessage(value.arg);
      } else if (kind === "message") {
        await this.page.evaluate((m) => window.player.SendMessage(m.object, m.method, m.arg ?? ""), value);
        await this.step(1);
      } else {
        throw new Error(`a step the browser test does not play: ${kind}`);
      }
    }
    if (!toTheEnd) return;
    // Then frames until the game ends, within ten minutes of game time as the command line has.
    await this.page.evaluate(() => {
      const until = window.player.time + 600;
      while (!window.player.ended && window.player.time < until) window.player.step(1);
    });
  }
}

function readScript(sample, script) {
  return JSON.parse(fs.readFileSync(path.join(examples, sample, script + ".script"), "utf8"));
}

// What the Android host hears of the end quiz's result, which the web page does not hear but the
// player logs: null for a script without one.
function androidEndQuizResult(sample, script) {
  const file = path.join(examples, sample, script + ".android.jsonl");
  if (!fs.existsSync(file)) return null;
  const calls = fs.readFileSync(file, "utf8").split("\n").filter((l) => l.trim()).map((l) => JSON.parse(l));
  const result = calls.find((call) => call.call === "ReceiveEndQuizGameResultJSON");
  return result ? result.args[0] : null;
}

test("every sample plays in Chromium to the OnUnityEvent messages of its web golden", async (t) => {
  for (const {sample, script} of scripts()) {
    await t.test(`${sample} ${script}`, async () => {
      const page = await openSample(sample);
      try {
        const player = new ScriptPlayer(page);
        await player.run(readScript(sample, script).steps);
        const events = await page.evaluate(() => window.playerEvents);
        const lines = events.map((json) => JSON.stringify({call: "OnUnityEvent", args: [json]}));
        assert.equal(difference(lines, sample, script), null);
        assert.equal(await page.evaluate(() => window.playerExit), 0);
        // The same answers as on Android, chosen by clicks in the pages.
        const result = androidEndQuizResult(sample, script);
        if (result) assert.ok((await player.log()).some((line) => line.endsWith("gameResultJson: " + result)));
      } finally {
        await page.close();
      }
    });
  }
});

test("the end quiz's pages are scripts-only sandboxed iframes over the canvas that hear their own pages only", async () => {
  const page = await openSample("endquiz");
  try {
    const player = new ScriptPlayer(page);
    const steps = readScript("endquiz", "win").steps;
    await player.run(steps.slice(0, steps.findIndex((step) => step.message)), false);
    const count = async (text) => (await player.log()).filter((line) => line.includes(text)).length;

    const views = await player.shownViews();
    assert.equal(views.length, 2);
    let answers = null;
    for (const {element, frame} of views) {
      assert.equal(await element.getAttribute("sandbox"), "allow-scripts");
      assert.deepEqual(await frame.evaluate(() => {
        let parentDocument = "reached";
        try {
          void window.parent.document.title;
        } catch {
          parentDocument = "out of reach";
        }
        return [window.origin, document.compatMode, parentDocument];
      }), ["null", "CSS1Compat", "out of reach"]);
      if (await frame.$("#Box0")) answers = {element, frame};
    }
    assert.ok(answers, "no view shows the answer boxes");

    // Over the answers' place on the canvas, also once the page has made the canvas smaller (and
    // centred it).
    const place = "EndQuizBattle/BattleUI/QuestionUI/PlayerDialog/Webview";
    for (const width of ["", "800px"]) {
      await page.evaluate((w) => { document.getElementById("stage").style.width = w; }, width);
      await player.step(1);
      const box = await answers.element.boundingBox();
      const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
      const [wantX, wantY] = await player.point(place);
      assert.ok(Math.abs(x - wantX) < 2 && Math.abs(y - wantY) < 2, `${width}: at ${[x, y]}, not ${[wantX, wantY]}`);
    }
    await page.evaluate(() => { document.getElementById("stage").style.width = ""; });
    await player.step(1);

    // A frame that is not a view of the player, the page itself, and a document in a view's frame
    // without its load's token: none of them chooses an answer, and the first is logged once.
    const warning = "none of the player's web views";
    await page.evaluate(() => {
      const stranger = document.createElement("iframe");
      stranger.setAttribute("sandbox", "allow-scripts");
      stranger.srcdoc = "<script>for (let i = 0; i < 3; ++i) parent.postMessage(" +
          "{playerWebView: 'message', token: '', text: 'EventClick_Box2'}, '*');</script>";
      document.body.appendChild(stranger);
      window.postMessage({playerWebView: "message", text: "EventClick_Box2"}, "*");
    });
    await answers.frame.evaluate(() => window.parent.postMessage({playerWebView: "message", token: "guess", text: "EventClick_Box2"}, "*"));
    await player.stepUntilLogged(warning, 0);
    await player.step(10);
    assert.equal(await count(warning), 1);
    assert.equal(await count("CallFromJS[EventClick_Box2]"), 0);
    await player.run([{tap: "EndQuizBattle/BattleUI/QuestionUI/PlayerDialog/AnswerButton"}, {wait: 1}], false);
    assert.equal(await count("ANSWER"), 0);

    // A real click chooses the box: its page shows it chosen, with the picture the player gave it.
    await player.pageMessage("EventClick_Box2");
    const pictures = await answers.frame.evaluate(() =>
      ["Box0", "Box1", "Box2"].map((id) => getComputedStyle(document.getElementById(id)).backgroundImage));
    assert.ok(pictures.every((picture) => picture.startsWith('url("data:image/png;base64,')));
    assert.ok(pictures[0] === pictures[1] && pictures[2] !== pictures[0]);
    fs.mkdirSync(path.join(root, "build/web/test-output"), {recursive: true});
    await page.addStyleTag({content: "#views iframe { outline: 3px dashed #e0f; outline-offset: -3px; }"});
    await page.locator("#stage").screenshot({path: path.join(root, "build/web/test-output/endquiz-browser.png")});

    // The boxes are buttons of the page's own too: the one its keyboard focus is on is chosen by
    // Enter or Space.
    assert.deepEqual(await answers.frame.evaluate(() =>
      [...document.querySelectorAll(".box")].map((box) => [box.tabIndex, box.getAttribute("role")])),
                     [[0, "button"], [0, "button"], [0, "button"]]);
    for (const [id, key] of [["Box0", "Enter"], ["Box1", "Space"]]) {
      await answers.frame.locator(`#${id}`).press(key);
      await player.stepUntilLogged(`CallFromJS[EventClick_${id}]`, 0);
    }

    // The page stays on its HTML: a link goes nowhere, and a page its own script sends elsewhere
    // comes back.
    await answers.frame.evaluate(() => {
      const link = document.createElement("a");
      link.id = "away";
      link.href = "https://example.invalid/";
      link.textContent = "away";
      document.body.prepend(link);
    });
    await answers.frame.locator("#away").click();
    await player.stepUntilLogged("CallOnHooked[https://example.invalid/]", 0);
    assert.ok(await answers.frame.$("#Box0"));
    const loads = await count("CallOnLoaded[");
    await answers.frame.evaluate(() => { window.location.href = "about:blank"; });
    await player.stepUntilLogged("CallOnLoaded[", loads);
    assert.equal(await count("CallOnHooked[(unknown)]"), 1);
    await answers.frame.waitForSelector("#Box0");
  } finally {
    await page.close();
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
