#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "engine/content/field.h"
#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/render/animated_properties.h"

namespace engine {

/// A rectangle in some object's local space: the bottom-left corner and the size.
struct UiRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  Vec2 Min() const { return {x, y}; }
  Vec2 Size() const { return {width, height}; }
  /// Edges included.
  bool Contains(Vec2 point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
};

/// The rectangle of a UI element, placed inside its parent's rectangle. The anchors are fractions
/// of the parent's rectangle; where they coincide the element has its own size (`sizeDelta`),
/// where they differ it stretches with the parent (plus `sizeDelta`). `pivot` (a fraction of the
/// element's own rectangle) is the point that sits at the anchors plus `anchoredPosition`, and is
/// the object's local position.
///
/// The object's transform stays the truth about where the element is: layout (`Layout`, run by
/// the UI system for what changed, see `UiSystem`) moves the object only when its anchor point
/// moved (the parent was resized) or when code set the anchored position, so moving the
/// transform directly also works. The fields are written through their setters, which tell the
/// UI system what to lay out again.
/// An element without a parent rectangle (a world-space canvas) stays where its transform puts
/// it unless content gives it an anchored position; a screen-space canvas is placed by itself.
class RectTransform final : public Component, public AnimatedProperties {
 public:
  Vec2 AnchorMin() const { return m_anchorMin; }
  Vec2 AnchorMax() const { return m_anchorMax; }
  Vec2 Pivot() const { return m_pivot; }
  Vec2 SizeDelta() const { return m_sizeDelta; }
  /// The element is laid out again at the UI system's next layout, before the frame ends.
  void SetAnchorMin(Vec2 anchor) { Write(m_anchorMin, anchor); }
  void SetAnchorMax(Vec2 anchor) { Write(m_anchorMax, anchor); }
  void SetPivot(Vec2 pivot) { Write(m_pivot, pivot); }
  void SetSizeDelta(Vec2 size) { Write(m_sizeDelta, size); }

  /// The rectangle in the object's own space (the pivot at the origin).
  UiRect Rect() const;
  /// Width and height: `sizeDelta` plus the stretch between the anchors.
  Vec2 Size() const;
  /// The pivot's offset from the anchor point, read from where the object is now.
  Vec2 AnchoredPosition() const;
  /// Moves the object so that its pivot is `position` away from the anchor point, at once.
  void SetAnchoredPosition(Vec2 position);
  /// Changes the size delta so that the rectangle has this size.
  void SetSize(Vec2 size);
  /// "anchoredPosition.x", "anchoredPosition.y" (moving at once), "sizeDelta.x", "sizeDelta.y".
  int AnimatedPropertyId(std::string_view property) const override;
  void SetAnimatedValue(int id, float value) override;
  /// Places the object within its parent's rectangle; see the class comment.
  void Layout();
  /// Lays out this element and every element below it, in hierarchy order, inactive ones too.
  void LayoutTree();

  /// The parent's rectangle transform; null for a root of the UI (a canvas or a lone element).
  RectTransform* ParentRect() const;
  /// The pointer at `screen` (pixels) as a point in this element's own space, seen through its
  /// canvas's camera; none outside any canvas or when the view runs along the canvas.
  std::optional<Vec2> ScreenToLocalPoint(Vec2 screen) const;
  /// Whether the pointer at `screen` (pixels) lies in the rectangle, edges included.
  bool ContainsScreenPoint(Vec2 screen) const;
  /// A point of this element's own space in world space.
  Vec3 LocalToWorld(Vec2 local) const;
  /// The four corners in world space: bottom-left, top-left, top-right, bottom-right.
  void WorldCorners(Vec3 corners[4]) const;
  /// Moves the element, as its canvas's camera sees it, the least distance that brings its
  /// rectangle inside the screen; one larger than the screen keeps its top-left corner on it.
  /// Nothing outside a canvas, on a screen of no size, or when the view runs along the canvas.
  void KeepOnScreen();

  static FieldList<RectTransform> ContentFields();

 protected:
  void OnEnable() override { Layout(); }

 private:
  friend class Canvas;
  friend class UiSystem;

  /// Whether the rectangle waits in its UI system's list of written ones; a copy is not in it.
  struct WriteMark {
    bool queued = false;
    WriteMark() = default;
    WriteMark(const WriteMark&) {}
    WriteMark& operator=(const WriteMark&) { return *this; }
  };

  /// Sets a field; a new value (bit for bit) puts the rectangle on its UI system's list.
  void Write(Vec2& field, Vec2 value) {
    if (Bits(field) == Bits(value)) return;
    field = value;
    Written();
  }
  void Written();

  /// The fields as the last layout left them or the UI system last saw them.
  struct Fields {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  };
  Fields CurrentFields() const { return {m_anchorMin, m_anchorMax, m_pivot, m_anchoredPosition, m_sizeDelta}; }
  /// Whether a field differs, bit for bit, from what was last seen.
  bool FieldsChanged() const {
    return ((Bits(m_anchorMin) ^ Bits(m_seen.anchorMin)) | (Bits(m_anchorMax) ^ Bits(m_seen.anchorMax)) |
            (Bits(m_pivot) ^ Bits(m_seen.pivot)) | (Bits(m_anchoredPosition) ^ Bits(m_seen.anchoredPosition)) |
            (Bits(m_sizeDelta) ^ Bits(m_seen.sizeDelta))) != 0;
  }
  static std::uint64_t Bits(Vec2 value) {
    static_assert(sizeof(Vec2) == sizeof(std::uint64_t));
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
  }
  /// Whether layout would move the object or change a field now: never placed, a field written,
  /// or (when `checkPlace`) the transform moved since the last layout.
  bool NeedsLayout(bool checkPlace) const {
    if (!m_placed || FieldsChanged()) return true;
    return checkPlace && MovedSinceLayout();
  }
  bool MovedSinceLayout() const;
  /// `LayoutTree`, adding every element laid out to `laidOut` (when given) in that order.
  void LayoutTree(std::vector<RectTransform*>* laidOut);

  /// The anchor point in the parent's space, or the parent's origin when there is no parent rect.
  Vec2 AnchorPoint() const;

  Vec2 m_anchorMin{0.5f, 0.5f};
  Vec2 m_anchorMax{0.5f, 0.5f};
  Vec2 m_pivot{0.5f, 0.5f};
  Vec2 m_anchoredPosition;  // pivot relative to the anchor point, parent rectangle units
  Vec2 m_sizeDelta{100, 100};

  WriteMark m_written;
  bool m_placed = false;
  Vec2 m_lastAnchor;     // the anchor point of the last layout
  Vec2 m_lastAnchored;   // the anchored position as the last layout left it
  Fields m_seen{};
  Vec3 m_laidOutLocal;          // the local position the last layout left
  std::uint64_t m_treePass = 0;  // the UI system's full pass that found it in a canvas's tree
  std::size_t m_treeIndex = 0;   // its place in that pass's hierarchy order
};

}  // namespace engine
