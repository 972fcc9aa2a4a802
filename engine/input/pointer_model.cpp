/*
 * Queues raw mouse and touch events and turns them, once per frame, into a list of pointers and an
 * ordered list of primary press and release edges. The feeding calls only append to the queue;
 * `BeginFrame` replays it in order, so the queries keep their answers until it runs again. A move,
 * press and release of one pointer may all be replayed in the same frame.
 */
#include "engine/input/pointer_model.h"

#include <algorithm>

namespace engine {

void PointerModel::MouseMove(Vec2 position) { m_fed.push_back({Kind::Move, kMouse, position}); }
void PointerModel::MouseDown(Vec2 position) { m_fed.push_back({Kind::Down, kMouse, position}); }
void PointerModel::MouseUp(Vec2 position) { m_fed.push_back({Kind::Up, kMouse, position}); }
void PointerModel::TouchDown(int id, Vec2 position) { m_fed.push_back({Kind::Down, id, position}); }
void PointerModel::TouchMove(int id, Vec2 position) { m_fed.push_back({Kind::Move, id, position}); }
void PointerModel::TouchUp(int id, Vec2 position) { m_fed.push_back({Kind::Up, id, position}); }

// Adds the pointer on first sight. The reference points into `m_pointers`, so a later `Find` that
// adds one may invalidate it.
PointerModel::Pointer& PointerModel::Find(int id) {
  for (Pointer& pointer : m_pointers) {
    if (pointer.id == id) return pointer;
  }
  Pointer added;
  added.id = id;
  m_pointers.push_back(added);
  return m_pointers.back();
}

bool PointerModel::AnyOtherDown(int id) const {
  return std::any_of(m_pointers.begin(), m_pointers.end(), [id](const Pointer& p) { return p.id != id && p.isDown; });
}

void PointerModel::BeginFrame() {
  m_edges.clear();
  // Lifted fingers are dropped only now, so `wentUp` could be read for the whole last frame.
  m_pointers.erase(std::remove_if(m_pointers.begin(), m_pointers.end(),
                                  [](const Pointer& p) { return p.id != kMouse && !p.isDown; }),
                   m_pointers.end());
  for (Pointer& pointer : m_pointers) pointer.wentDown = pointer.wentUp = false;

  for (const Fed& fed : m_fed) {
    Pointer& pointer = Find(fed.id);
    pointer.position = fed.position;
    switch (fed.kind) {
      case Kind::Move:
        // With nothing down, the mouse takes the primary role back from a lifted finger just by
        // moving.
        if (fed.id == m_primary || (fed.id == kMouse && !m_primaryDown)) {
          m_primary = fed.id;
          m_primaryPosition = fed.position;
        }
        break;
      case Kind::Down:
        if (pointer.isDown) break;
        pointer.isDown = true;
        pointer.wentDown = true;
        pointer.pressPosition = fed.position;
        // Fingers 1 and 2 go down, 1 goes up, 3 goes down: 3 does not become primary, because 2 is
        // still down. A new primary needs all others up first.
        if (!AnyOtherDown(fed.id)) {
          m_primary = fed.id;
          m_primaryDown = true;
          m_primaryPosition = fed.position;
          m_edges.push_back({true, fed.position});
        }
        break;
      case Kind::Up:
        if (!pointer.isDown) break;
        pointer.isDown = false;
        pointer.wentUp = true;
        if (fed.id == m_primary && m_primaryDown) {
          m_primaryDown = false;
          m_primaryPosition = fed.position;
          m_edges.push_back({false, fed.position});
        }
        break;
    }
  }
  m_fed.clear();
}

bool PointerModel::PrimaryWentDown() const {
  return std::any_of(m_edges.begin(), m_edges.end(), [](const Edge& e) { return e.down; });
}

bool PointerModel::PrimaryWentUp() const {
  return std::any_of(m_edges.begin(), m_edges.end(), [](const Edge& e) { return !e.down; });
}

bool PointerModel::AnyTouchEnded() const {
  return std::any_of(m_pointers.begin(), m_pointers.end(), [](const Pointer& p) { return p.id != kMouse && p.wentUp; });
}

int PointerModel::TouchCount() const {
  return static_cast<int>(
      std::count_if(m_pointers.begin(), m_pointers.end(), [](const Pointer& p) { return p.id != kMouse && p.isDown; }));
}

bool PointerModel::MouseSeen() const {
  return std::any_of(m_pointers.begin(), m_pointers.end(), [](const Pointer& p) { return p.id == kMouse; });
}

}  // namespace engine
