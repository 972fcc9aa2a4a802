/*
 * Three named messages and the primary pointer's edges all end in Echo, which reports them to the
 * host and counts them. The method table binds the message names to it, while OnFrame makes one
 * call per edge. The count belongs to the probe and decides when the world quits.
 */
#include "tests/hosts/jni/probe/message_probe.h"

#include "engine/core/host_bridge.h"
#include "engine/core/method_table.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace test_probe {

engine::FieldList<MessageProbe> MessageProbe::ContentFields() { return {{"quitAfter", &MessageProbe::quitAfter}}; }

const engine::MethodTable& MessageProbe::Methods() const {
  const auto echo = [](const char* method) {
    return [method](engine::Component& target, const std::string& argument) {
      static_cast<MessageProbe&>(target).Echo(method, argument);
    };
  };
  // Static, so one table serves every probe: a handler holds only its method name and is given the
  // probe to act on as target.
  static const engine::MethodTable table(Component::Methods(), {{"GetSpeechResult", echo("GetSpeechResult")},
                                                                {"OnSpeechError", echo("OnSpeechError")},
                                                                {"OnRMSChange", echo("OnRMSChange")}});
  return table;
}

void MessageProbe::OnFrame() {
  for (const engine::PointerModel::Edge& edge : engine::InputSystem::Of(GetWorld()).Pointers().PrimaryEdges()) {
    Echo(edge.down ? "PointerDown" : "PointerUp",
         std::to_string(static_cast<int>(edge.position.x)) + "," + std::to_string(static_cast<int>(edge.position.y)));
  }
}

void MessageProbe::Echo(const char* method, const std::string& argument) {
  engine::World& world = GetWorld();
  if (engine::HostBridge* host = world.Host()) host->CallActivity("onProbeMessage", {std::string(method), argument});
  // The count rises even when there is no host. It is already 1 at the first comparison, so a
  // quitAfter of 0 isn't met.
  if (++m_received == quitAfter) world.Quit(0);
}

}  // namespace test_probe
