/*
 * Carries the player's errors and results to the host. A log handler passes each message to
 * Handle, which drops what is not reportable or already sent in this scene, appends the template
 * type and hands the rest on to the web page or the Android host. ReportException joins that path
 * only at the platform switch, so it skips both the repeat filter and the template type. The
 * handler works on a shared state block and on a cache held by the world, not on the tracker
 * itself. Score and event calls go to Android alone and return quietly elsewhere.
 */
#include "launcher/tracker.h"

#include "engine/core/json_record.h"
#include "engine/core/preference_store.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "launcher/android.h"
#include "launcher/web_gl.h"

namespace launcher {

namespace {

// The class-wide template type; read by log handlers on any thread.
struct TemplateTypeCache {
  std::mutex mutex;
  std::string value;
};

// Returns a copy, so the caller holds no reference into the cache once the lock is released.
std::string ReadCache(engine::World& world) {
  auto& cache = world.State<TemplateTypeCache>();
  std::lock_guard lock(cache.mutex);
  return cache.value;
}

void WriteCache(engine::World& world, std::string value) {
  auto& cache = world.State<TemplateTypeCache>();
  std::lock_guard lock(cache.mutex);
  cache.value = std::move(value);
}

const char* Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

Tracker::Tracker(const Tracker& other)
    : Component(other), m_shared(std::make_shared<Shared>()) {
  // Only the start-up flag carries over. The copy gets its own list of sent reports, and its
  // handler id stays 0, so it registers a handler of its own when enabled.
  m_shared->isStartingUp = other.m_shared->isStartingUp.load();
}

Tracker::~Tracker() { Unregister(); }

void Tracker::OnEnable() {
  engine::World& world = GetWorld();
  world.MarkPersistent(Object());
  if (m_handlerId != 0) return;  // one handler, however often the tracker is enabled
  m_registeredWorld = &world;
  // The handler captures the shared block instead of the tracker, so the block stays alive for as
  // long as the handler does, even if the tracker is gone.
  std::shared_ptr<Shared> shared = m_shared;
  engine::World* target = &world;
  m_handlerId = world.Log().AddHandler(
      [target, shared](const std::string& message, const std::string& stacktrace, engine::LogType type) {
        Handle(*target, *shared, message, stacktrace, type);
      });
}

void Tracker::OnDestroy() { Unregister(); }

// Runs from both OnDestroy and the destructor; clearing the id and the world makes the second call
// do nothing.
void Tracker::Unregister() {
  if (m_registeredWorld && m_handlerId != 0) m_registeredWorld->Log().RemoveHandler(m_handlerId);
  m_handlerId = 0;
  m_registeredWorld = nullptr;
}

std::string Tracker::CachedTemplateType() const { return ReadCache(GetWorld()); }

// Returns the value just read instead of reading the cache again, so another thread's write cannot
// change the result.
std::string Tracker::RefreshTemplateType(engine::World& world) {
  std::string type = world.Preferences().GetString(templateKey);
  WriteCache(world, type);
  return type;
}

void Tracker::GetTemplateType() { RefreshTemplateType(GetWorld()); }

bool Tracker::IsFirstInScene(engine::World& world, Shared& shared, engine::LogType type, const std::string& message,
                             const std::string& stacktrace) {
  std::uint64_t repeats = 0;
  {
    std::lock_guard lock(shared.sentMutex);
    const std::uint64_t scene = world.SceneLoadCount();
    // A new scene load empties the list, so a fault that persists into the next scene is reported
    // once more there.
    if (shared.sentScene != scene) {
      shared.sentScene = scene;
      shared.sent.clear();
    }
    std::string key = std::to_string(static_cast<int>(type));
    key.append(1, '\n').append(message).append(1, '\n').append(stacktrace);
    // The first sighting stores 0 and is sent; the second raises the count to 1, its first repeat.
    const auto [entry, isNew] = shared.sent.try_emplace(std::move(key), 0);
    if (isNew) return true;
    repeats = ++entry->second;
  }
  // Finds the first power of ten not below the count. At 10 repeats the mark goes 1, 10 and
  // matches, so a line is logged; at 25 it goes 1, 10, 100 and nothing is logged. The division
  // bound keeps the multiplication from overflowing.
  std::uint64_t mark = 1;
  while (mark < repeats && mark <= UINT64_MAX / 10) mark *= 10;
  if (mark == repeats) {
    // Logged after the lock's scope has ended, because logging can run the handler again.
    world.Log().Info("tracker: report not sent again (" + std::to_string(repeats) +
                     (repeats == 1 ? " repeat" : " repeats") + " in this scene): " + message);
  }
  return false;
}

void Tracker::Handle(engine::World& world, Shared& shared, const std::string& message,
                     const std::string& stacktrace, engine::LogType logType) {
  std::string templateType = ReadCache(world);
  if (templateType.empty()) templateType = RefreshTemplateType(world);
  // Read once, so the filter and the host's event name agree even if the flag changes meanwhile.
  const bool isStartingUp = shared.isStartingUp;
  const bool report = logType == engine::LogType::Exception ||
                      (logType == engine::LogType::Warning && isStartingUp && IsNotSupportedError(message));
  // The repeat check comes last because it records the report as sent. It compares the raw
  // message, so a changed template type does not make an old report new.
  if (!report || !IsFirstInScene(world, shared, logType, message, stacktrace)) return;
  // Message "Boom" with type "quiz" becomes "BoomtemplateType:quiz".
  const std::string text = engine::FormatComposite("{0}templateType:{1}", {message, templateType});
  try {
    HandleExceptionLog(world, text, stacktrace, isStartingUp);
  } catch (const std::exception& e) {
    // Error is not a reported type, so this line cannot start another report. The failed one
    // already counts as sent and is not retried in this scene.
    world.Log().Error(std::string("tracker: the host did not take the report: ") + e.what());
  }
}

void Tracker::ReportByPlatform(engine::World& world, const std::string& message, const std::string& stacktrace,
                               bool isStartingUp) {
  switch (world.Platform()) {
    case engine::RuntimePlatform::WebGL:
      ReportExceptionToWebGL(world, message, stacktrace, isStartingUp);
      break;
    case engine::RuntimePlatform::Android:
      ReportExceptionToAndroid(world, message, stacktrace, isStartingUp);
      break;
    case engine::RuntimePlatform::Other:
      world.Log().Warning("Current platform is not support exception report");
      break;
  }
}

void Tracker::HandleExceptionLog(engine::World& world, const std::string& message, const std::string& stacktrace,
                                 bool isStartingUp) {
  ReportByPlatform(world, message, stacktrace, isStartingUp);
  // Reached only when the host call did not throw.
  world.Log().Info("unhandled exception: " + message + stacktrace);
}

void Tracker::ReportException(engine::World& world, const std::exception& e, std::string_view stacktrace,
                              bool isStartingUp) {
  // Nothing is caught here, so a failing host call throws to the caller.
  ReportByPlatform(world, e.what(), std::string(stacktrace), isStartingUp);
}

void Tracker::ReportExceptionToAndroid(engine::World& world, const std::string& message,
                                       const std::string& stacktrace, bool isStartingUp) {
  world.Log().Info(message + Flag(isStartingUp));
  AndroidHelper::Android::Call(world, isStartingUp ? "onUnityStartupException" : "onUnityException",
                               {message, stacktrace});
}

void Tracker::ReportExceptionToWebGL(engine::World& world, const std::string& message, const std::string& stacktrace,
                                     bool isStartingUp) {
  world.Log().Info(message + Flag(isStartingUp));
  WebGL::Contract::UnityError error(isStartingUp);
  error.data.message = message;
  error.data.stacktrace = stacktrace;
  WebGL::OnUnityEvent(world, engine::ToJson(error));
}

bool Tracker::IsNotSupportedError(std::string_view message) {
  // Both ends must match, as in "The referenced script on this Behaviour is missing!"; the middle
  // varies with the object.
  return engine::StartsWith(message, "The referenced script") && engine::EndsWith(message, "is missing!");
}

void Tracker::SendScore(const std::string& score) {
  engine::World& world = GetWorld();
  if (world.Platform() != engine::RuntimePlatform::Android) return;
  AndroidHelper::Android::Call(world, "SetGameScore", {score});
}

void Tracker::SendGameAssestment() {
  engine::World& world = GetWorld();
  if (world.Platform() != engine::RuntimePlatform::Android) return;
  const std::string assessment = world.Preferences().GetString("gameAssestment");
  // An empty stored assessment makes no host call.
  if (assessment.empty()) return;
  AndroidHelper::Android::Call(world, "GetGameAssestment", {assessment});
}

void Tracker::SendGBPScore(std::int32_t falseCount) {
  engine::World& world = GetWorld();
  if (world.Platform() != engine::RuntimePlatform::Android) return;
  AndroidHelper::Android::Call(world, "SetGBPScore", {falseCount});
}

void Tracker::TrackGameEvent(std::string_view androidMethodName, const std::string& message) {
  engine::World& world = GetWorld();
  if (world.Platform() != engine::RuntimePlatform::Android) return;
  AndroidHelper::Android::Call(world, androidMethodName, {message});
}

}  // namespace launcher
