/*
 * Gives the colour channel names one shared numbering and writes a channel by that number. An
 * unknown name gives -1, and writing with that id leaves the colour as it was.
 */
#include "engine/render/animated_properties.h"

namespace engine {

int AnimatedProperties::ColorChannelId(std::string_view property) {
  if (property == "color.r") return 0;
  if (property == "color.g") return 1;
  if (property == "color.b") return 2;
  if (property == "color.a") return 3;
  return -1;
}

void AnimatedProperties::SetColorChannel(Color& color, int channel, float value) {
  switch (channel) {
    case 0: color.r = value; break;
    case 1: color.g = value; break;
    case 2: color.b = value; break;
    case 3: color.a = value; break;
    default: break;
  }
}

}  // namespace engine
