// The web page host in headless Chromium: keyboard and switch play (also inside the end quiz's web
// page), download progress, bundles kept across visits, bodies refused while they stream in, and
// fonts that bundles bring.
import {test} from "node:test";
import assert from "node:assert/strict";
import {spawnSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import {difference, examples, root} from "./transcript.mjs";
import {endlessRoute, startFixtureServer} from "./fixture_server.mjs";
import {keepPlayerLog, site, siteAndBrowser} from "./site_browser.mjs";

const web = siteAndBrowser();

async function open(context, url) {
  const page = await context.newPage({viewport: {width: 1280, height: 720}, deviceScaleFactor: 1});
  const errors = [];
  const console = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (message) => console.push(message.text()));
  await keepPlayerLog(page);
  await page.goto(url);
  await page.waitForFunction(() => window.player || window.playerStartFailed, null, {timeout: 30000});
  assert.deepEqual(errors, []);
  return {page, console};
}

const step = (page, frames = 1) => page.evaluate((n) => window.player.step(n), frames);

// Frames until the game scene runs or the start has failed, as the content comes in between them.
async function startUp(page, onFrame = async () => {}) {
  const started = Date.now();
  while (await page.evaluate(() => window.player.startingUp && !window.player.ended)) {
    await step(page);
    await onFrame();
    if (Date.now() - started > 60000) throw new Error("the start did not end within 60 s");
  }
}

const events = (page) => page.evaluate(() => window.playerEvents.map((json) => JSON.parse(json)));

// Every drag of the script played by keys alone: Tab until the item has the focus, Enter, Tab
// until the target has it, Enter.
function byKeys(script) {
  return script.steps.flatMap((s) => !s.drag ? [s] : [
    {key: {name: "Tab", until: s.drag.from}}, {key: "Enter"}, {frames: 2},
    {key: {name: "Tab", until: s.drag.to}}, {key: "Enter"}, {frames: 24},
  ]);
}

// Every drag of the script played by the switch alone: once the scan is on the item, a press;
// once it is on the target, another.
function bySwitch(script) {
  return script.steps.flatMap((s) => !s.drag ? [s] : [
    {switch: {until: s.drag.from}}, {frames: 2}, {switch: {until: s.drag.to}}, {frames: 24},
  ]);
}

// The end quiz's script without pointing: each tap as Tab until its object has the focus and
// Enter (or, by the switch, a press once the scan is on it), each answer chosen in the page
// ("EventClick_BoxN") as Tab until the answers' page has the focus and N times Right (or a press
// once the scan is on its choice N), with the mark seen on that box in the page before Enter,
// then frames until the player has heard the page's message.
function endQuizWithoutPointing(script, bySwitch) {
  const page = "WebViewObjectPlayer_DialogBox";
  const said = {};
  return script.steps.flatMap((s) => {
    if (s.tap) return bySwitch ? [{switch: {until: s.tap}}] : [{key: {name: "Tab", until: s.tap}}, {key: "Enter"}];
    const box = s.message && s.message.method === "PageMessage" && /^EventClick_Box(\d+)$/.exec(s.message.arg);
    if (!box) return [s];
    const choice = Number(box[1]);
    said[s.message.arg] = (said[s.message.arg] || 0) + 1;
    const heard = {heard: `CallFromJS[${s.message.arg}]`, times: said[s.message.arg]};
    if (bySwitch) return [{switch: {until: page, choice, marked: `Box${choice}`}}, heard];
    return [{key: {name: "Tab", until: page}}, ...Array(choice).fill({key: "Right"}), {marked: `Box${choice}`},
            {key: "Enter"}, heard];
  });
}

// The id of the element that a shown frame's page has marked with the focus ring's outline, after
// the frame has run what the player sent it; null when none has.
async function markedInAFrame(page, want) {
  let marked = null;
  for (let tries = 0; tries < 40 && marked !== want; ++tries) {
    if (tries) await new Promise((r) => setTimeout(r, 50));
    marked = null;
    for (const frame of page.frames().slice(1)) {
      const id = await frame.evaluate(() => {
        const outlined = [...document.querySelectorAll("*")].find((e) => {
          const style = getComputedStyle(e);
          return style.outlineStyle === "solid" && style.outlineColor === "rgb(255, 204, 0)";
        });
        return outlined ? outlined.id : null;
      }).catch(() => null);
      if (id) marked = id;
    }
  }
  return marked;
}

const keyNames = {Tab: "Tab", ShiftTab: "Shift+Tab", Enter: "Enter", Space: "Space", Escape: "Escape",
                  Left: "ArrowLeft", Right: "ArrowRight", Up: "ArrowUp", Down: "ArrowDown"};

// Plays steps of waits, frames, keys and switch presses with the browser's own keyboard and mouse;
// the switch is a click in a corner of the canvas, where no fruit or basket is, so that only the
// switch can carry a fruit. Then frames until the game ends.
async function playWithoutPointing(page, steps) {
  const box = await page.locator("#game").boundingBox();
  for (const s of steps) {
    if (await page.evaluate(() => window.player.ended)) break;
    if (s.wait !== undefined) {
      await page.evaluate((seconds) => {
        const until = window.player.time + seconds;
        while (!window.player.ended && window.player.time + 1e-9 < until) window.player.step(1);
      }, s.wait);
    } else if (s.frames !== undefined) {
      await step(page, s.frames);
    } else if (s.key !== undefined) {
      const {name, until} = typeof s.key === "string" ? {name: s.key} : s.key;
      for (let pressed = 0; ; ++pressed) {
        if (until && await page.evaluate(() => window.player.focused) === until) break;
        if (until && pressed > 64) throw new Error(`the focus never reached ${until}`);
        await page.keyboard.press(keyNames[name]);
        await step(page);
        if (!until) break;
      }
    } else if (s.switch !== undefined) {
      const {until, choice = -1} = s.switch;
      const there = () => page.evaluate(([path, n]) => window.player.focused === path &&
                                                         (n < 0 || window.player.focusedChoice === n), [until, choice]);
      for (let frame = 0; !(await there()); ++frame) {
        if (frame > 3000) throw new Error(`the scan never reached ${until} ${choice}`);
        await step(page);
      }
      if (s.switch.marked) assert.equal(await markedInAFrame(page, s.switch.marked), s.switch.marked);
      await page.mouse.click(box.x + 5, box.y + box.height - 5);
      await step(page);
    } else if (s.marked !== undefined) {
      assert.equal(await markedInAFrame(page, s.marked), s.marked);
    } else if (s.heard !== undefined) {
      const times = () => page.evaluate((line) => window.playerLog.filter((l) => l.includes(line)).length, s.heard);
      for (let frame = 0; (await times()) < s.times; ++frame) {
        if (frame > 300) throw new Error(`the player never heard ${s.heard}`);
        await step(page);
      }
    } else {
      throw new Error(`not a keyboard or switch step: ${JSON.stringify(s)}`);
    }
  }
  await page.evaluate(() => {
    const until = window.player.time + 600;
    while (!window.player.ended && window.player.time < until) window.player.step(1);
  });
}

// Whether the page's default action of each key press was stopped, seen after the canvas.
const recordKeyDefaults = (page) => page.evaluate(() => {
  window.keyDefaults = [];
  window.addEventListener("keydown", (event) => window.keyDefaults.push(event.defaultPrevented));
});

test("keyboard and switch play on the page: the bucket sample won by Tab and Enter, and by the switch", async (t) => {
  const bucket = JSON.parse(fs.readFileSync(path.join(examples, "bucket/win.script"), "utf8"));

  await t.test("with the mode, the keys play it to its golden and Tab stays on the canvas", async () => {
    const {page} = await open(web.browser, `${web.base}?sample=bucket&access=keyboard&manual=1`);
    try {
      await startUp(page);
      assert.equal(await page.evaluate(() => document.activeElement.id), "game");
      await recordKeyDefaults(page);
      await playWithoutPointing(page, byKeys(bucket));
      const lines = (await page.evaluate(() => window.playerEvents)).map((json) => JSON.stringify({call: "OnUnityEvent", args: [json]}));
      assert.equal(difference(lines, "bucket"), null);
      assert.equal(await page.evaluate(() => window.playerExit), 0);
      const defaults = await page.evaluate(() => window.keyDefaults);
      assert.ok(defaults.length > 20 && defaults.every((prevented) => prevented), "every game key keeps its default action away");
    } finally {
      await page.close();
    }
  });

  await t.test("with the switch mode, a click anywhere on the canvas is the switch", async () => {
    const {page} = await open(web.browser, `${web.base}?sample=bucket&access=switch&scan=0.5&manual=1`);
    try {
      await startUp(page);
      await playWithoutPointing(page, bySwitch(bucket));
      const lines = (await page.evaluate(() => window.playerEvents)).map((json) => JSON.stringify({call: "OnUnityEvent", args: [json]}));
      assert.equal(difference(lines, "bucket"), null);
    } finally {
      await page.close();
    }
  });

  await t.test("without it, the page keeps its keys and the game hears none", async () => {
    const {page} = await open(web.browser, `${web.base}?sample=bucket&manual=1`);
    try {
      await startUp(page);
      assert.equal(await page.evaluate(() => document.getElementById("game").hasAttribute("tabindex")), false);
      // Straight at the canvas, which the page's own Tab would never reach.
      const prevented = await page.evaluate(() => ["Tab", "Enter", "ArrowRight", " ", "Escape"].map((key) => {
        const event = new KeyboardEvent("keydown", {key, bubbles: true, cancelable: true});
        document.getElementById("game").dispatchEvent(event);
        window.player.step(2);
        return event.defaultPrevented;
      }));
      assert.deepEqual(prevented, [false, false, false, false, false]);
      assert.equal(await page.evaluate(() => window.player.focused), "");
    } finally {
      await page.close();
    }
  });
});

test("keyboard and switch play on the page: the end quiz's answers chosen inside its web page", async (t) => {
  const win = JSON.parse(fs.readFileSync(path.join(examples, "endquiz/win.script"), "utf8"));
  const android = fs.readFileSync(path.join(examples, "endquiz/win.android.jsonl"), "utf8").split("\n")
    .filter((l) => l.trim()).map((l) => JSON.parse(l)).find((call) => call.call === "ReceiveEndQuizGameResultJSON");
  for (const [name, query] of [["by keys", "access=keyboard"], ["by the switch", "access=switch&scan=0.5"]]) {
    await t.test(name, async () => {
      const {page} = await open(web.browser, `${web.base}?sample=endquiz&${query}&manual=1`);
      try {
        await startUp(page);
        await playWithoutPointing(page, endQuizWithoutPointing(win, query.includes("switch")));
        const lines = (await page.evaluate(() => window.playerEvents)).map((json) => JSON.stringify({call: "OnUnityEvent", args: [json]}));
        assert.equal(difference(lines, "endquiz"), null);
        const log = await page.evaluate(() => window.playerLog);
        assert.ok(log.some((line) => line.endsWith("gameResultJson: " + android.args[0])), "the answers the Android host hears");
        assert.ok(!log.some((line) => line.includes("CallFromJS[playerChoices")), "the page's count is not the game's");
      } finally {
        await page.close();
      }
    });
  }
});

test("the example page shows the download's bytes against the catalog's sizes", async () => {
  const catalog = JSON.parse(fs.readFileSync(path.join(site, "samples/bucket/catalog.json"), "utf8"));
  const total = catalog.bundles.reduce((sum, bundle) => sum + bundle.size, 0);
  const {page} = await open(web.browser, `${web.base}?sample=bucket&manual=1`);
  try {
    // About three seconds for the bundle, so that frames see it arrive.
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions",
                   {offline: false, latency: 0, downloadThroughput: total / 3, uploadThroughput: -1});
    let shown = null;
    await startUp(page, async () => {
      if (shown) return;
      shown = await page.evaluate(() => {
        const last = window.playerProgress[window.playerProgress.length - 1];
        return last && last.stage === "bundles" && last.bytes > 0 && last.bytes < last.total
          ? document.getElementById("loadingText").textContent : null;
      });
    });
    const reports = await page.evaluate(() => window.playerProgress);
    assert.ok(reports.some((r) => r.stage === "catalog"), JSON.stringify(reports.slice(0, 5)));
    // The total is known once the download has started, from the next frame on.
    const bundles = reports.filter((r) => r.stage === "bundles" && r.total > 0);
    assert.ok(bundles.length >= 3, `${bundles.length} reports while the bundle came in`);
    assert.ok(bundles.every((r, i) => r.total === total && (i === 0 || r.bytes >= bundles[i - 1].bytes)),
              JSON.stringify(bundles));
    assert.equal(bundles[bundles.length - 1].bytes, total);
    assert.match(shown || "", new RegExp(`^Downloading the game: \\d\\.\\d\\d MB of ${(total / 1e6).toFixed(2)} MB$`));
    assert.equal(reports[reports.length - 1].stage, "running");
    assert.equal(await page.evaluate(() => document.getElementById("loading").hidden), true);
  } finally {
    await page.close();
  }
});

test("bundles are kept across visits, checked against the catalog's SHA-256", async () => {
  const context = await web.browser.newContext();
  const bundleRequests = [];
  context.on("request", (request) => {
    if (request.url().endsWith(".zip")) bundleRequests.push(request.url());
  });
  const zip = `${web.base}samples/bucket/bucket.zip`;
  const {sha256} = JSON.parse(fs.readFileSync(path.join(site, "samples/bucket/catalog.json"), "utf8")).bundles[0];
  // The page's copy: its digest as the page computes it, or null.
  const keptDigest = (page) => page.evaluate((key) => new Promise((resolve) => {
    indexedDB.open("minigame-player").onsuccess = (e) => {
      e.target.result.transaction("bundles").objectStore("bundles").get(key).onsuccess = async (g) => {
        const entry = g.target.result;
        if (!entry) return resolve(null);
        const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", entry.body));
        resolve([...digest].map((b) => b.toString(16).padStart(2, "0")).join(""));
      };
    };
  }), zip);
  const visit = async (check) => {
    bundleRequests.length = 0;
    const {page, console} = await open(context, `${web.base}?sample=bucket&manual=1`);
    try {
      await startUp(page);
      assert.equal((await events(page))[0].eventName, "OnPreloadGame");
      // The copy is written after the bundle is in; wait for it before the page goes.
      const until = Date.now() + 10000;
      while (await keptDigest(page) !== sha256 && Date.now() < until) await new Promise((r) => setTimeout(r, 50));
      assert.equal(await keptDigest(page), sha256);
      await check(page, console);
    } finally {
      await page.close();
    }
  };
  try {
    await visit(async () => assert.deepEqual(bundleRequests, [zip]));
    await visit(async () => assert.deepEqual(bundleRequests, [], "the second visit downloads no bundle"));
    // A copy spoilt in the store is found out on use and fetched again.
    const spoil = await context.newPage();
    await spoil.goto(`${web.base}?sample=bucket&manual=1`);
    await spoil.evaluate((key) => new Promise((resolve) => {
      indexedDB.open("minigame-player").onsuccess = (e) => {
        const store = e.target.result.transaction("bundles", "readwrite").objectStore("bundles");
        store.get(key).onsuccess = (g) => {
          const entry = g.target.result;
          entry.body[100] ^= 0xff;
          store.put(entry, key).onsuccess = resolve;
        };
      };
    }), zip);
    await spoil.close();
    await visit(async (page, console) => {
      assert.deepEqual(bundleRequests, [zip]);
      assert.ok(console.some((line) => line.includes("does not match its SHA-256; fetching it again")), console.join("\n"));
    });
  } finally {
    await context.close();
  }
});

test("a body longer than allowed is refused while it streams in", async (t) => {
  const bucket = JSON.parse(fs.readFileSync(path.join(site, "samples/bucket/catalog.json"), "utf8"));
  const zip = fs.readFileSync(path.join(site, "samples/bucket/bucket.zip"));
  const catalogState = {};
  const bundleState = {};
  const fixtures = await startFixtureServer(site, {routes: {
    "/endless/catalog.json": endlessRoute(Buffer.from('{"version": 1, "keys": [], "bundles": []'), "application/json", catalogState),
    "/over/catalog.json": (request, response) => {
      response.writeHead(200, {"Content-Type": "application/json"});
      response.end(JSON.stringify(bucket));
    },
    "/over/bucket.zip": endlessRoute(zip, "application/zip", bundleState),
  }});
  const rows = [
    {name: "a catalog past 16 MiB", catalog: "endless/catalog.json", state: catalogState, limit: 16 << 20,
     event: "failed loading content catalog: ", detail: "is longer than 16777216 bytes"},
    {name: "a bundle past its size in the catalog", catalog: "over/catalog.json", state: bundleState, limit: zip.length,
     event: "failed downloading content", detail: `more data than the catalog's size of ${zip.length} bytes`},
  ];
  try {
    for (const row of rows) {
      await t.test(row.name, async (tt) => {
        const {page, console} = await open(web.browser, `${fixtures.base}fixture.html?catalog=${row.catalog}`);
        try {
          await startUp(page);
          const [failure] = await events(page);
          assert.equal(failure.eventName, "OnUnityStartupException");
          assert.ok(failure.data.message.includes(row.event), failure.data.message);
          assert.ok([failure.data.message, ...console].some((line) => line.includes(row.detail)), console.join("\n"));
          assert.equal((await page.evaluate(() => window.playerProgress)).pop().stage, "failed");
          // The page hung up soon after the limit, rather than at the end of a body that has none;
          // what the server wrote past it sat in the sockets' buffers (up to 32 MiB on loopback).
          const until = Date.now() + 5000;
          while (row.state.closedAt === null && Date.now() < until) await new Promise((r) => setTimeout(r, 20));
          assert.notEqual(row.state.closedAt, null, "the request was never closed");
          assert.ok(row.state.sent < row.limit + (64 << 20), `${row.state.sent} bytes sent`);
          tt.diagnostic(`the server had sent ${((row.state.sent - row.limit) / 1e6).toFixed(1)} MB past the limit ` +
                        `when the page hung up`);
        } finally {
          await page.close();
        }
      });
    }
  } finally {
    await fixtures.close();
  }
});

test("a font that a bundle ships is drawn with the page's FontFace; one that does not parse falls back", async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "player-font-"));
  const fixtures = await startFixtureServer(site, {mounts: {"/fixtures/": work}});
  try {
    const sample = path.join(work, "source");
    fs.cpSync(path.join(root, "tests/web/fixtures/bundle_font"), sample, {recursive: true});
    const font = fs.readFileSync("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
    fs.mkdirSync(path.join(sample, "bundle_font/fonts"));
    fs.writeFileSync(path.join(sample, "bundle_font/fonts/own.ttf"), font);
    fs.writeFileSync(path.join(sample, "bundle_font/fonts/broken.ttf"), font.subarray(0, 4096));
    const made = spawnSync("python3", [path.join(examples, "web/make_site.py"), "--sample", sample, path.join(work, "site")],
                           {encoding: "utf8"});
    assert.equal(made.status, 0, made.stderr);

    const page = await web.browser.newPage({viewport: {width: 960, height: 540}});
    const console = [];
    page.on("console", (message) => console.push(message.text()));
    // The canvas font of each text as it is drawn.
    await page.addInitScript(() => {
      window.drawnIn = {};
      const fillText = CanvasRenderingContext2D.prototype.fillText;
      CanvasRenderingContext2D.prototype.fillText = function(text, ...rest) {
        window.drawnIn[text] = this.font;
        return fillText.call(this, text, ...rest);
      };
    });
    try {
      await page.goto(`${fixtures.base}fixture.html?catalog=fixtures/site/catalog.json`);
      await page.waitForFunction(() => window.player || window.playerStartFailed);
      await startUp(page);
      await step(page, 30);
      const drawn = await page.evaluate(() => window.drawnIn);
      const family = /^\d+px "?(PlayerBundleFont\d+)"?, PlayerSans$/.exec(drawn["In the bundle's font"] || "");
      assert.ok(family, JSON.stringify(drawn));
      const faces = await page.evaluate(() => [...document.fonts].map((f) => [f.family.replace(/"/g, ""), f.status]));
      assert.deepEqual(faces.filter(([name]) => name.startsWith("PlayerBundleFont")), [[family[1], "loaded"]]);
      assert.match(drawn["In a font that does not parse"], /^\d+px PlayerSans$/);
      assert.match(drawn["In the player's font"], /^\d+px PlayerSans$/);
      const refusals = console.filter((line) => line.includes("cannot open the font"));
      assert.equal(refusals.length, 1, refusals.join("\n"));
      assert.match(refusals[0], /broken\.ttf; using the shipped font/);
    } finally {
      await page.close();
    }
  } finally {
    await fixtures.close();
    fs.rmSync(work, {recursive: true, force: true});
  }
});
