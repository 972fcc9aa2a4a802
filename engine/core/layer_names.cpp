/*
 * Translates between built-in layer names and numbers by scanning one small table in either
 * direction. Names must match exactly, including case, and a number missing from the table, such
 * as 3, gives an empty string.
 */
#include "engine/core/layer_names.h"

#include <array>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, int>, 5> kBuiltIn{
    {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}}};

}  // namespace

int LayerNames::NameToLayer(std::string_view name) {
  for (const auto& [layerName, layer] : kBuiltIn) {
    if (layerName == name) return layer;
  }
  return -1;
}

std::string LayerNames::LayerToName(int layer) {
  for (const auto& [layerName, number] : kBuiltIn) {
    if (number == layer) return std::string(layerName);
  }
  return {};
}

}  // namespace engine
