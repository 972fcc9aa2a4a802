#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class World;

/// The words of the sounds that are playing now, for captions: a sound that carries a text shows
/// it from its start until it ends, is stopped or its source goes away. When several play, the
/// one started last is shown.
class CaptionBoard {
 public:
  static CaptionBoard& Of(World& world);

  /// `source` plays a sound with `text` from now until `end` (world time; infinity while it
  /// loops), in place of what it played before. An empty text takes its caption down.
  void Show(Component& source, std::string text, double end);
  /// `source` stopped playing.
  void Hide(const Component& source);
  /// The text to show at world time `now`; empty when none is.
  const std::string& Current(double now) const;

 private:
  struct Entry {
    Ref<Component> source;
    std::string text;
    double end = 0;
    std::uint64_t started = 0;  // later starts show over earlier ones
  };
  std::vector<Entry> m_entries;
  std::uint64_t m_starts = 0;
};

}  // namespace engine
