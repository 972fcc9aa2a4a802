// The page bridge of keyboard and switch play, run first in every page of a web view after the
// page's channel (Unity.call). It finds the page's choices, in document order: buttons, elements
// with role="button", with a tabindex of 0 or more, or with an onclick attribute, that are shown
// and not disabled. It says how many there are as the message "playerChoices:N" whenever that
// changes, and gives the player window.playerChoices: count(), mark(n, width, colour) (an outline
// on choice n inside its edge; none for -1) and click(n) (as a click on it, so the page's own
// handler runs).
(function () {
  "use strict";
  if (window.playerChoices) return;
  var unity = window.Unity;
  var marked = null;
  var kept = null;
  var reported = 0;
  var pending = false;

  function isChoice(element) {
    if (element.disabled) return false;
    var named = element.localName === "button" || element.getAttribute("role") === "button" ||
        element.hasAttribute("onclick") || parseInt(element.getAttribute("tabindex"), 10) >= 0;
    if (!named || !element.getClientRects().length) return false;
    return getComputedStyle(element).visibility === "visible";
  }

  function choices() {
    var found = document.querySelectorAll("button, [role], [tabindex], [onclick]");
    var list = [];
    for (var i = 0; i < found.length; ++i) {
      if (isChoice(found[i])) list.push(found[i]);
    }
    return list;
  }

  function keep(element, name) {
    return [name, element.style.getPropertyValue(name), element.style.getPropertyPriority(name)];
  }

  function unmark() {
    if (!marked) return;
    for (var i = 0; i < kept.length; ++i) {
      if (kept[i][1]) {
        marked.style.setProperty(kept[i][0], kept[i][1], kept[i][2]);
      } else {
        marked.style.removeProperty(kept[i][0]);
      }
    }
    marked = null;
  }

  function report() {
    pending = false;
    var count = choices().length;
    if (count === reported || !unity || typeof unity.call !== "function") return;
    reported = count;
    unity.call("playerChoices:" + count);
  }

  function later() {
    if (pending) return;
    pending = true;
    setTimeout(report, 0);
  }

  function start() {
    report();
    new MutationObserver(later).observe(document.documentElement, {subtree: true, childList: true, attributes: true});
    window.addEventListener("resize", later);
    window.addEventListener("load", later);
  }

  window.playerChoices = {
    count: function () { return choices().length; },
    mark: function (index, width, colour) {
      unmark();
      var element = choices()[index];
      if (!element) return;
      var size = (width > 0 ? width : 3) + "px";
      kept = [keep(element, "outline"), keep(element, "outline-offset")];
      marked = element;
      element.style.setProperty("outline", size + " solid " + (colour || "rgb(255, 204, 0)"), "important");
      element.style.setProperty("outline-offset", "-" + size, "important");
      if (element.scrollIntoView) element.scrollIntoView({block: "nearest", inline: "nearest"});
    },
    click: function (index) {
      var element = choices()[index];
      if (!element) return;
      if (typeof element.click === "function") {
        element.click();
      } else {
        element.dispatchEvent(new MouseEvent("click", {bubbles: true, cancelable: true, view: window}));
      }
    },
  };
  if (document.readyState === "loading") {
    document.addEventListener("DOMContentLoaded", start);
  } else {
    start();
  }
})();
