#pragma once

#include <optional>
#include <string>

#include "engine/content/color.h"

namespace engine {

/// The page bridge of keyboard and switch play (engine/webview/page_choices.js): every web view
/// engine that runs pages runs it first in each page, right after the page's channel `Unity.call`.
/// It defines `window.playerChoices` and sends the page's count of choices as a page message.
extern const char kPageChoicesScript[];

/// The count of choices in the bridge's message "playerChoices:N" (N in decimal, at most four
/// digits); none for any other message.
std::optional<int> ChoiceCountIn(const std::string& message);
/// The scripts that mark choice `index` (none for -1) with an outline `width` pixels wide, and
/// that click choice `index`. A page without the bridge ignores them.
std::string MarkChoiceScript(int index, int width, const Color& color);
std::string ClickChoiceScript(int index);

}  // namespace engine
