#pragma once

#include <memory>

#include "engine/content/field.h"
#include "engine/content/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

/// How an image fills its rectangle: stretched whole, or sliced so that the sprite's border keeps
/// its size (corners unscaled, edges stretched one way, the centre both ways).
enum class ImageType { Simple, Sliced };
inline EnumNames ContentEnumNames(ImageType) { return {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}}; }

/// A sprite drawn over the element's rectangle, tinted by `color`. A button's sprite swap shows
/// another sprite over the image without changing `sprite` (see `SetOverrideSprite`).
class Image final : public Graphic {
 public:
  std::shared_ptr<const Sprite> sprite;
  bool preserveAspect = false;
  ImageType type = ImageType::Simple;

  /// The sprite that is shown: the override while one is set, else `sprite`.
  const std::shared_ptr<const Sprite>& ShownSprite() const { return m_override ? m_override : sprite; }
  /// Shows `shown` instead of `sprite` until cleared with null.
  void SetOverrideSprite(std::shared_ptr<const Sprite> shown) { m_override = std::move(shown); }
  /// The colour channels, and "sprite" (which sets `sprite`).
  int AnimatedPropertyId(std::string_view property) const override;
  bool SetAnimatedSprite(int id, std::shared_ptr<const Sprite> shown) override;

  static FieldList<Image> ContentFields();

 private:
  std::shared_ptr<const Sprite> m_override;
};

}  // namespace engine
