/*
 * Cuts a word into UTF-8 characters by the range of each lead byte; 0xC3, for example, takes two
 * bytes.
 */
#include "templates/platformer/platformer_letters.h"

namespace platformer {

std::vector<std::string> Letters(std::string_view word) {
  std::vector<std::string> letters;
  for (std::size_t i = 0; i < word.size();) {
    const auto lead = static_cast<unsigned char>(word[i]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence cut short by the word's end keeps its remaining bytes.
    if (i + length > word.size()) length = word.size() - i;
    letters.emplace_back(word.substr(i, length));
    i += length;
  }
  return letters;
}

}  // namespace platformer
