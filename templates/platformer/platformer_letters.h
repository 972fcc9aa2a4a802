#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platformer {

/// The letters of a word, one entry per character: a UTF-8 sequence stays one letter.
std::vector<std::string> Letters(std::string_view word);

}  // namespace platformer
