#pragma once

#include <span>

#include "framework/template_family.h"

namespace engine {
class BundleValidator;
class ComponentRegistry;
}  // namespace engine

// The template families of this program. The build generates the list from the family folders it
// was given (the shipped player: every folder under templates/; test programs may add test-only
// families), so a program links exactly one of the generated list libraries.
namespace templates {

/// Every family of the program, in folder-name order.
std::span<const framework::TemplateFamily* const> Families();

/// Registers what every family builds on: the engine's components, then the framework's.
void RegisterSharedClasses(engine::ComponentRegistry& registry);

/// Registers what a game scene may use: the shared classes, then each family's.
void RegisterGameClasses(engine::ComponentRegistry& registry);

/// Adds every family's scene checks to a validator.
void AddSceneChecks(engine::BundleValidator& validator);

}  // namespace templates
