#pragma once

#include <cstdint>

namespace engine {

class Camera;
class DrawList;
class TextMeasurer;
struct DrawView;

/// Implemented by a component that draws a whole tree of objects itself, in its own order (a UI
/// canvas). The draw list asks it where the tree goes and lets it add its commands there;
/// particle systems inside the tree are drawn by the tree, not on their own.
class DrawTreeSource {
 public:
  enum class Placement {
    Hidden,         // not drawn (not live, or part of a larger tree)
    Overlay,        // over everything every camera drew, in screen pixels
    ThroughCamera,  // among what `TreeCamera()` sees, whatever its layers and clip planes
    InWorld,        // among what every camera that sees it draws
  };

  virtual ~DrawTreeSource() = default;
  virtual Placement TreePlacement() const = 0;
  /// The camera of a tree placed `ThroughCamera`; null otherwise.
  virtual const Camera* TreeCamera() const = 0;
  /// Its order among the things one camera draws (like a sprite's sorting order).
  virtual int TreeSortingOrder() const = 0;
  /// Its order among overlays; higher is on top.
  virtual std::int64_t TreeSortKey() const = 0;
  /// Adds the tree's commands, in drawing order, as seen through `view`. `measurer` lays out text
  /// (null: text is left out). The list's clip on return must be what it was on entry.
  virtual void AddTreeDraws(const DrawView& view, DrawList& list, TextMeasurer* measurer) const = 0;
};

}  // namespace engine
