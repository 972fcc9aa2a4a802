#pragma once

#include <cstdint>

namespace engine {

/// Implemented by a component that draws its object (a sprite renderer): how late it is drawn,
/// so that a press goes to the collider whose picture is seen on top.
class DrawOrderSource {
 public:
  virtual ~DrawOrderSource() = default;
  /// Higher is drawn later, on top. Objects without one count as 0.
  virtual std::int64_t DrawOrder() const = 0;
};

}  // namespace engine
