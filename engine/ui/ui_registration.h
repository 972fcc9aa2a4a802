#pragma once

namespace engine {

class ComponentRegistry;

/// Registers the UI classes (rect transform, canvas and scaler, graphics, controls, event
/// system) with their content fields. Needs the render classes registered first.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
