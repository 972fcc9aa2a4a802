// The example site (build/web/site) served by examples/web/serve.py on a free port, and Debian's
// Chromium headless, for the browser tests.
import {after, before} from "node:test";
import assert from "node:assert/strict";
import {spawn} from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import {chromium} from "playwright-core";

import {examples, root} from "./transcript.mjs";

export const site = path.join(root, "build/web/site");

/// {base, browser, close}: the site's URL and the browser; `close` ends both.
async function openSiteAndBrowser() {
  assert.ok(fs.existsSync(path.join(site, "player_module.wasm")), `${site} is missing: build it with ./run test web`);
  const server = spawn("python3", [path.join(examples, "web/serve.py"), site, "0"], {stdio: ["ignore", "pipe", "inherit"]});
  const base = await new Promise((resolve, reject) => {
    server.stdout.once("data", (line) => resolve(String(line).trim()));
    server.once("exit", (code) => reject(new Error(`the server ended (${code})`)));
  });
  const browser = await chromium.launch({
    executablePath: process.env.PLAYER_CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--autoplay-policy=no-user-gesture-required", "--disable-gpu"],
  });
  return {
    base,
    browser,
    close: async () => {
      await browser.close();
      server.kill();
    },
  };
}

/// The site and browser for every test of the calling file: {base, browser}, filled in before
/// the first test and closed after the last.
export function siteAndBrowser() {
  const shared = {};
  before(async () => Object.assign(shared, await openSiteAndBrowser()));
  after(async () => {
    if (shared.close) await shared.close();
  });
  return shared;
}

/// Keeps the player's log, as it goes to the console, in the page (window.playerLog), so that a
/// test reads it in step with the frames. Call before the page loads.
export function keepPlayerLog(page) {
  return page.addInitScript(() => {
    if (window.parent !== window) return;
    window.playerLog = [];
    for (const level of ["log", "warn", "error"]) {
      const original = console[level].bind(console);
      console[level] = (...args) => {
        window.playerLog.push(args.map(String).join(" "));
        original(...args);
      };
    }
  });
}
