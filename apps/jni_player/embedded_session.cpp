/*
 * Wraps a player session for an app host. The factory makes the data folder, and the adapter turns
 * the host's options into session options and forwards each call.
 */
#include "apps/player/player_session.h"
#include "hosts/jni/embedded_player.h"

namespace {

class EmbeddedSession : public hosts::jni::EmbeddedPlayer {
 public:
  explicit EmbeddedSession(const hosts::jni::EmbeddedPlayerOptions& options) : m_session(SessionOptions(options)) {}

  engine::World& World() override { return m_session.World(); }
  void Step() override { m_session.Step(); }
  // Start-up never comes back once over, so this stays true from then on.
  bool IsGameRunning() override { return !m_session.IsStartingUp(); }

 private:
  static player::PlayerSession::Options SessionOptions(const hosts::jni::EmbeddedPlayerOptions& options) {
    player::PlayerSession::Options session;
    session.platform = engine::RuntimePlatform::Android;
    session.dataFolder = options.dataFolder;
    session.host = options.host;
    return session;
  }

  player::PlayerSession m_session;
};

}  // namespace

namespace hosts::jni {

std::unique_ptr<EmbeddedPlayer> MakeEmbeddedPlayer(const EmbeddedPlayerOptions& options) {
  // Throws when the folder can't be made, so no session starts without one.
  std::filesystem::create_directories(options.dataFolder);
  return std::make_unique<EmbeddedSession>(options);
}

}  // namespace hosts::jni
