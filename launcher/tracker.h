#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/log_stream.h"

namespace launcher {

/// The player's reporter to the host: reports logged exceptions (and, while starting up, the
/// engine's missing-script warnings) with the template type appended, reports errors the launcher
/// caught itself, and sends the results when the application quits. Lives on the launcher scene's
/// "Tracker" object and survives the change to the game scene.
///
/// Its log handler runs on whichever thread logs; it reads the start-up flag and the class-wide
/// template type through atomics and a lock, and a failed host call inside it is logged as a plain
/// error, so a report can never trigger another report.
class Tracker : public engine::Component {
 public:
  static constexpr const char* templateKey = "templateType";

  Tracker() = default;
  Tracker(const Tracker& other);
  ~Tracker() override;

  /// Reports an error the caller caught; no template type is appended.
  static void ReportException(engine::World& world, const std::exception& e, std::string_view stacktrace,
                              bool isStartingUp);
  /// Refreshes the cached template type from the preference store.
  void GetTemplateType();
  void SendScore(const std::string& score);
  void SendGameAssestment();
  void SendGBPScore(std::int32_t falseCount);
  /// Calls the named Android host method with one string.
  void TrackGameEvent(std::string_view androidMethodName, const std::string& message);
  void SetStartupMode(bool isStartingUp) { m_shared->isStartingUp = isStartingUp; }
  bool GetStartupMode() const { return m_shared->isStartingUp; }

  /// The cached template type (class-wide).
  std::string CachedTemplateType() const;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  struct Shared {
    std::atomic<bool> isStartingUp{true};
    // Reports already sent in the current scene (type, text and stack) and how often each came
    // again since, so a fault that fails at every frame reaches the host once per scene.
    std::mutex sentMutex;
    std::uint64_t sentScene = 0;
    std::map<std::string, std::uint64_t> sent;
  };

  /// Whether a report is new in the current scene; a repeat is counted, and logged at its 1st,
  /// 10th, 100th … time.
  static bool IsFirstInScene(engine::World& world, Shared& shared, engine::LogType type, const std::string& message,
                             const std::string& stacktrace);

  static void Handle(engine::World& world, Shared& shared, const std::string& message,
                     const std::string& stacktrace, engine::LogType logType);
  static void ReportByPlatform(engine::World& world, const std::string& message, const std::string& stacktrace,
                               bool isStartingUp);
  static void HandleExceptionLog(engine::World& world, const std::string& message, const std::string& stacktrace,
                                 bool isStartingUp);
  static void ReportExceptionToAndroid(engine::World& world, const std::string& message,
                                       const std::string& stacktrace, bool isStartingUp);
  static void ReportExceptionToWebGL(engine::World& world, const std::string& message, const std::string& stacktrace,
                                     bool isStartingUp);
  static bool IsNotSupportedError(std::string_view message);
  static std::string RefreshTemplateType(engine::World& world);
  void Unregister();

  std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
  engine::World* m_registeredWorld = nullptr;
  std::uint64_t m_handlerId = 0;
};

}  // namespace launcher
