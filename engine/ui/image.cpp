/*
 * Lets animation set an image's sprite through the same ids as its colour channels.
 */
#include "engine/ui/image.h"

namespace engine {

namespace {
// Shares one id space with the colour channels of `Graphic`, so it must differ from their ids.
constexpr int kSpriteProperty = 4;
}  // namespace

int Image::AnimatedPropertyId(std::string_view property) const {
  return property == "sprite" ? kSpriteProperty : Graphic::AnimatedPropertyId(property);
}

bool Image::SetAnimatedSprite(int id, std::shared_ptr<const Sprite> shown) {
  // Other ids leave `sprite` unchanged.
  if (id != kSpriteProperty) return false;
  sprite = std::move(shown);
  return true;
}

FieldList<Image> Image::ContentFields() {
  return {{"sprite", &Image::sprite},
          {"preserveAspect", &Image::preserveAspect},
          {"type", &Image::type, "Sliced keeps the sprite's border unstretched (a sprite with a border)"}};
}

}  // namespace engine
