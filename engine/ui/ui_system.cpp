#include "engine/ui/ui_system.h"

#include <cstring>
#include <memory>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

bool SameBits(const UiRect& a, const UiRect& b) { return std::memcmp(&a, &b, sizeof(UiRect)) == 0; }

constexpr std::size_t kAhead = 8;

void Prefetch(const RectTransform& rect) {
  __builtin_prefetch(&rect.anchorMin);
  __builtin_prefetch(&rect.sizeDelta + 4);  // the fields last seen, after the fields
}

}  // namespace

UiSystem& UiSystem::Of(World& world) {
  if (UiSystem* existing = world.GetSystem<UiSystem>()) return *existing;
  return world.AddSystem(std::make_unique<UiSystem>());
}

void UiSystem::LayoutAll(World& world) {
  ++m_pass;
  ++m_revision;
  m_roots.clear();
  m_tree.clear();
  for (Canvas& canvas : world.Live<Canvas>()) {
    if (!canvas.IsLive() || !canvas.IsRootCanvas()) continue;
    canvas.PlaceRoot();
    canvas.LayoutChildren(&m_tree);
    RectTransform* rect = canvas.Object().GetComponent<RectTransform>().Get();
    m_roots.push_back({&canvas, rect, rect ? rect->Rect() : UiRect{}});
  }
  for (RectTransform* element : m_tree) element->m_treePass = m_pass;
  m_others.clear();
  for (RectTransform& rect : world.Live<RectTransform>()) {
    if (rect.m_treePass != m_pass) m_others.push_back(&rect);
  }
}

void UiSystem::LayoutCanvases(World& world) {
  if (!m_laidOut || world.SceneStamp() != m_sceneStamp) {
    LayoutAll(world);
  } else {
    const bool moved = world.PlacementStamp() != m_placementStamp;
    for (Root& root : m_roots) {
      root.canvas->PlaceRoot();
      if (!root.rect) continue;
      const UiRect now = root.rect->Rect();
      if (SameBits(now, root.rectSeen)) continue;
      root.rectSeen = now;
      root.canvas->LayoutChildren(nullptr);
      ++m_revision;
    }
    // The elements lie all over the heap: their fields are fetched a few elements ahead.
    const std::size_t count = m_tree.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (i + kAhead < count) Prefetch(*m_tree[i + kAhead]);
      RectTransform& element = *m_tree[i];
      if (element.NeedsLayout(moved)) {
        element.LayoutTree(nullptr);
        ++m_revision;
      }
    }
    // Rectangles outside the canvases' trees are not laid out, but what they cover may change.
    for (std::size_t i = 0; i < m_others.size(); ++i) {
      if (i + kAhead < m_others.size()) Prefetch(*m_others[i + kAhead]);
      RectTransform& rect = *m_others[i];
      if (!rect.FieldsChanged()) continue;
      rect.m_seen = rect.CurrentFields();
      ++m_revision;
    }
  }
  m_laidOut = true;
  m_sceneStamp = world.SceneStamp();
  m_placementStamp = world.PlacementStamp();
}

void UiSystem::LateFrame(World& world) {
  LayoutCanvases(world);
  for (Selectable& control : world.Live<Selectable>()) {
    if (control.IsLive()) control.ShowState();
  }
}

}  // namespace engine
