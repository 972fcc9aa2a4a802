/*
 * Lays out a row of letter platforms from the size of its first one. PlatformBuilder stores that
 * size in the fields, sizes the row by the letters of the word, fits the character beside the row
 * to one platform, and then spaces the platforms evenly. PlatformerAnswerChecker reads the stored
 * width and the list of platforms when it starts.
 */
#include "templates/platformer/platformer_items_attribute.h"

#include "engine/core/engine_errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/text_format.h"
#include "engine/ui/rect_transform.h"
#include "templates/platformer/platformer_items_controller.h"
#include "templates/platformer/platformer_letters.h"

namespace platformer {

namespace {

engine::RectTransform& RectOf(const engine::SceneObject& object) {
  const engine::Ref<engine::RectTransform> rect = object.GetComponent<engine::RectTransform>();
  if (!rect) throw engine::MissingReferenceError("platformer: " + object.Path() + " has no RectTransform");
  return *rect;
}

// The rectangle's lower-left and upper-right corners relative to its anchors.
void SetOffsets(engine::RectTransform& rect, engine::Vec2 offsetMin, engine::Vec2 offsetMax) {
  // Size comes first because the position is computed from the size read back. For {0, 0} and {0,
  // -100} with a pivot of 0.5 the size delta is {0, -100} and the position {0, -50}.
  rect.SetSizeDelta(offsetMax - offsetMin);
  rect.SetAnchoredPosition({offsetMin.x + rect.SizeDelta().x * rect.Pivot().x, offsetMin.y + rect.SizeDelta().y * rect.Pivot().y});
}

}  // namespace

// The order of items matters: PlatformCheck takes index k for the k-th width from the left.
engine::FieldList<PlatformerItemsAttribute> PlatformerItemsAttribute::ContentFields() {
  return {{"word", &PlatformerItemsAttribute::word, "the letters on the platforms, one per platform, left to right"},
          {"items", &PlatformerItemsAttribute::items, "the platforms, left to right"},
          {"PlatformPrefabWidth", &PlatformerItemsAttribute::PlatformPrefabWidth, "width of one platform, canvas units"},
          {"PlatformPrefabHeight", &PlatformerItemsAttribute::PlatformPrefabHeight, "height of one platform, canvas units"}};
}

const engine::MethodTable& PlatformerItemsAttribute::Methods() const {
  static const engine::MethodTable table(
      Component::Methods(), {{"PlatformBuilder", engine::MethodTable::Bind(&PlatformerItemsAttribute::PlatformBuilder)}});
  return table;
}

// A missing RectTransform throws midway and leaves the changes made so far in place.
void PlatformerItemsAttribute::PlatformBuilder() {
  engine::SceneObject& row = Object();
  if (row.ChildCount() == 0) throw engine::MissingReferenceError("platformer: " + row.Path() + " has no platform to lay out");
  const engine::Vec2 size = RectOf(row.ChildAt(0)).Size();
  const float w = size.x;
  const float h = size.y;
  PlatformPrefabWidth = w;
  PlatformPrefabHeight = h;
  const auto n = static_cast<float>(Letters(word).size());
  engine::RectTransform& rowRect = RectOf(row);
  rowRect.SetSize({w * n, 2 * h});
  if (const engine::Ref<engine::SceneObject> parent = row.Parent()) {
    for (const auto& sibling : parent->Children()) {
      if (sibling.Get() == &row || !engine::Contains(sibling->name, "Actor")) continue;
      RectOf(*sibling).SetSize({w, h});
      sibling->SetAsLastSibling();
      if (const engine::Ref<PlatformerItemsController> controller = parent->GetComponent<PlatformerItemsController>()) {
        controller->yCharacterPosition = h / 2;
      }
    }
  }
  SetOffsets(rowRect, {0, 0}, {0, -h});
  const std::vector<engine::Ref<engine::SceneObject>> platforms = row.Children();
  for (std::size_t k = 0; k < platforms.size(); ++k) {
    engine::SceneObject& platform = *platforms[k];
    // Centres the row on 0: with w = 100 and a word of three letters x is -100, 0 and 100, the
    // middles of the spans PlatformCheck uses for three platforms.
    RectOf(platform).SetAnchoredPosition({-(w * n / 2 - w / 2) + static_cast<float>(k) * w, 0});
    platform.transform.SetLocalScale({1, 1, 1});
  }
}

}  // namespace platformer
