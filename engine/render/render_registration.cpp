/*
 * Hands the render types to the registry it is given, one Register call for each, and keeps no
 * state of its own.
 */
#include "engine/render/render_registration.h"

#include "engine/content/component_registry.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/render/bone_follower.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/skeleton_data.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
  // Register gets the type only as a template argument, so a further type needs its header
  // included above as well as a line here.
  registry.Register<Camera>();
  registry.Register<SpriteRenderer>();
  registry.Register<Animator>();
  registry.Register<AnimationClip>();
  registry.Register<SkeletonData>();
  registry.Register<SkeletonAnimation>();
  registry.Register<BoneFollower>();
  registry.Register<TextMesh>();
  registry.Register<LineRenderer>();
  registry.Register<ParticleSystem>();
}

}  // namespace engine
