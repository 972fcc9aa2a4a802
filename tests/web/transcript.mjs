// Golden transcripts of the web page host: the calls a sample's script makes, one JSON line each,
// in examples/<sample>/win.web.jsonl. Load times are measured, so in the "OnPreloadGame" event
// each time need only be a number under the same name.
import fs from "node:fs";
import path from "node:path";
import {fileURLToPath} from "node:url";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const examples = path.join(root, "examples");

/// Every sample with a winning script and its web golden.
export function samples() {
  return fs.readdirSync(examples).filter((name) =>
    fs.existsSync(path.join(examples, name, "win.script")) && fs.existsSync(path.join(examples, name, "win.web.jsonl")))
    .sort();
}

export function golden(sample) {
  return fs.readFileSync(path.join(examples, sample, "win.web.jsonl"), "utf8").split("\n").filter((l) => l.trim());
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

/// Null when `lines` match the sample's golden, else what differs first.
export function difference(lines, sample) {
  const expected = golden(sample);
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
