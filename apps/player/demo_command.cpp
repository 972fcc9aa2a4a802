#include "apps/player/commands.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace player {

namespace {

using engine::Routine;
using engine::WaitSeconds;

// The smallest scene the engine can play: a wheel that turns every frame, a routine that counts
// the seconds, and a delayed call that ends the run.
class DemoWheel : public engine::Component {
 public:
  float degreesPerSecond = 90;

 protected:
  void OnStart() override {
    std::cout << "frame " << GetWorld().GetTime().frameCount << ": " << Object().name << " starts turning\n";
    StartRoutine(CountSeconds());
    CallLater("Finish", 2.0);
  }
  void OnFrame() override {
    const engine::Vec3 e = GetTransform().LocalEulerAngles();
    GetTransform().SetLocalEulerAngles({e.x, e.y, e.z + degreesPerSecond * GetWorld().GetTime().deltaTime});
  }
  const engine::MethodTable& Methods() const override {
    static const engine::MethodTable table(Component::Methods(), {{"Finish", engine::MethodTable::Bind(&DemoWheel::Finish)}});
    return table;
  }

 private:
  Routine CountSeconds() {
    for (int second = 1;; ++second) {
      co_await WaitSeconds(1.0);
      std::cout << "frame " << GetWorld().GetTime().frameCount << ": " << second << " s, "
                << Object().name << " at " << GetTransform().EulerAngles().z << " degrees\n";
    }
  }
  void Finish() {
    std::cout << "frame " << GetWorld().GetTime().frameCount << ": done, quitting\n";
    GetWorld().Quit(0);
  }
};

int RunDemo() {
  engine::WorldOptions options;
  engine::World world(options);
  auto scene = std::make_unique<engine::Scene>("Demo");
  scene->CreateObject("Wheel").AddComponent<DemoWheel>();
  world.LoadScene(std::move(scene));
  std::cout << "demo: headless, " << 1.0 / options.fixedStep << " frames per second\n";
  const int exitCode = world.Run(10000);
  std::cout << "demo: " << world.GetTime().frameCount << " frames, exit code " << exitCode << "\n";
  return exitCode;
}

}  // namespace

void AddDemoCommand(CLI::App& app, int& exitCode) {
  auto* cmd = app.add_subcommand("demo", "Play the bundled sample game");
  cmd->callback([&exitCode] { exitCode = RunDemo(); });
}

}  // namespace player
