/*
 * Poses one skeleton in two stages: bone values relative to the parent first, then matrices in the
 * skeleton's space. `SetToSetupPose` and `Apply` change the relative values, attachments and
 * colours; `UpdateWorld` turns the bone values into matrices, which `AppendQuads` combines with
 * the shown sprites. `UpdateWorld` must therefore run after the last `Apply` and before the quads
 * are taken, or bones are drawn where they were before. The arrays are sized once from the data
 * and attachments are pointers into it, so its lists must not change while a pose uses them.
 */
#include "engine/render/skeleton_pose.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Where `time` falls among `keys`: the key before (or at) it, the one after and how far along,
/// the curve already applied. `next` equals `key` before the first key and after the last.
struct Segment {
  std::size_t key = 0;
  std::size_t next = 0;
  float along = 0;
};

// `keys` must not be empty and must be in time order; callers test the first and
// `SkeletonData::Prepare` sees to the second. Times outside the keys hold the first or last one.
template <class Key>
Segment Find(const std::vector<Key>& keys, float time) {
  if (time <= keys.front().time) return {0, 0, 0};
  if (time >= keys.back().time) return {keys.size() - 1, keys.size() - 1, 0};
  // Finds the first key strictly later than `time`. The returns above make sure there is one and
  // that a key precedes it. Of several keys at the same time the last is used, which allows a
  // sudden jump.
  const auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const auto next = static_cast<std::size_t>(after - keys.begin());
  const Key& k0 = keys[next - 1];
  const float span = after->time - k0.time;
  // With keys at 1 and 3, time 1.5 gives 0.25. That stays 0.25 when linear, becomes 0 when
  // constant, and about 0.156 when cubic, which eases in and out.
  float s = span > 0 ? (time - k0.time) / span : 0;
  if (k0.curve == CurveInterpolation::Constant) s = 0;
  if (k0.curve == CurveInterpolation::Cubic) s = s * s * (3 - 2 * s);
  return {next - 1, next, s};
}

float Mix(float from, float to, float along) { return from + (to - from) * along; }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// `data` must not be null. The other members take their sizes from `m_data`, which works because
// it is declared first.
SkeletonPose::SkeletonPose(std::shared_ptr<const SkeletonData> data)
    : m_data(std::move(data)),
      m_bones(m_data->bones.size()),
      m_local(m_data->bones.size()),
      m_moved(m_data->bones.size(), 0),
      m_setupAttachments(m_data->slots.size(), nullptr),
      m_attachments(m_data->slots.size(), nullptr),
      m_colors(m_data->slots.size()),
      m_rotateMix(m_data->transformConstraints.size()) {
  // Copied so that a pose can change its mixes without touching the shared data.
  for (std::size_t c = 0; c < m_rotateMix.size(); ++c) m_rotateMix[c] = m_data->transformConstraints[c].rotateMix;
  // The skin comes first because it fills `m_setupAttachments`, which `SetToSetupPose` copies.
  SetSkin("default");
  SetToSetupPose();
  UpdateWorld();
}

bool SkeletonPose::SetSkin(std::string_view name) {
  const int skin = m_data->FindSkin(name);
  // An unknown skin changes nothing. "default" is accepted even when the data lacks it; `m_skin`
  // is then -1 and no attachment is found.
  if (skin < 0 && name != "default") return false;
  m_skin = skin;
  for (std::size_t s = 0; s < m_setupAttachments.size(); ++s) {
    const int slot = static_cast<int>(s);
    m_setupAttachments[s] = m_data->FindAttachment(m_skin, slot, m_data->slots[s].attachment);
    // What the slot shows now comes from the new skin, under the same name.
    if (m_attachments[s]) m_attachments[s] = m_data->FindAttachment(m_skin, slot, m_attachments[s]->name);
  }
  return true;
}

// The skin and the constraint mixes are kept, and the matrices stay as they were until
// `UpdateWorld`.
void SkeletonPose::SetToSetupPose() {
  for (std::size_t b = 0; b < m_bones.size(); ++b) {
    const BoneDef& def = m_data->bones[b];
    Bone& bone = m_bones[b];
    bone.x = def.x;
    bone.y = def.y;
    bone.rotation = def.rotation;
    bone.scaleX = def.scaleX;
    bone.scaleY = def.scaleY;
  }
  m_attachments = m_setupAttachments;
  for (std::size_t s = 0; s < m_colors.size(); ++s) m_colors[s] = m_data->slots[s].color;
}

// Starts from the current pose rather than the setup pose, so successive calls layer or cross-fade
// animations.
void SkeletonPose::Apply(int animation, float time, float alpha) {
  if (animation < 0 || animation >= static_cast<int>(m_data->animations.size())) return;
  const SkeletonAnimationDef& def = m_data->animations[animation];
  for (std::size_t t = 0; t < def.bones.size(); ++t) {
    const int b = m_data->TimelineBone(animation, static_cast<int>(t));
    if (b < 0) continue;
    const BoneTimelineDef& timeline = def.bones[t];
    const BoneDef& setup = m_data->bones[b];
    Bone& bone = m_bones[b];
    if (!timeline.rotate.empty()) {
      const Segment at = Find(timeline.rotate, time);
      // Angles are mixed as plain numbers, not by the shortest way: from 170 to -170 the bone
      // turns back through 0.
      const float angle = Mix(timeline.rotate[at.key].angle, timeline.rotate[at.next].angle, at.along);
      // With setup 30, key angle 20 and the bone at 10, an `alpha` of 0.5 goes halfway to 50,
      // which is 30.
      bone.rotation = Mix(bone.rotation, setup.rotation + angle, alpha);
    }
    if (!timeline.translate.empty()) {
      const Segment at = Find(timeline.translate, time);
      const BoneKey& k0 = timeline.translate[at.key];
      const BoneKey& k1 = timeline.translate[at.next];
      bone.x = Mix(bone.x, setup.x + Mix(k0.x, k1.x, at.along), alpha);
      bone.y = Mix(bone.y, setup.y + Mix(k0.y, k1.y, at.along), alpha);
    }
    if (!timeline.scale.empty()) {
      const Segment at = Find(timeline.scale, time);
      const BoneKey& k0 = timeline.scale[at.key];
      const BoneKey& k1 = timeline.scale[at.next];
      bone.scaleX = Mix(bone.scaleX, setup.scaleX * Mix(k0.x, k1.x, at.along), alpha);
      bone.scaleY = Mix(bone.scaleY, setup.scaleY * Mix(k0.y, k1.y, at.along), alpha);
    }
  }
  for (std::size_t t = 0; t < def.slots.size(); ++t) {
    const int s = m_data->TimelineSlot(animation, static_cast<int>(t));
    if (s < 0) continue;
    const SlotTimelineDef& timeline = def.slots[t];
    // An attachment can't be blended, so it switches at half weight. The curve plays no part, as
    // only the key at or before `time` is read.
    if (!timeline.attachment.empty() && alpha >= 0.5f) {
      const Segment at = Find(timeline.attachment, time);
      // Before its first key a slot keeps what it shows.
      if (time >= timeline.attachment[at.key].time) {
        m_attachments[s] = m_data->FindAttachment(m_skin, s, timeline.attachment[at.key].attachment);
      }
    }
    if (!timeline.color.empty()) {
      const Segment at = Find(timeline.color, time);
      const Color c0 = timeline.color[at.key].color;
      const Color c1 = timeline.color[at.next].color;
      Color& color = m_colors[s];
      // Colour keys replace the slot's colour instead of adjusting the setup one. Unlike an
      // attachment, the first key's colour already applies before its time.
      color = {Mix(color.r, Mix(c0.r, c1.r, at.along), alpha), Mix(color.g, Mix(c0.g, c1.g, at.along), alpha),
               Mix(color.b, Mix(c0.b, c1.b, at.along), alpha), Mix(color.a, Mix(c0.a, c1.a, at.along), alpha)};
    }
  }
}

void SkeletonPose::UpdateWorld() {
  const float scale = m_data->scale;
  for (std::size_t b = 0; b < m_bones.size(); ++b) {
    Bone& bone = m_bones[b];
    // Only the position is multiplied by the data's scale; scaling the bone factors too would
    // compound down the chain.
    m_local[b] = Affine2D::FromParts(bone.x * scale, bone.y * scale, bone.rotation, bone.scaleX, bone.scaleY);
    const int parent = m_data->BoneParent(static_cast<int>(b));
    // One pass is enough, since a parent has a lower index and so already has its new matrix.
    bone.world = parent >= 0 ? m_bones[parent].world * m_local[b] : m_local[b];
  }
  for (std::size_t c = 0; c < m_rotateMix.size(); ++c) {
    const int b = m_data->ConstraintBone(static_cast<int>(c));
    const int target = m_data->ConstraintTarget(static_cast<int>(c));
    const TransformConstraintDef& def = m_data->transformConstraints[c];
    const float rotateMix = m_rotateMix[c];
    if (b < 0 || target < 0 || (rotateMix == 0 && def.translateMix == 0)) continue;
    Affine2D& world = m_bones[b].world;
    const Affine2D& goal = m_bones[target].world;
    if (rotateMix != 0) {
      float delta = goal.Rotation() + def.offsetRotation - world.Rotation();
      // Wraps the difference to the shorter way round before mixing. From -170 to 170 is 340,
      // which becomes -20; a mix of 0.5 then turns the bone by -10.
      delta = std::remainder(delta, 360.0f) * rotateMix;
      const Affine2D turn = Affine2D::FromParts(0, 0, delta, 1, 1);
      // Multiplying by `turn` also swings the position around the skeleton's origin, so it is
      // saved and put back to turn the bone in place.
      const float tx = world.tx, ty = world.ty;
      world = turn * world;
      world.tx = tx;
      world.ty = ty;
    }
    world.tx = Mix(world.tx, goal.tx, def.translateMix);
    world.ty = Mix(world.ty, goal.ty, def.translateMix);
    // Bones below the moved one follow it.
    std::fill(m_moved.begin(), m_moved.end(), 0);
    m_moved[b] = 1;
    // Children come after their parents, so marks spread down in one pass. Each follower is
    // rebuilt from its local matrix, which discards what an earlier constraint did to it directly;
    // a constraint on a bone should therefore come after those on its ancestors.
    for (std::size_t j = b + 1; j < m_bones.size(); ++j) {
      const int parent = m_data->BoneParent(static_cast<int>(j));
      if (parent < 0 || !m_moved[parent]) continue;
      m_moved[j] = 1;
      m_bones[j].world = m_bones[parent].world * m_local[j];
    }
  }
}

void SkeletonPose::AppendQuads(const Affine2D& root, Color tint, std::vector<SkeletonQuad>& out) const {
  const float scale = m_data->scale;
  for (std::size_t s = 0; s < m_attachments.size(); ++s) {
    const AttachmentDef* attachment = m_attachments[s];
    const int b = m_data->SlotBone(static_cast<int>(s));
    if (!attachment || !attachment->sprite || b < 0) continue;
    const Sprite& sprite = *attachment->sprite;
    const Vec2 size = sprite.Size();
    const Vec2 pivot = sprite.Pivot();
    // Applied from right to left: the attachment's offset, then the bone, then `root`.
    const Affine2D place = root * m_bones[b].world *
                           Affine2D::FromParts(attachment->x * scale, attachment->y * scale, attachment->rotation,
                                               attachment->scaleX, attachment->scaleY);
    // Puts the pivot at the origin. A size of 2 by 4 with pivot (0.5, 0.25) spans -1 to 1 across
    // and -1 to 3 upwards.
    const float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
    SkeletonQuad& quad = out.emplace_back();
    // `AddSkeletonDraws` picks these corners by index, so their order must stay the same.
    quad.corners = {place.Apply({left, bottom}), place.Apply({left + size.x, bottom}),
                    place.Apply({left + size.x, bottom + size.y}), place.Apply({left, bottom + size.y})};
    quad.sprite = attachment->sprite;
    quad.color = Multiply(tint, m_colors[s]);
  }
}

}  // namespace engine
