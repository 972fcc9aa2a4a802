/*
 * Links the parts of a skeleton by index and answers lookups about them. `Prepare` walks the lists
 * in dependency order, drops keys it can't use, and fills private tables that run parallel to the
 * public lists, with -1 wherever a link failed. The searches by name read the public lists
 * directly, while the accessors for parents, constraint bones, timelines and durations read the
 * tables. Changing a list afterwards leaves its table out of step until `Prepare` runs again.
 */
#include "engine/render/skeleton_data.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The first match wins, so a later entry with a repeated name can't be reached by name.
template <class T>
int IndexByName(const std::vector<T>& list, std::string_view name) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

/// Clears `keys` (with a fault) unless their times are finite, from 0 and in order; the last
/// time otherwise.
template <class Key>
float CheckKeys(std::vector<Key>& keys, const std::string& where, std::vector<std::string>& faults) {
  for (std::size_t k = 0; k < keys.size(); ++k) {
    // The finite test is needed because NaN would pass both comparisons. Equal times are allowed:
    // 0, 0.5, 0.5, 1 passes, while 0, 1, 0.5 fails at key 2.
    if (!std::isfinite(keys[k].time) || keys[k].time < 0 || (k > 0 && keys[k].time < keys[k - 1].time)) {
      faults.push_back(where + "[" + std::to_string(k) + "].time: keys must be in time order from 0; the timeline is left out");
      // Emptying the list is what leaves the timeline out: `SkeletonPose::Apply` skips empty key
      // lists, and its key search needs sorted times. The loop must end here, as the key it was
      // looking at is gone.
      keys.clear();
      return 0;
    }
  }
  return keys.empty() ? 0 : keys.back().time;
}

}  // namespace

// The index tables are not content fields; they are derived from these lists by `Prepare`.
FieldList<SkeletonData> SkeletonData::ContentFields() {
  return {{"scale", &SkeletonData::scale, "world units per skeleton unit"},
          {"bones", &SkeletonData::bones, "parents first"},
          {"slots", &SkeletonData::slots, "in drawing order"},
          {"skins", &SkeletonData::skins},
          {"animations", &SkeletonData::animations},
          {"transformConstraints", &SkeletonData::transformConstraints}};
}

// Each table is reset with `assign`, so a second call replaces the earlier results instead of
// adding to them.
void SkeletonData::Prepare(std::vector<std::string>& faults) {
  if (!std::isfinite(scale)) {
    faults.push_back("scale: must be a number; 1 is used");
    scale = 1;
  }
  m_boneParent.assign(bones.size(), -1);
  for (std::size_t b = 0; b < bones.size(); ++b) {
    const std::string where = "bones[" + std::to_string(b) + "]";
    // The search returns the first bone of that name, so with the same name at 1 and 3, bone 3
    // finds 1 and is reported. It keeps its place in the list, but lookups by name lead to bone 1.
    if (IndexByName(bones, bones[b].name) != static_cast<int>(b)) {
      faults.push_back(where + ".name: '" + bones[b].name + "' is used by an earlier bone");
    }
    if (bones[b].parent.empty()) continue;
    const int parent = IndexByName(bones, bones[b].parent);
    // A parent must have a lower index because `SkeletonPose::UpdateWorld` places bones in one
    // forward pass. This also rules out cycles and a bone that is its own parent: if bone 2 names
    // bone 4, it stays at -1, a root.
    if (parent < 0 || parent >= static_cast<int>(b)) {
      faults.push_back(where + ".parent: no bone '" + bones[b].parent + "' before it; it is a root");
    } else {
      m_boneParent[b] = parent;
    }
  }
  m_slotBone.assign(slots.size(), -1);
  for (std::size_t s = 0; s < slots.size(); ++s) {
    m_slotBone[s] = FindBone(slots[s].bone);
    if (m_slotBone[s] < 0) {
      faults.push_back("slots[" + std::to_string(s) + "].bone: no bone '" + slots[s].bone + "'; the slot shows nothing");
    }
  }
  // Kept as an index for the fallback in `FindAttachment`; -1 when the data has no such skin,
  // which the fallback skips.
  m_defaultSkin = FindSkin("default");
  m_attachmentSlot.assign(skins.size(), {});
  for (std::size_t k = 0; k < skins.size(); ++k) {
    for (std::size_t a = 0; a < skins[k].attachments.size(); ++a) {
      const AttachmentDef& attachment = skins[k].attachments[a];
      const int slot = FindSlot(attachment.slot);
      if (slot < 0) {
        faults.push_back("skins[" + std::to_string(k) + "].attachments[" + std::to_string(a) + "].slot: no slot '" +
                         attachment.slot + "'");
      }
      // Pushed even when it is -1, so that entry `a` here still belongs to attachment `a` of the
      // skin.
      m_attachmentSlot[k].push_back(slot);
    }
  }
  m_constraintBones.assign(transformConstraints.size(), {-1, -1});
  for (std::size_t c = 0; c < transformConstraints.size(); ++c) {
    const TransformConstraintDef& constraint = transformConstraints[c];
    const int bone = FindBone(constraint.bone);
    const int target = FindBone(constraint.target);
    const std::string where = "transformConstraints[" + std::to_string(c) + "]";
    // The pair is stored whole or stays {-1, -1}, so a constraint with just one known bone is
    // skipped as well. Different bones also matter to `UpdateWorld`, which reads the target's
    // matrix while it writes the bone's.
    if (bone < 0 || target < 0 || bone == target) {
      faults.push_back(where + ": needs two different known bones, has '" + constraint.bone + "' and '" +
                       constraint.target + "'; it is left out");
    } else {
      m_constraintBones[c] = {bone, target};
    }
  }
  m_animations.assign(animations.size(), {});
  for (std::size_t n = 0; n < animations.size(); ++n) {
    // Not const: bad key lists are cleared and a bad duration is reset in the definition itself.
    SkeletonAnimationDef& animation = animations[n];
    Resolved& resolved = m_animations[n];
    const std::string where = "animations[" + std::to_string(n) + "]";
    float last = 0;
    for (std::size_t t = 0; t < animation.bones.size(); ++t) {
      BoneTimelineDef& timeline = animation.bones[t];
      const std::string at = where + ".bones[" + std::to_string(t) + "]";
      // An unknown bone still takes an entry, which keeps the index of a timeline the same here
      // and in the definition.
      resolved.bones.push_back(FindBone(timeline.bone));
      if (resolved.bones.back() < 0) faults.push_back(at + ".bone: no bone '" + timeline.bone + "'; the timeline is left out");
      // All three lists are checked, each with its own faults, before the latest time is taken.
      // Rotate keys ending at 1.2, translate keys at 0.8 and no scale keys give 1.2.
      last = std::max({last, CheckKeys(timeline.rotate, at + ".rotate", faults),
                       CheckKeys(timeline.translate, at + ".translate", faults),
                       CheckKeys(timeline.scale, at + ".scale", faults)});
    }
    for (std::size_t t = 0; t < animation.slots.size(); ++t) {
      SlotTimelineDef& timeline = animation.slots[t];
      const std::string at = where + ".slots[" + std::to_string(t) + "]";
      resolved.slots.push_back(FindSlot(timeline.slot));
      if (resolved.slots.back() < 0) faults.push_back(at + ".slot: no slot '" + timeline.slot + "'; the timeline is left out");
      last = std::max({last, CheckKeys(timeline.attachment, at + ".attachment", faults),
                       CheckKeys(timeline.color, at + ".color", faults)});
    }
    last = std::max(last, CheckKeys(animation.events, where + ".events", faults));
    // Written as a negated comparison so that NaN is caught along with negative values; infinity
    // needs the second test.
    if (!(animation.duration >= 0) || !std::isfinite(animation.duration)) {
      faults.push_back(where + ".duration: must be 0 or more seconds; the last key's time is used");
      animation.duration = 0;
    }
    // A positive duration wins even over later keys: 0.5 with a last key at 2 gives 0.5, while 0
    // gives 2. With neither a duration nor keys the length is 0.
    resolved.duration = animation.duration > 0 ? animation.duration : last;
  }
}

int SkeletonData::FindBone(std::string_view name) const { return IndexByName(bones, name); }
int SkeletonData::FindSlot(std::string_view name) const { return IndexByName(slots, name); }
int SkeletonData::FindSkin(std::string_view name) const { return IndexByName(skins, name); }
int SkeletonData::FindAnimation(std::string_view name) const { return IndexByName(animations, name); }
int SkeletonData::FindTransformConstraint(std::string_view name) const {
  return IndexByName(transformConstraints, name);
}

int SkeletonData::ConstraintBone(int constraint) const {
  return constraint >= 0 && constraint < static_cast<int>(m_constraintBones.size()) ? m_constraintBones[constraint].first : -1;
}

int SkeletonData::ConstraintTarget(int constraint) const {
  return constraint >= 0 && constraint < static_cast<int>(m_constraintBones.size()) ? m_constraintBones[constraint].second
                                                                                      : -1;
}

// Two checks: the animation index here, the timeline index in `At`.
int SkeletonData::TimelineBone(int animation, int timeline) const {
  return animation >= 0 && animation < static_cast<int>(m_animations.size()) ? At(m_animations[animation].bones, timeline)
                                                                             : -1;
}

int SkeletonData::TimelineSlot(int animation, int timeline) const {
  return animation >= 0 && animation < static_cast<int>(m_animations.size()) ? At(m_animations[animation].slots, timeline)
                                                                             : -1;
}

float SkeletonData::Duration(int animation) const {
  return animation >= 0 && animation < static_cast<int>(m_animations.size()) ? m_animations[animation].duration : 0;
}

// An unknown name becomes index -1, which `Duration` answers with 0.
float SkeletonData::AnimationLength(std::string_view name) const {
  return Duration(FindAnimation(name));
}

// The result points into `skins`, so it lasts only as long as that list is left unchanged.
const AttachmentDef* SkeletonData::FindAttachment(int skin, int slot, std::string_view name) const {
  if (name.empty()) return nullptr;
  for (const int k : {skin, m_defaultSkin}) {
    // Skips a skin of -1, and also a skin that has no slot table because `Prepare` has not seen
    // it.
    if (k < 0 || k >= static_cast<int>(skins.size()) || k >= static_cast<int>(m_attachmentSlot.size())) continue;
    const std::vector<AttachmentDef>& attachments = skins[k].attachments;
    for (std::size_t a = 0; a < attachments.size(); ++a) {
      // Slot and name must both match, since different slots may use the same attachment name.
      if (m_attachmentSlot[k][a] == slot && attachments[a].name == name) return &attachments[a];
    }
  }
  return nullptr;
}

}  // namespace engine
