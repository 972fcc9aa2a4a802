#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/json_record.h"

namespace engine {
class World;
}

namespace framework {

/// The per-stage assessment sent to the host: for each stage, whether it was finished without a
/// wrong answer. The spelling of the names is the host's contract.
class GameAssestment {
 public:
  static constexpr const char* gameAssestmentKey = "gameAssestment";

  struct AssestmentResult {
    struct GameResults {
      std::int32_t stageNum = 0;
      bool isUnderstand = true;
      static constexpr auto Fields() {
        return std::make_tuple(engine::JsonField("stageNum", &GameResults::stageNum),
                               engine::JsonField("isUnderstand", &GameResults::isUnderstand));
      }
    };
    std::string templateType;
    std::int32_t stageCount = 0;
    std::vector<GameResults> gameResults;
    static constexpr auto Fields() {
      return std::make_tuple(engine::JsonField("templateType", &AssestmentResult::templateType),
                             engine::JsonField("stageCount", &AssestmentResult::stageCount),
                             engine::JsonField("gameResults", &AssestmentResult::gameResults));
    }
  };

  std::string jsonResult;
  AssestmentResult assestmentResult;

  /// Serialises the record, keeps the text in `jsonResult`, stores it under "gameAssestment" and
  /// logs it.
  void AssestmentResultToJson(engine::World& world, const AssestmentResult& result);
};

}  // namespace framework
