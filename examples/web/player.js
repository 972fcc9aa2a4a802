// Starts the player on a canvas of the page. The page gives it its page functions (the same
// names the player calls: UnityGetGameUrl, UnityGetGameDir, UnityGetGameJson, UnityGetGameType,
// UnityGetTimeoutSeconds, OnUnityEvent) and gets back a handle with SendMessage for messages
// to the game.
//
//   const player = await startPlayer({canvas, page, base: "./"});
//   player.SendMessage("SpeechToTextHandler", "GetSpeechResult", "satu dua");
//
// Options: `views`, an element over the canvas for the web views (sandboxed iframes) the game
// opens; `manual: true` runs frames only when `player.step(n)` asks, each 1/60 s long (tests);
// `onExit(code)` is called once the player has ended; `onProgress({stage, bytes, total})` while
// the game starts, whenever it changes (see playerLoadingProgress).
"use strict";

async function startPlayer({canvas, page, views = null, base = "./", manual = false, onExit = () => {},
                            onProgress = () => {}}) {
  const fonts = [["PlayerSans", "DejaVuSans.ttf", "normal"], ["PlayerSans", "DejaVuSans-Bold.ttf", "bold"]];
  await Promise.all(fonts.map(async ([family, file, weight]) => {
    const face = new FontFace(family, "url(" + base + file + ")", {weight});
    document.fonts.add(await face.load());
  }));
  if (typeof createPlayerModule !== "function") {
    await new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = base + "player_module.js";
      script.onload = resolve;
      script.onerror = () => reject(new Error("cannot load " + script.src));
      document.head.appendChild(script);
    });
  }
  const module = await createPlayerModule({
    page,
    playerCanvas: canvas,
    playerViews: views,
    locateFile: (file) => base + file,
    // A bundle's own font (a family the player adds to the page) comes first when there is one.
    playerFont: (pixels, style, family = "") => ((style & 2) ? "italic " : "") + ((style & 1) ? "bold " : "") + pixels +
        "px " + (family ? "\"" + family + "\", " : "") + "PlayerSans",
  });

  // The canvas's backing store follows its size on the page, in device pixels.
  const fit = () => {
    const rect = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(rect.width * ratio));
    const height = Math.max(1, Math.round(rect.height * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    return [width, height];
  };
  const [width, height] = fit();
  if (module._player_create(width, height) !== 0) throw new Error("the player did not start (see the console)");

  // Pointers: the mouse is -1, fingers get 0, 1, 2… in the order they went down.
  const fingers = new Map();
  const position = (event) => {
    const rect = canvas.getBoundingClientRect();
    const x = (event.clientX - rect.left) * canvas.width / rect.width;
    const y = canvas.height - (event.clientY - rect.top) * canvas.height / rect.height;
    return [x, y];
  };
  const idOf = (event, down) => {
    if (event.pointerType === "mouse") return -1;
    if (down && !fingers.has(event.pointerId)) {
      const used = new Set(fingers.values());
      let id = 0;
      while (used.has(id)) ++id;
      fingers.set(event.pointerId, id);
    }
    return fingers.has(event.pointerId) ? fingers.get(event.pointerId) : null;
  };
  const pointer = (kind) => (event) => {
    if (event.pointerType === "mouse" && event.button > 0 && kind !== 1) return;
    const id = idOf(event, kind === 0);
    if (id === null) return;
    if (kind === 0) canvas.setPointerCapture(event.pointerId);
    const [x, y] = position(event);
    module._player_pointer(kind, id, x, y);
    if (kind === 2) fingers.delete(event.pointerId);
    event.preventDefault();
  };
  canvas.style.touchAction = "none";
  canvas.addEventListener("pointerdown", pointer(0));
  canvas.addEventListener("pointermove", pointer(1));
  canvas.addEventListener("pointerup", pointer(2));
  canvas.addEventListener("pointercancel", pointer(2));

  const keyboard = playerKeyboard(canvas, module);
  const progress = playerLoadingProgress(module, onProgress);

  let ended = false;
  const frame = (seconds) => {
    if (ended) return false;
    const [w, h] = fit();
    module._player_resize(w, h);
    if (module._player_frame(seconds) !== 0) {
      ended = true;
      keyboard.stop();
      progress.update();
      onExit(module._player_exit_code());
    } else {
      keyboard.update();
      progress.update();
    }
    return !ended;
  };
  if (!manual) {
    let last = null;
    const tick = (now) => {
      const seconds = last === null ? 1 / 60 : Math.min((now - last) / 1000, 0.1);
      last = now;
      if (frame(seconds)) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }

  return {
    SendMessage: (object, method, arg = "") =>
      module.ccall("player_send_message", null, ["string", "string", "string"], [object, method, String(arg)]),
    step: (frames = 1) => {
      for (let i = 0; i < frames && frame(1 / 60); ++i) {}
      return !ended;
    },
    get ended() { return ended; },
    get startingUp() { return module._player_is_starting_up() === 1; },
    get time() { return module._player_time(); },
    // The path of the object the keyboard focus is on, "" when none (tests).
    get focused() {
      const pointer = module._player_focused_path();
      const path = module.UTF8ToString(pointer);
      module._free(pointer);
      return path;
    },
    // Which choice of the focused web page has the focus, -1 on anything else (tests).
    get focusedChoice() { return module._player_focused_choice(); },
    // Where a play script's target is ("Stage/Stage1/Item", {world: [x, y]} or {screen: [x, y]}),
    // in page pixels from the canvas's top-left corner; null when it cannot be found (tests).
    targetPoint: (target) => {
      const kind = typeof target === "string" ? 0 : target.world ? 1 : 2;
      const [x, y] = typeof target === "string" ? [0, 0] : (target.world || target.screen);
      const pointer = module.ccall("player_target_point", "number", ["number", "string", "number", "number"],
                                   [kind, typeof target === "string" ? target : "", x, y]);
      const text = module.UTF8ToString(pointer);
      module._free(pointer);
      if (!text) return null;
      const [px, py] = text.split(",").map(Number);
      const rect = canvas.getBoundingClientRect();
      return [rect.left + px * rect.width / canvas.width, rect.top + (canvas.height - py) * rect.height / canvas.height];
    },
  };
}

// Keys reach the game only while its keyboard access mode is on (the host's accessModes has
// "keyboard"): the canvas then takes the focus and keeps Tab, so that Tab moves the game's focus
// ring rather than the page's focus. Without the mode the page keeps every key.
function playerKeyboard(canvas, module) {
  // The codes of the player's focus keys (player_key).
  const keys = {ArrowLeft: 4, ArrowRight: 5, ArrowUp: 6, ArrowDown: 7, Enter: 2, " ": 2, Escape: 3};
  const keyOf = (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey) return undefined;
    return event.key === "Tab" ? (event.shiftKey ? 1 : 0) : keys[event.key];
  };
  const onKey = (event) => {
    const key = keyOf(event);
    if (key === undefined) return;
    event.preventDefault();
    if (event.repeat && key !== 0 && key !== 1) return;  // a held Enter taps once, a held arrow holds
    module._player_key(key);
  };
  const onKeyUp = (event) => {
    const key = keyOf(event);
    if (key === undefined) return;
    event.preventDefault();
    module._player_key_up(key);
  };
  let on = false;
  return {
    update: () => {
      if (on || module._player_keyboard_mode() !== 1) return;
      on = true;
      canvas.tabIndex = 0;
      canvas.addEventListener("keydown", onKey);
      canvas.addEventListener("keyup", onKeyUp);
      if (!document.activeElement || document.activeElement === document.body) canvas.focus();
    },
    stop: () => {
      if (!on) return;
      on = false;
      canvas.removeEventListener("keydown", onKey);
      canvas.removeEventListener("keyup", onKeyUp);
      canvas.removeAttribute("tabindex");
    },
  };
}

// The start-up's progress for the page: `stage` "catalog" (its bytes so far; `total` 0, as a
// catalog's size is not known ahead), "bundles" (bytes of the game's bundles so far of their
// `total` from the catalog, 0 until the download has started; bundles kept from an earlier
// visit count whole), "scene" (the game
// scene loads), then "running" or "failed". Reported once per change.
function playerLoadingProgress(module, onProgress) {
  const stages = ["starting", "catalog", "bundles", "scene", "running", "failed"];
  let last = "";
  return {
    update: () => {
      if (last === "running" || last === "failed") return;
      const report = {
        stage: stages[module._player_loading_progress(0)] || "starting",
        bytes: module._player_loading_progress(1),
        total: module._player_loading_progress(2),
      };
      const text = report.stage + " " + report.bytes + " " + report.total;
      if (text === last) return;
      last = report.stage === "running" || report.stage === "failed" ? report.stage : text;
      onProgress(report);
    },
  };
}
