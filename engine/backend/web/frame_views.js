// The web views of a web page as sandboxed iframes in Module.playerViews; frame_web_view.cpp
// drives them. State lives in Module.playerFrameViews: the views by id and the count of messages
// that came from no frame of ours.
mergeInto(LibraryManager.library, {
  // The first script of every frame's document, with its load's token; it keeps its own names
  // to itself and gives the page Unity.call.
  $playerFrameBridge: function(options) {
    var parentWindow = window.parent;
    var post = function(kind, text) {
      parentWindow.postMessage({playerWebView: kind, token: options.token, text: String(text)}, "*");
    };
    window.Unity = {call: function(message) { post("message", message); }};
    if (options.ua) {
      try {
        Object.defineProperty(navigator, "userAgent", {get: function() { return options.ua; }});
      } catch (e) {}
    }
    window.addEventListener("message", function(event) {
      var data = event.data;
      if (event.source !== parentWindow || !data || data.playerWebView !== "run") return;
      try {
        (0, eval)(String(data.script));
      } catch (e) {
        post("error", "a script failed: " + (e && e.message ? e.message : String(e)));
      }
    });
    // The page stays on its HTML: a link goes nowhere and is reported instead.
    window.addEventListener("click", function(event) {
      var link = event.target && event.target.closest ? event.target.closest("a[href]") : null;
      if (!link || link.getAttribute("href").charAt(0) === "#") return;
      event.preventDefault();
      post("hooked", link.href);
    }, true);
  },

  $playerFrameState: function() {
    if (Module.playerFrameViews) return Module.playerFrameViews;
    var state = {views: {}, ignored: 0, closed: new WeakSet()};
    Module.playerFrameViews = state;
    var kinds = {message: 0, error: 1, hooked: 5};
    window.addEventListener("message", function(event) {
      var data = event.data;
      if (!data || typeof data !== "object" || typeof data.playerWebView !== "string") return;  // not for us
      if (!event.source || state.closed.has(event.source)) return;  // a frame closed meanwhile
      var view = null;
      for (var id in state.views) {
        if (state.views[id].frame.contentWindow === event.source) view = state.views[id];
      }
      // With an opaque origin, the sending window is the only sign of who spoke.
      if (!view) {
        state.ignored++;
        return;
      }
      // A document the frame left (or that took its place) has not its current token.
      var kind = kinds[data.playerWebView];
      if (data.token !== view.token || typeof kind !== "number") return;
      view.events.push([kind, String(data.text)]);
    });
    return state;
  },

  $playerFrameText: function(text) {
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  },

  $playerFrameLoad__deps: ["$playerFrameBridge"],
  $playerFrameLoad: function(view, html) {
    var bytes = new Uint8Array(16);
    crypto.getRandomValues(bytes);
    view.token = Array.from(bytes, function(b) { return (b + 256).toString(16).slice(1); }).join("");
    var options = JSON.stringify({token: view.token, ua: view.ua}).replace(/</g, "\\u003c");
    // Then the page bridge of keyboard play (engine/webview/page_choices.js), which speaks
    // through Unity.call.
    var bridge = "<script>(" + playerFrameBridge.toString() + ")(" + options + ");\n" +
        view.choices.replace(/<\//g, "<\\/") + "</script>";
    // After the doctype, so that the page keeps its standards mode.
    var doctype = /^\s*<!doctype[^>]*>/i.exec(html);
    var at = doctype ? doctype[0].length : 0;
    view.html = html;
    view.loading = true;
    view.frame.srcdoc = html.slice(0, at) + bridge + html.slice(at);
  },

  $playerFrameRun: function(view, script) {
    if (view.loading || !view.html) {
      view.scripts.push(script);
      return;
    }
    var target = view.frame.contentWindow;  // none once the page took the frame out of the document
    if (target) target.postMessage({playerWebView: "run", script: script}, "*");
  },

  $playerFrameLoaded__deps: ["$playerFrameLoad", "$playerFrameRun"],
  $playerFrameLoaded: function(view) {
    if (view.blanking) {
      view.blanking = false;
      return;
    }
    if (view.loading) {
      view.loading = false;
      view.events.push([4, "about:srcdoc"]);
      var scripts = view.scripts;
      view.scripts = [];
      for (var i = 0; i < scripts.length; ++i) playerFrameRun(view, scripts[i]);
      return;
    }
    if (!view.html) return;  // the frame's first, empty document
    // A load nobody asked for: the page's own script sent it elsewhere. It gets its HTML back
    // once; a page that leaves again is left blank.
    view.events.push([5, "(unknown)"]);
    if (!view.restored) {
      view.restored = true;
      playerFrameLoad(view, view.html);
    } else {
      view.events.push([1, "the page left its HTML again; it stays blank"]);
      view.html = "";
      view.token = "";
      view.blanking = true;
      view.frame.srcdoc = "";
    }
  },

  // Each frame where its rectangle is on the canvas now: the rectangle was given in the canvas's
  // pixels of that moment, so a canvas resized on the page carries its frames along.
  $playerFrameLayout__deps: ["$playerFrameState"],
  $playerFrameLayout: function() {
    var state = playerFrameState();
    var canvas = Module.playerCanvas;
    var box = Module.playerViews;
    if (!canvas || !box) return;
    var ids = Object.keys(state.views);
    if (!ids.length) return;
    var c = canvas.getBoundingClientRect();
    var b = box.getBoundingClientRect();
    var left = c.left - b.left - box.clientLeft;
    var top = c.top - b.top - box.clientTop;
    var key = [left, top, c.width, c.height].join(",");
    for (var i = 0; i < ids.length; ++i) {
      var view = state.views[ids[i]];
      var place = key + "|" + view.rect.join(",") + "|" + view.screen.join(",");
      if (place === view.placed) continue;
      view.placed = place;
      var sx = c.width / view.screen[0];
      var sy = c.height / view.screen[1];
      var style = view.frame.style;
      style.left = (left + view.rect[0] * sx) + "px";
      style.top = (top + view.rect[1] * sy) + "px";
      style.width = (view.rect[2] * sx) + "px";
      style.height = (view.rect[3] * sy) + "px";
    }
  },

  player_views_ready: function() {
    var box = Module.playerViews;
    return box && typeof box.appendChild === "function" ? 1 : 0;
  },

  player_view_open__deps: ["$playerFrameState", "$playerFrameLoaded"],
  player_view_open: function(id, transparent, ua, bridge) {
    var state = playerFrameState();
    var frame = document.createElement("iframe");
    frame.setAttribute("sandbox", "allow-scripts");
    frame.style.cssText = "position:absolute;left:0;top:0;width:0;height:0;border:0;margin:0;padding:0;" +
        "visibility:hidden;pointer-events:auto;background:" + (transparent ? "transparent" : "#fff");
    Module.playerViews.appendChild(frame);
    var view = {frame: frame, events: [], scripts: [], html: "", token: "", ua: UTF8ToString(ua),
                choices: UTF8ToString(bridge), loading: false,
                restored: false, blanking: false, rect: [0, 0, 0, 0], screen: [1, 1], placed: ""};
    frame.addEventListener("load", function() { playerFrameLoaded(view); });
    state.views[id] = view;
  },

  player_view_close__deps: ["$playerFrameState"],
  player_view_close: function(id) {
    var state = playerFrameState();
    var view = state.views[id];
    if (!view) return;
    if (view.frame.contentWindow) state.closed.add(view.frame.contentWindow);
    view.frame.remove();
    delete state.views[id];
  },

  player_view_load__deps: ["$playerFrameState", "$playerFrameLoad"],
  player_view_load: function(id, html) {
    var view = playerFrameState().views[id];
    if (!view) return;
    view.restored = false;
    view.blanking = false;
    playerFrameLoad(view, UTF8ToString(html));
  },

  player_view_run__deps: ["$playerFrameState", "$playerFrameRun"],
  player_view_run: function(id, script) {
    var view = playerFrameState().views[id];
    if (view) playerFrameRun(view, UTF8ToString(script));
  },

  player_view_rect__deps: ["$playerFrameState", "$playerFrameLayout"],
  player_view_rect: function(id, x, y, width, height) {
    var view = playerFrameState().views[id];
    if (!view) return;
    var canvas = Module.playerCanvas;
    view.rect = [x, y, width, height];
    view.screen = [Math.max(1, canvas ? canvas.width : 1), Math.max(1, canvas ? canvas.height : 1)];
    playerFrameLayout();
  },

  player_view_visible__deps: ["$playerFrameState"],
  player_view_visible: function(id, visible) {
    var view = playerFrameState().views[id];
    if (view) view.frame.style.visibility = visible ? "visible" : "hidden";
  },

  player_views_layout__deps: ["$playerFrameLayout"],
  player_views_layout: function() { playerFrameLayout(); },

  // The next thing a frame said ([kind, text]), its text malloc'd; 0 when there is none.
  player_view_next_event__deps: ["$playerFrameState", "$playerFrameText"],
  player_view_next_event: function(id, kind) {
    var view = playerFrameState().views[id];
    if (!view || !view.events.length) return 0;
    var event = view.events.shift();
    HEAP32[kind >> 2] = event[0];
    return playerFrameText(event[1]);
  },

  player_views_ignored__deps: ["$playerFrameState"],
  player_views_ignored: function() { return playerFrameState().ignored; },
});
