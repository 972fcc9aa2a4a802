/*
 * Turns an assessment into JSON text and saves it in the world's preferences. The text comes from
 * the record passed in, not from the member assestmentResult.
 */
#include "framework/game_assestment.h"

#include "engine/core/preference_store.h"
#include "engine/core/world.h"

namespace framework {

void GameAssestment::AssestmentResultToJson(engine::World& world, const AssestmentResult& result) {
  jsonResult = engine::ToJson(result);
  world.Preferences().SetString(gameAssestmentKey, jsonResult);
  world.Log().Info(jsonResult);
}

}  // namespace framework
