// The WebAssembly build of the player program, headless under node, plays every sample's scripts
// to their web goldens: the engine, content, physics and templates as compiled for the browser.
// Its web views are the recording ones: a script's page messages stand in for the pages.
import {test} from "node:test";
import assert from "node:assert/strict";
import {spawnSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import {difference, examples, root, scripts} from "./transcript.mjs";

const player = path.join(root, "build/web/apps/player/player.js");

test("the WebAssembly player program plays every sample to its web golden under node", {concurrency: true}, async (t) => {
  assert.ok(fs.existsSync(player), `${player} is missing: build it with ./run test web`);
  await Promise.all(scripts().map(({sample, script}) => t.test(`${sample} ${script}`, () => {
    const data = fs.mkdtempSync(path.join(os.tmpdir(), "player-web-"));
    try {
      // A sample with a gameDataJSON.json is played with it as the host's game data.
      const extras = [];
      const gameData = path.join(examples, sample, "gameDataJSON.json");
      if (fs.existsSync(gameData)) {
        const file = path.join(data, "extras.json");
        fs.writeFileSync(file, JSON.stringify({gameDataJSON: fs.readFileSync(gameData, "utf8")}));
        extras.push("--extras", file);
      }
      const run = spawnSync(process.execPath,
          ["--no-experimental-fetch", player, "run", path.join(examples, sample, "catalog.json"), "--script",
           path.join(examples, sample, script + ".script"), "--host", "web", "--data", data, ...extras],
          {encoding: "utf8", timeout: 240000, maxBuffer: 64 << 20});
      assert.equal(run.status, 0, `exit ${run.status}; stderr ends:\n${(run.stderr || "").slice(-2000)}`);
      const lines = run.stdout.split("\n").filter((line) => line.startsWith("{\"call\""));
      assert.equal(difference(lines, sample, script), null);
    } finally {
      fs.rmSync(data, {recursive: true, force: true});
    }
  })));
});
