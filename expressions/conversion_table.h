#pragma once

#include "expressions/convertion_map.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace expressions {

/// One conversion key, e.g. "[in->ft]", with its position in the table.
struct ConversionEntry {
  std::string key;
  ConvertionMap map;
  std::size_t index = 0;
};

/// The 208 conversion keys: for each kind in UnitType order, every ordered pair of two different
/// units in unit order. Shared by all evaluators, built once on first use, read-only afterwards.
class ConversionTable {
 public:
  /// The process-wide table; the first call builds it (safe from any thread).
  static const ConversionTable& Instance();

  /// The entry for a key, ignoring ASCII case; nullptr when the text is no key.
  const ConversionEntry* Find(std::string_view key) const;
  /// The entries in the order they were made: [mm->cm], [mm->m] … [gal->qt].
  std::span<const ConversionEntry> Entries() const { return entries; }

 private:
  ConversionTable();
  void AddKind(UnitType type);

  std::vector<ConversionEntry> entries;
  std::vector<std::uint16_t> sortedByKey;
};

}  // namespace expressions
