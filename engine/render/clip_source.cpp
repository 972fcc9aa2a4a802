/*
 * Walks from an object up through its ancestors and reports it hidden as soon as one live clip
 * source on the way excludes the point.
 */
#include "engine/render/clip_source.h"

#include "engine/core/scene_object.h"

namespace engine {

bool IsShownAt(const SceneObject& object, Vec2 screen) {
  for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
    for (int i = 0; i < at->ComponentCount(); ++i) {
      const Component& component = at->ComponentAt(i);
      const auto* clip = dynamic_cast<const ClipSource*>(&component);
      if (clip && component.IsLive() && !clip->ShowsScreenPoint(screen)) return false;
    }
  }
  return true;
}

}  // namespace engine
