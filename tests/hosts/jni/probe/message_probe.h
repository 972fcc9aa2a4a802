#pragma once

// A stand-in for the games that receive host messages (speech results, loudness, web-view
// answers) and touches: it echoes each back to the host, so a test on the host's side sees what
// arrived, in which order and on which thread.

#include <memory>

#include "engine/content/field.h"
#include "engine/core/component.h"

namespace test_probe {

/// Receives GetSpeechResult, OnSpeechError and OnRMSChange; each calls the host method
/// "onProbeMessage" with the method's name and its argument. Each press and release of the
/// primary pointer calls it with "PointerDown" or "PointerUp" and the screen position "x,y"
/// (pixels from the bottom left). After `quitAfter` echoes (0: never) the player quits.
class MessageProbe : public engine::Component {
 public:
  int quitAfter = 0;

  static engine::FieldList<MessageProbe> ContentFields();
  const engine::MethodTable& Methods() const override;

 protected:
  void OnFrame() override;

 private:
  void Echo(const char* method, const std::string& argument);

  int m_received = 0;
};

}  // namespace test_probe
