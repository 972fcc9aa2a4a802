#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cstdint>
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
  // Checked in the order they lie in memory, which is mostly the order they were made in: the
  // walk then reads memory forwards instead of all over the heap.
  m_watch.clear();
  for (std::size_t i = 0; i < m_tree.size(); ++i) m_watch.push_back({m_tree[i], static_cast<std::int64_t>(i)});
  for (RectTransform& rect : world.Live<RectTransform>()) {
    if (rect.m_treePass != m_pass) m_watch.push_back({&rect, -1});
  }
  std::sort(m_watch.begin(), m_watch.end(), [](const Watched& a, const Watched& b) {
    return reinterpret_cast<std::uintptr_t>(a.rect) < reinterpret_cast<std::uintptr_t>(b.rect);
  });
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
    m_dirty.clear();
    const std::size_t count = m_watch.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (i + kAhead < count) Prefetch(*m_watch[i + kAhead].rect);
      const Watched& watched = m_watch[i];
      RectTransform& rect = *watched.rect;
      if (watched.treeIndex >= 0) {
        if (rect.NeedsLayout(moved)) m_dirty.push_back(static_cast<std::size_t>(watched.treeIndex));
      } else if (rect.FieldsChanged()) {
        // Rectangles outside the canvases' trees are not laid out, but what they cover may change.
        rect.m_seen = rect.CurrentFields();
        ++m_revision;
      }
    }
    // In hierarchy order, so that an element laid out with an ancestor is not laid out again.
    std::sort(m_dirty.begin(), m_dirty.end());
    for (const std::size_t index : m_dirty) {
      RectTransform& element = *m_tree[index];
      if (element.NeedsLayout(moved)) {
        element.LayoutTree(nullptr);
        ++m_revision;
      }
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
