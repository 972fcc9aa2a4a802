#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/json_record.h"

namespace engine {
class World;
}

namespace launcher {

/// The web page's function library, and the contract messages sent to it.
class WebGL {
 public:
  static std::string UnityGetGameUrl(engine::World& world);
  static std::string UnityGetGameDir(engine::World& world);
  static std::string UnityGetGameJson(engine::World& world);
  static std::string UnityGetGameType(engine::World& world);
  static std::int32_t UnityGetTimeoutSeconds(engine::World& world);
  /// The page's optional "UnityGetAccessModes"; "" when the page has none or it fails.
  static std::string UnityGetAccessModes(engine::World& world);
  /// The page's optional "UnityGetScanSeconds"; "" when the page has none or it fails.
  static std::string UnityGetScanSeconds(engine::World& world);
  /// Sends the JSON text of one contract message.
  static void OnUnityEvent(engine::World& world, std::string_view contract);

  /// Contract messages; each serialises as one JSON object, members in this order.
  struct Contract {
    struct OnPreloadGame {
      struct Data {
        std::int32_t initialization = 0;
        std::int32_t loadContentCatalog = 0;
        std::int32_t downloadDependencies = 0;
        std::int32_t loadsceneGame = 0;
        static constexpr auto Fields() {
          return std::make_tuple(engine::JsonField("initialization", &Data::initialization),
                                 engine::JsonField("loadContentCatalog", &Data::loadContentCatalog),
                                 engine::JsonField("downloadDependencies", &Data::downloadDependencies),
                                 engine::JsonField("loadsceneGame", &Data::loadsceneGame));
        }
      };
      std::string eventName = "OnPreloadGame";
      Data data;
      static constexpr auto Fields() {
        return std::make_tuple(engine::JsonField("eventName", &OnPreloadGame::eventName),
                               engine::JsonField("data", &OnPreloadGame::data));
      }
    };

    struct UnityError {
      struct Data {
        std::string message;
        std::string stacktrace;
        static constexpr auto Fields() {
          return std::make_tuple(engine::JsonField("message", &Data::message),
                                 engine::JsonField("stacktrace", &Data::stacktrace));
        }
      };
      /// "OnUnityStartupException" while the player starts up, else "OnUnityException".
      explicit UnityError(bool isStartingUp = false)
          : eventName(isStartingUp ? "OnUnityStartupException" : "OnUnityException") {}
      std::string eventName;
      Data data;
      static constexpr auto Fields() {
        return std::make_tuple(engine::JsonField("eventName", &UnityError::eventName),
                               engine::JsonField("data", &UnityError::data));
      }
    };

    struct BackButton {
      std::string eventName = "BackButtonClick";
      static constexpr auto Fields() { return std::make_tuple(engine::JsonField("eventName", &BackButton::eventName)); }
    };

    struct ReportButton {
      std::string eventName = "ReportButtonClick";
      static constexpr auto Fields() {
        return std::make_tuple(engine::JsonField("eventName", &ReportButton::eventName));
      }
    };

    struct UnityQuitApplication {
      std::string eventName = "OnUnityQuit";
      static constexpr auto Fields() {
        return std::make_tuple(engine::JsonField("eventName", &UnityQuitApplication::eventName));
      }
    };
  };
};

}  // namespace launcher
