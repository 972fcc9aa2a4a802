// Golden transcripts of the web page host: the calls a sample's script NAME.script makes, one JSON
// line each, in examples/<sample>/NAME.web.jsonl. Load times are measured, so in the
// "OnPreloadGame" event each time need only be a number under the same name.
import fs from "node:fs";
import path from "node:path";
import {fileURLToPath} from "node:url";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const examples = path.join(root, "examples");

/// Every sample's play script that has a web golden: [{sample, script}] with the script's name
/// ("win", "lose"), samples in order.
export function scripts() {
  return fs.readdirSync(examples).sort().flatMap((sample) => {
    const folder = path.join(examples, sample);
    if (!fs.statSync(folder).isDirectory()) return [];
    return fs.readdirSync(folder).filter((file) => file.endsWith(".script")).sort()
      .map((file) => file.slice(0, -".script".length))
      .filter((script) => fs.existsSync(path.join(folder, script + ".web.jsonl")))
      .map((script) => ({sample, script}));
  });
}

export function golden(sample, script = "win") {
  return fs.readFileSync(path.join(examples, sample, script + ".web.jsonl"), "utf8").split("\n").filter((l) => l.trim());
}

function preloadEvent(call) {
  if (!call || call.call !== "OnUnityEvent" || !Array.isArray(call.args) || call.args.length !== 1) return null;
  try {
    const event = JSON.parse(call.args[0]);
    return event && event.eventName === "OnPreloadGame" ? event : null;
  } catch {
    return null;
  }
}

function same(got, want) {
  if (JSON.stringify(got) === JSON.stringify(want)) return true;
  const wantEvent = preloadEvent(want);
  const gotEvent = preloadEvent(got);
  if (!wantEvent || !gotEvent || typeof gotEvent.data !== "object") return false;
  const keys = Object.keys(wantEvent.data);
  return Object.keys(gotEvent.data).length === keys.length &&
      keys.every((key) => typeof gotEvent.data[key] === "number");
}

/// Null when `lines` match the golden of the sample's script, else what differs first.
export function difference(lines, sample, script = "win") {
  const expected = golden(sample, script);
  for (let i = 0; i < Math.max(lines.length, expected.length); ++i) {
    if (i >= lines.length) return `call ${i} missing: ${expected[i]}`;
    if (i >= expected.length) return `call ${i} extra: ${lines[i]}`;
    let got;
    try {
      got = JSON.parse(lines[i]);
    } catch {
      return `call ${i} is not JSON: ${lines[i]}`;
    }
    if (!same(got, JSON.parse(expected[i]))) return `call ${i}: got ${lines[i]}, want ${expected[i]}`;
  }
  return null;
}
