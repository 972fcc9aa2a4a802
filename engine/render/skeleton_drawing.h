#pragma once

#include <vector>

#include "engine/render/skeleton_quad.h"

namespace engine {

class DrawList;
class SkeletonAnimation;
struct DrawView;

/// Adds the skeleton's shown attachments as textured, tinted quads in slot order, at the depth
/// of its object. `scratch` holds the skeleton's quads while they are added (kept by the caller
/// so that a frame of many skeletons reuses one buffer).
void AddSkeletonDraws(const SkeletonAnimation& skeleton, const DrawView& view, DrawList& list,
                      std::vector<SkeletonQuad>& scratch);

}  // namespace engine
