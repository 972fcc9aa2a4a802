#include "engine/render/skeleton_drawing.h"

#include <optional>

#include "engine/core/scene_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_view.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_area.h"

namespace engine {

void AddSkeletonDraws(const SkeletonAnimation& skeleton, const DrawView& view, DrawList& list,
                      std::vector<SkeletonQuad>& scratch) {
  scratch.clear();
  skeleton.AppendQuads(scratch);
  const SceneObject& object = skeleton.Object();
  // Cameras project flat, so on the plane of the skeleton the view is an affine map: three
  // points found through the camera place every corner, sparing a camera lookup per corner.
  const float z = object.transform.Position().z;
  const Vec2 origin = view.ToRender({0, 0, z});
  const Vec2 xAxis = view.ToRender({1, 0, z}) - origin;
  const Vec2 yAxis = view.ToRender({0, 1, z}) - origin;
  const auto place = [&](Vec2 at) { return origin + xAxis * at.x + yAxis * at.y; };
  for (const SkeletonQuad& quad : scratch) {
    if (!quad.sprite || !(quad.sprite->PixelsPerUnit() > 0)) continue;
    const std::optional<TextureArea> area = SpriteArea(*quad.sprite);
    if (!area) continue;
    // The skeleton lists its corners anticlockwise from the bottom-left; the list takes them
    // bottom-left, top-left, top-right, bottom-right.
    const Vec2 corners[4] = {place(quad.corners[0]), place(quad.corners[3]), place(quad.corners[2]),
                             place(quad.corners[1])};
    list.AddQuad(corners, quad.sprite->TexturePtr(), *area, quad.color, object);
  }
}

}  // namespace engine
