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

}  // namespace

UiSystem& UiSystem::Of(World& world) {
  if (UiSystem* existing = world.GetSystem<UiSystem>()) return *existing;
  return world.AddSystem(std::make_unique<UiSystem>());
}

void UiSystem::NoteWritten(RectTransform& rect) {
  rect.m_written.queued = true;
  m_written.emplace_back(rect);
}

void UiSystem::ForgetWritten() {
  for (const Ref<RectTransform>& written : m_written) {
    if (RectTransform* rect = written.Get()) rect->m_written.queued = false;
  }
  m_written.clear();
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
  for (std::size_t i = 0; i < m_tree.size(); ++i) {
    m_tree[i]->m_treePass = m_pass;
    m_tree[i]->m_treeIndex = i;
  }
  // Rectangles outside the canvases' trees are not laid out, but what they cover is watched.
  for (RectTransform& rect : world.Live<RectTransform>()) {
    if (rect.m_treePass != m_pass) rect.m_seen = rect.CurrentFields();
  }
  ForgetWritten();
  // Checked for moves in the order they lie in memory, which is mostly the order they were made
  // in: the walk then reads memory forwards instead of all over the heap.
  m_byAddress = m_tree;
  std::sort(m_byAddress.begin(), m_byAddress.end(), [](const RectTransform* a, const RectTransform* b) {
    return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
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
    // Taken out first: nothing below sets a field, but the list stays whole if something did.
    m_writtenNow.swap(m_written);
    for (const Ref<RectTransform>& written : m_writtenNow) {
      RectTransform* rect = written.Get();
      if (!rect) continue;
      rect->m_written.queued = false;
      ++m_checked;
      // A copy carries its original's pass; only the element itself is at its index.
      if (rect->m_treePass == m_pass && m_tree[rect->m_treeIndex] == rect) {
        if (rect->NeedsLayout(false)) m_dirty.push_back(rect->m_treeIndex);
      } else if (rect->IsLive() && rect->FieldsChanged()) {
        // Not laid out, but what it covers may have changed.
        rect->m_seen = rect->CurrentFields();
        ++m_revision;
      }
    }
    m_writtenNow.clear();
    // A transform moved directly is seen only by reading it.
    if (moved) {
      const std::size_t count = m_byAddress.size();
      m_checked += count;
      for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(&m_byAddress[i + kAhead]->m_laidOutLocal);
        RectTransform& rect = *m_byAddress[i];
        if (rect.MovedSinceLayout()) m_dirty.push_back(rect.m_treeIndex);
      }
    }
    // In hierarchy order, so that an element laid out with an ancestor is not laid out again.
    std::sort(m_dirty.begin(), m_dirty.end());
    m_dirty.erase(std::unique(m_dirty.begin(), m_dirty.end()), m_dirty.end());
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
