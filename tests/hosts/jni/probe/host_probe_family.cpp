#include "framework/template_family.h"

#include "engine/content/component_registry.h"
#include "tests/hosts/jni/probe/message_probe.h"

namespace families {

/// The test-only message probe: never in the shipped player.
const framework::TemplateFamily& host_probe() {
  static const framework::TemplateFamily family{
      .name = "host_probe",
      .templateTypes = {},
      .registerClasses = [](engine::ComponentRegistry& registry) { registry.Register<test_probe::MessageProbe>(); },
      .sceneChecks = {},
      .samples = {},
  };
  return family;
}

}  // namespace families
