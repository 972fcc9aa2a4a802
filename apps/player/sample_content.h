#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/content/field.h"
#include "engine/core/routine.h"
#include "framework/game_manager_component.h"

// The sample game's classes (a basket that catches fruit), registered by the player so that the
// sample bundle and the examples of docs/content-format.md load with real fields. Together they
// use every field kind; game templates register their own classes the same way.
namespace player {

enum class BasketMode { AnyFruit, OneKind };
inline engine::EnumNames ContentEnumNames(BasketMode) {
  return {{"AnyFruit", BasketMode::AnyFruit}, {"OneKind", BasketMode::OneKind}};
}

/// How many fruits of one name a basket takes.
struct FruitQuota {
  std::string fruit;
  int count = 1;
  static engine::FieldList<FruitQuota> ContentFields() {
    return {{"fruit", &FruitQuota::fruit, "the fruit's displayName"}, {"count", &FruitQuota::count}};
  }
};

/// A kind of fruit, shared by every fruit of that kind.
class SampleFruit : public engine::DataAsset {
 public:
  std::string displayName;
  int points = 1;
  std::shared_ptr<const engine::Sprite> picture;

  static engine::FieldList<SampleFruit> ContentFields() {
    return {{"displayName", &SampleFruit::displayName},
            {"points", &SampleFruit::points, "score for catching one"},
            {"picture", &SampleFruit::picture}};
  }
};

/// Turns its object about z, like the demo's wheel.
class SampleSpinner : public engine::Component {
 public:
  float degreesPerSecond = 90;

  static engine::FieldList<SampleSpinner> ContentFields() {
    return {{"degreesPerSecond", &SampleSpinner::degreesPerSecond, "turn speed; negative turns clockwise"}};
  }

 protected:
  void OnFrame() override;
};

/// Ends the sample like a finished game after `seconds` of play: stores the score contract and
/// the wrong-answer count where the launcher reads them, then quits.
class SampleEnding : public framework::GameManager::GameManagerComponent {
 public:
  float seconds = 2;

  static engine::FieldList<SampleEnding> ContentFields() {
    return {{"seconds", &SampleEnding::seconds, "play time before the end"}};
  }

 protected:
  void OnStart() override;

 private:
  engine::Routine End();
};

/// Catches fruit up to its capacity.
class SampleBasket : public engine::Component {
 public:
  int capacity = 3;
  BasketMode mode = BasketMode::AnyFruit;
  engine::Color tint;
  engine::Vec2 size{2, 1};
  std::vector<FruitQuota> quotas;
  engine::Ref<engine::SceneObject> counter;
  engine::Ref<SampleSpinner> wheel;
  std::shared_ptr<const engine::AudioClip> dropSound;
  std::shared_ptr<const engine::ObjectTemplate> fruitTemplate;
  std::shared_ptr<const SampleFruit> favourite;
  std::shared_ptr<const engine::TextAsset> thanks;

  static engine::FieldList<SampleBasket> ContentFields() {
    return {{"capacity", &SampleBasket::capacity, "fruits that fit"},
            {"mode", &SampleBasket::mode},
            {"tint", &SampleBasket::tint},
            {"size", &SampleBasket::size, "world units"},
            {"quotas", &SampleBasket::quotas, "an empty list takes any fruit"},
            {"counter", &SampleBasket::counter, "the object showing the count"},
            {"wheel", &SampleBasket::wheel},
            {"dropSound", &SampleBasket::dropSound},
            {"fruitTemplate", &SampleBasket::fruitTemplate, "copied for each new fruit"},
            {"favourite", &SampleBasket::favourite},
            {"thanks", &SampleBasket::thanks, "shown when full"}};
  }
};

void RegisterSampleContent(engine::ComponentRegistry& registry);

}  // namespace player
