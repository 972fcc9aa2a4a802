#include "engine/ui/image.h"

namespace engine {

FieldList<Image> Image::ContentFields() {
  return {{"sprite", &Image::sprite},
          {"preserveAspect", &Image::preserveAspect},
          {"type", &Image::type, "Sliced keeps the sprite's border unstretched (a sprite with a border)"}};
}

}  // namespace engine
