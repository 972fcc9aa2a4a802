// The page functions, as the page hands them to the player (Module.page) or as globals.
mergeInto(LibraryManager.library, {
  $playerPageFunction: function(name) {
    const page = Module["page"] || {};
    const found = typeof page[name] === "function" ? page[name] : globalThis[name];
    return typeof found === "function" ? found : null;
  },
  $playerPageText: function(text) {
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  },
  $playerPageCall__deps: ["$playerPageFunction", "$playerPageText"],
  $playerPageCall: function(functionName, error) {
    const name = UTF8ToString(functionName);
    const f = playerPageFunction(name);
    try {
      if (!f) throw new Error("the page has no function " + name);
      return {value: f()};
    } catch (e) {
      HEAP32[error >> 2] = playerPageText(name + ": " + (e && e.message ? e.message : String(e)));
      return null;
    }
  },
  player_page_string__deps: ["$playerPageCall", "$playerPageText"],
  player_page_string: function(functionName, error) {
    const result = playerPageCall(functionName, error);
    if (!result) return 0;
    return playerPageText(result.value === undefined || result.value === null ? "" : String(result.value));
  },
  player_page_int__deps: ["$playerPageCall"],
  player_page_int: function(functionName, error) {
    const result = playerPageCall(functionName, error);
    if (!result) return 0;
    const number = Number(result.value);
    return Number.isFinite(number) ? Math.trunc(Math.max(-2147483648, Math.min(2147483647, number))) : 0;
  },
  player_page_event__deps: ["$playerPageFunction"],
  player_page_event: function(json) {
    const text = UTF8ToString(json);
    const f = playerPageFunction("OnUnityEvent");
    try {
      if (!f) throw new Error("the page has no function OnUnityEvent");
      f(text);
    } catch (e) {
      console.error("OnUnityEvent: " + (e && e.message ? e.message : String(e)) + "; the message was " + text);
    }
  },
});
