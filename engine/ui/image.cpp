#include "engine/ui/image.h"

namespace engine {

FieldList<Image> Image::ContentFields() {
  return {{"sprite", &Image::sprite}, {"preserveAspect", &Image::preserveAspect}};
}

}  // namespace engine
