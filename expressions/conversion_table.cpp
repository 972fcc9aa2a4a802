/*
 * Builds the conversion keys once and finds them by binary search. The entries stay in the order
 * they were made, while a separate array of their positions, sorted by key, serves the search. All
 * kinds must be added before the sort, since the positions refer to the finished list.
 */
#include "expressions/conversion_table.h"

#include "expressions/character_classes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace expressions {

const ConversionTable& ConversionTable::Instance() {
  static const ConversionTable table;
  return table;
}

ConversionTable::ConversionTable() {
  for (int type = 0; type < kUnitTypeCount; ++type) AddKind(static_cast<UnitType>(type));
  sortedByKey.resize(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) sortedByKey[i] = static_cast<std::uint16_t>(i);
  std::sort(sortedByKey.begin(), sortedByKey.end(),
            [this](std::uint16_t a, std::uint16_t b) { return entries[a].key < entries[b].key; });
}

void ConversionTable::AddKind(UnitType type) {
  const auto abbreviations = Abbreviations(type);
  const int count = static_cast<int>(abbreviations.size());
  for (int from = 0; from < count; ++from) {
    for (int to = 0; to < count; ++to) {
      if (from == to) continue;
      std::string key = "[";
      key.append(abbreviations[static_cast<std::size_t>(from)]);
      key.append("->");
      key.append(abbreviations[static_cast<std::size_t>(to)]);
      key.append("]");
      // The size before the push is the new entry's own position, which becomes its index.
      entries.push_back({std::move(key), {type, from, to}, entries.size()});
    }
  }
}

const ConversionEntry* ConversionTable::Find(std::string_view key) const {
  // Keys are stored lower-case; the longest is well under this.
  std::array<char, 32> lower{};
  // Without this test a longer text would be written past the end of the buffer.
  if (key.size() > lower.size()) return nullptr;
  for (std::size_t i = 0; i < key.size(); ++i) lower[i] = ToLowerAscii(key[i]);
  const std::string_view wanted(lower.data(), key.size());
  const auto it = std::lower_bound(sortedByKey.begin(), sortedByKey.end(), wanted,
                                   [this](std::uint16_t a, std::string_view b) { return entries[a].key < b; });
  // lower_bound gives the first key not less than the wanted one, which may be a different key,
  // hence the comparison.
  if (it == sortedByKey.end() || entries[*it].key != wanted) return nullptr;
  return &entries[*it];
}

}  // namespace expressions
