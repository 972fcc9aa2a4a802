#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/content/color.h"
#include "engine/render/affine_2d.h"
#include "engine/render/skeleton_data.h"
#include "engine/render/skeleton_quad.h"

namespace engine {

/// The bones and slots of one skeleton at one moment, in the skeleton's own space (world units,
/// its root at the origin): posed from the setup pose by animations, then placed by the bone
/// chain and the transform constraints.
class SkeletonPose {
 public:
  struct Bone {
    float x = 0;  // skeleton units, as in the data
    float y = 0;
    float rotation = 0;  // degrees
    float scaleX = 1;
    float scaleY = 1;
    Affine2D world;  // after `UpdateWorld`
  };

  /// `data` must have been prepared.
  explicit SkeletonPose(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *m_data; }
  /// Bones, slot attachments and colours back to the setup pose.
  void SetToSetupPose();
  /// Moves the pose `alpha` of the way (1: all) to animation `animation` at `time` seconds.
  /// Attachments switch when `alpha` is at least 0.5.
  void Apply(int animation, float time, float alpha);
  /// Places every bone from its parent, then applies the transform constraints in order.
  void UpdateWorld();

  /// Shows the skin's attachments (the "default" skin's where it has none); false when unknown.
  bool SetSkin(std::string_view name);
  float ConstraintRotateMix(int constraint) const { return m_rotateMix[constraint]; }
  void SetConstraintRotateMix(int constraint, float mix) { m_rotateMix[constraint] = mix; }

  const Bone& GetBone(int bone) const { return m_bones[bone]; }
  /// The attachment a slot shows; null when none.
  const AttachmentDef* SlotAttachment(int slot) const { return m_attachments[slot]; }
  Color SlotColor(int slot) const { return m_colors[slot]; }
  /// Appends the shown attachments, in slot order, placed by `root` and tinted by `tint`.
  void AppendQuads(const Affine2D& root, Color tint, std::vector<SkeletonQuad>& out) const;

 private:
  std::shared_ptr<const SkeletonData> m_data;
  int m_skin = -1;
  std::vector<Bone> m_bones;
  std::vector<Affine2D> m_local;
  std::vector<char> m_moved;  // per bone, while constraints run
  std::vector<const AttachmentDef*> m_setupAttachments;
  std::vector<const AttachmentDef*> m_attachments;
  std::vector<Color> m_colors;
  std::vector<float> m_rotateMix;
};

}  // namespace engine
