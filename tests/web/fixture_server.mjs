// A web server for browser tests on 127.0.0.1: the site's files (the player, its fonts), a page
// that starts the player on any catalog (/fixture.html?catalog=URL), folders mounted under a
// prefix, and routes of the test's own for servers that misbehave.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";

const types = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".json": "application/json",
               ".zip": "application/zip", ".ttf": "font/ttf"};

// Frames run when the test asks (manual), as on the example page with ?manual=1.
const fixturePage = `<!doctype html>
<html><head><meta charset="utf-8"></head>
<body style="margin:0"><canvas id="game" style="width:960px;height:540px;display:block"></canvas>
<script src="player.js"></script>
<script>
"use strict";
const catalog = new URL(new URLSearchParams(location.search).get("catalog"), location.href).href;
window.playerEvents = [];
window.playerProgress = [];
startPlayer({
  canvas: document.getElementById("game"),
  manual: true,
  page: {
    UnityGetGameUrl: () => catalog,
    UnityGetGameDir: () => catalog.replace(/\\/[^/]*$/, ""),
    UnityGetGameJson: () => "",
    UnityGetGameType: () => "",
    UnityGetTimeoutSeconds: () => 0,
    OnUnityEvent: (json) => window.playerEvents.push(json),
  },
  onProgress: (progress) => window.playerProgress.push(progress),
}).then((player) => { window.player = player; }, (e) => { window.playerStartFailed = String(e); });
</script></body></html>`;

/// Starts the server; `routes` maps a path to a handler (request, response). `mounts` maps a
/// prefix ("/fixtures/") to a folder.
export async function startFixtureServer(site, {routes = {}, mounts = {}} = {}) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://localhost");
    if (routes[url.pathname]) return routes[url.pathname](request, response);
    if (url.pathname === "/fixture.html") {
      response.writeHead(200, {"Content-Type": "text/html"});
      return response.end(fixturePage);
    }
    let root = site;
    let relative = url.pathname;
    for (const [prefix, folder] of Object.entries(mounts)) {
      if (relative.startsWith(prefix)) {
        root = folder;
        relative = relative.slice(prefix.length);
      }
    }
    const file = path.resolve(root, "." + path.posix.normalize("/" + decodeURIComponent(relative)));
    if (!file.startsWith(path.resolve(root) + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      return response.end();
    }
    response.writeHead(200, {"Content-Type": types[path.extname(file)] || "application/octet-stream",
                             "Cache-Control": "no-store"});
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    base: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}

/// A route that sends `head`, then bytes for ever, as fast as the client takes them; `state`
/// counts what was sent and notes when the client went away.
export function endlessRoute(head, type, state) {
  return (request, response) => {
    response.writeHead(200, {"Content-Type": type, "Cache-Control": "no-store"});
    state.sent = 0;
    state.closedAt = null;
    response.on("close", () => { state.closedAt = Date.now(); });
    const filler = Buffer.alloc(64 * 1024, 0x20);
    const pump = () => {
      while (!response.destroyed) {
        state.sent += filler.length;
        if (!response.write(filler)) return response.once("drain", pump);
      }
    };
    state.sent += head.length;
    response.write(head);
    pump();
  };
}
