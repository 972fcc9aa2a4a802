#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/content/bundle_validator.h"

namespace engine {
class ComponentRegistry;
}

namespace framework {

/// What a template family tells the player about itself. Each family folder defines exactly one,
/// returned by `families::<folder>()`; the build lists every family it finds (see
/// templates/template_families.h), so nothing outside the folder names it.
struct TemplateFamily {
  std::string_view name;                                   // the folder name, "dragdrop"
  std::vector<std::string_view> templateTypes;             // the template types its games record
  void (*registerClasses)(engine::ComponentRegistry&);     // its classes, each after its base
  std::vector<engine::BundleValidator::SceneCheck> sceneChecks;  // its additions to `player validate`
  std::vector<std::string_view> samples;                   // its sample folders under examples/
};

}  // namespace framework
