#pragma once

#include <optional>

#include "engine/render/draw_command.h"

namespace engine {

class Sprite;

/// The part of its texture a sprite shows, as a draw command takes it (0..1 from the texture's
/// top-left corner); nullopt when the texture has no pixels to map it onto.
std::optional<TextureArea> SpriteArea(const Sprite& sprite);

}  // namespace engine
