#pragma once

#include <string>
#include <string_view>

namespace endQuizBattleHandler {

/// Replaces every backslash escape of regular-expression syntax by the character it stands for:
/// \a \b \e \f \n \r \t \v, \xHH, \uHHHH (surrogate pairs joined), up to three octal digits,
/// \cX (a control letter), and a backslash before any other character that is not a letter, a
/// digit or "_" (that character itself). The result is UTF-8. Throws `engine::FormatError` for
/// any other escape (\q, \8, \_), a short \x or \u, and a backslash at the end.
std::string RegexUnescape(std::string_view text);

}  // namespace endQuizBattleHandler
