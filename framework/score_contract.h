#pragma once

#include <cstdint>
#include <tuple>

#include "engine/core/json_record.h"

namespace framework {

/// The score sent to the host: {"score":N}.
struct ScoreContract {
  std::int32_t score = 0;
  static constexpr auto Fields() { return std::make_tuple(engine::JsonField("score", &ScoreContract::score)); }
};

}  // namespace framework
