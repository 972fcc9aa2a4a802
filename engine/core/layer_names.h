#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The names of the built-in object layers (an object's `layer` is a number 0..31): "Default" 0,
/// "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5. The other numbers have no name.
class LayerNames {
 public:
  static constexpr int LayerCount = 32;
  /// The layer with this exact name; -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  /// The name of the layer; empty for a layer without a name or a number outside 0..31.
  static std::string LayerToName(int layer);
};

}  // namespace engine
