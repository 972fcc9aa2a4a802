#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class World;

/// Keeps the UI of a world in shape: lays out every root canvas (screen size, scale factor,
/// anchors) and shows every control's state at the end of each frame. Added by the first canvas
/// or event system that becomes live.
///
/// Layout does only what changed: after a change of the scene's structure (`World::SceneStamp`)
/// every live root canvas is laid out whole, and the elements so laid out are remembered in order;
/// on other frames the screen-space root canvases are placed again, and only an element whose
/// fields were set (the rectangles' setters list them here) or, when some transform moved,
/// whose transform moved since its last layout is laid out again, with the elements below it
/// (all of a canvas's elements when its own rectangle changed).
class UiSystem final : public WorldSystem {
 public:
  static UiSystem& Of(World& world);

  const char* Name() const override { return "UI"; }
  void LateFrame(World& world) override;
  /// Lays out every live root canvas; the event system does this before it hit-tests.
  void LayoutCanvases(World& world);
  /// Rises whenever layout moved or resized something or a rectangle's fields were written,
  /// since the last structure change included; what the pointer hits may have changed then.
  std::uint64_t Revision() const { return m_revision; }
  /// How many elements layout has looked at so far apart from whole passes: one for each written
  /// rectangle, and each laid-out element when some transform moved; none in a settled scene.
  std::uint64_t ElementsChecked() const { return m_checked; }

 private:
  friend class RectTransform;
  struct Root {
    Canvas* canvas;
    RectTransform* rect;  // null for a canvas without one
    UiRect rectSeen;
  };
  void LayoutAll(World& world);
  void NoteWritten(RectTransform& rect);
  /// Empties the list of written rectangles.
  void ForgetWritten();

  std::uint64_t m_sceneStamp = 0;
  std::uint64_t m_placementStamp = 0;
  std::uint64_t m_pass = 0;  // full passes so far
  std::uint64_t m_revision = 0;
  std::uint64_t m_checked = 0;
  bool m_laidOut = false;
  // Valid while the scene stamp stays the same: a component or object going away changes it.
  std::vector<Root> m_roots;
  std::vector<RectTransform*> m_tree;  // every element laid out with a canvas, in hierarchy order
  std::vector<RectTransform*> m_byAddress;  // the elements of m_tree in memory order
  std::vector<Ref<RectTransform>> m_written;  // rectangles set since the last layout, each once
  std::vector<Ref<RectTransform>> m_writtenNow;  // scratch: the list being looked at
  std::vector<std::size_t> m_dirty;  // scratch: elements of m_tree to lay out
};

}  // namespace engine
