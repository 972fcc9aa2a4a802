// The native side of org.minigames.player.PlayerBridge: every entry point catches what the player
// throws and hands it to Java as an exception, so nothing unwinds through the VM.
#include <jni.h>

#include <atomic>
#include <memory>
#include <shared_mutex>
#include <stdexcept>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "hosts/jni/embedded_player.h"
#include "hosts/jni/java_text.h"
#include "hosts/jni/jni_host.h"
#include "hosts/script/play_script.h"
#include "hosts/script/script_runner.h"

namespace {

using hosts::jni::EmbeddedPlayer;

// Set by JNI_OnLoad, which the VM runs while loading the library, so nativeStart finds it filled
// in.
std::atomic<JavaVM*> g_vm{nullptr};

constexpr const char* kIllegalState = "java/lang/IllegalStateException";
constexpr const char* kIllegalArgument = "java/lang/IllegalArgumentException";

// What a Java handle points to: nativeStart gives it to Java as a number, and nativeStop takes it
// back and deletes it. Members are destroyed in reverse order, so the player goes before this
// struct lets go of the host.
struct BridgedPlayer {
  std::shared_ptr<hosts::jni::JniHost> host;
  std::unique_ptr<EmbeddedPlayer> player;
  // Held shared by the calls other threads make, and alone by the stop before the player goes.
  // PlayerBridge's Java lock already keeps them apart; this makes the order the native code's own.
  std::shared_mutex inUse;
};

// The handle must come from a successful nativeStart and must not have been given to nativeStop
// yet; the 0 of a failed start is not a player.
BridgedPlayer& Of(jlong handle) { return *reinterpret_cast<BridgedPlayer*>(handle); }

// Runs `body` and returns its result. If it throws, a Java exception is raised and `failed` is
// returned only to satisfy the signature, as Java ignores the result while an exception is
// pending. The handler for std::invalid_argument must stand before the one for std::exception, its
// base class, or bad arguments would be raised as IllegalStateException.
template <class Result, class Body>
Result Guarded(JNIEnv* env, Result failed, Body body) {
  try {
    return body();
  } catch (const hosts::ScriptError& e) {
    hosts::jni::RaiseInJava(env, kIllegalArgument, e.what());
  } catch (const std::invalid_argument& e) {
    hosts::jni::RaiseInJava(env, kIllegalArgument, e.what());
  } catch (const std::exception& e) {
    hosts::jni::RaiseInJava(env, kIllegalState, e.what());
  } catch (...) {
    hosts::jni::RaiseInJava(env, kIllegalState, "the player failed");
  }
  return failed;
}

// Throws for a null string, so it belongs inside a Guarded body, which turns the throw into an
// IllegalArgumentException.
std::string Required(JNIEnv* env, jstring text, const char* name) {
  std::optional<std::string> value = hosts::jni::TextOf(env, text);
  if (!value) throw std::invalid_argument(std::string(name) + " is null");
  return *value;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  g_vm = vm;
  // Tells the VM which JNI version the library needs, the same one AttachedThread asks for.
  return JNI_VERSION_1_6;
}

JNIEXPORT jlong JNICALL Java_org_minigames_player_PlayerBridge_nativeStart(JNIEnv* env, jclass, jobject activity,
                                                                           jstring dataFolder) {
  return Guarded<jlong>(env, 0, [&] {
    hosts::jni::EmbeddedPlayerOptions options;
    options.dataFolder = Required(env, dataFolder, "the data folder");
    // The unique_ptr owns the struct until the last step, so a throw while making the host or the
    // player frees what exists so far.
    auto bridged = std::make_unique<BridgedPlayer>();
    bridged->host = std::make_shared<hosts::jni::JniHost>(g_vm.load(), activity);
    options.host = bridged->host;
    bridged->player = hosts::jni::MakeEmbeddedPlayer(options);
    // From here only Java holds the pointer, and nativeStop is what frees it.
    return reinterpret_cast<jlong>(bridged.release());
  });
}

JNIEXPORT jboolean JNICALL Java_org_minigames_player_PlayerBridge_nativeStep(JNIEnv* env, jclass, jlong handle) {
  return Guarded<jboolean>(env, JNI_FALSE, [&] {
    // No lock is taken here, unlike in the posting calls: stepping belongs to the app's main
    // thread.
    EmbeddedPlayer& player = *Of(handle).player;
    player.Step();
    // True asks Java to keep stepping. False means that the world has ended or, with an exception
    // pending, that the step failed.
    return player.World().HasEnded() ? JNI_FALSE : JNI_TRUE;
  });
}

JNIEXPORT jboolean JNICALL Java_org_minigames_player_PlayerBridge_nativeIsGameRunning(JNIEnv* env, jclass,
                                                                                      jlong handle) {
  return Guarded<jboolean>(env, JNI_FALSE, [&] { return Of(handle).player->IsGameRunning() ? JNI_TRUE : JNI_FALSE; });
}

JNIEXPORT jint JNICALL Java_org_minigames_player_PlayerBridge_nativeExitCode(JNIEnv* env, jclass, jlong handle) {
  // A 0 that comes with a pending exception is the failure value, not an exit code.
  return Guarded<jint>(env, 0, [&] { return static_cast<jint>(Of(handle).player->World().ExitCode()); });
}

JNIEXPORT void JNICALL Java_org_minigames_player_PlayerBridge_nativeSendMessage(JNIEnv* env, jclass, jlong handle,
                                                                                jstring object, jstring method,
                                                                                jstring arg) {
  Guarded<int>(env, 0, [&] {
    // Several threads may post at once under the shared lock, while nativeStop waits for them. It
    // covers the posting only, not the later run of the task.
    std::shared_lock lock(Of(handle).inUse);
    engine::World* world = &Of(handle).player->World();
    // The Java strings are copied to C++ text here because `env` and the jstrings are valid only
    // on this thread and during this call. A null object or method name throws before anything is
    // posted; a null argument becomes empty text.
    world->Post([world, target = Required(env, object, "the object name"), name = Required(env, method, "the method name"),
                 text = hosts::jni::TextOf(env, arg).value_or("")] { world->SendMessage(target, name, text); },
                "host message");
    return 0;
  });
}

JNIEXPORT void JNICALL Java_org_minigames_player_PlayerBridge_nativePointer(JNIEnv* env, jclass, jlong handle, jint id,
                                                                            jint action, jfloat x, jfloat y) {
  Guarded<int>(env, 0, [&] {
    // 0 is down, 1 is move and 2 is up. Checking before the post lets the calling Java code get
    // the exception.
    if (action < 0 || action > 2) throw std::invalid_argument("unknown pointer action " + std::to_string(action));
    std::shared_lock lock(Of(handle).inUse);
    engine::World* world = &Of(handle).player->World();
    // The height is read when the task runs, not when the touch arrives. On a screen 800 pixels
    // high, y = 100 becomes 700.
    world->Post([world, id, action, x, y] {
      // Android counts pixels from the top; the pointer model from the bottom.
      const engine::Vec2 at{x, static_cast<float>(world->Screen().height) - y};
      engine::PointerModel& pointers = engine::InputSystem::Of(*world).Pointers();
      if (action == 0) pointers.TouchDown(id, at);
      if (action == 1) pointers.TouchMove(id, at);
      if (action == 2) pointers.TouchUp(id, at);
    }, "touch");
    return 0;
  });
}

JNIEXPORT void JNICALL Java_org_minigames_player_PlayerBridge_nativeSetScreenSize(JNIEnv* env, jclass, jlong handle,
                                                                                  jint width, jint height) {
  Guarded<int>(env, 0, [&] {
    if (width <= 0 || height <= 0) throw std::invalid_argument("the screen size must be positive");
    std::shared_lock lock(Of(handle).inUse);
    engine::World* world = &Of(handle).player->World();
    // Posted so that the size changes on the world's main thread, where frames are stepped, and
    // not on the caller's.
    world->Post([world, width, height] { world->SetScreen({width, height}); }, "screen size");
    return 0;
  });
}

JNIEXPORT jboolean JNICALL Java_org_minigames_player_PlayerBridge_nativePlayScript(JNIEnv* env, jclass, jlong handle,
                                                                                   jstring script, jdouble maxSeconds) {
  return Guarded<jboolean>(env, JNI_FALSE, [&] {
    EmbeddedPlayer& player = *Of(handle).player;
    // The hooks give the runner the same step and readiness test that Java has, so the script
    // drives the player from within this one call. They hold `player` by reference, which is sound
    // because the runner ends with this body.
    hosts::ScriptRunner::Hooks hooks;
    hooks.step = [&player] { player.Step(); };
    hooks.ready = [&player] { return player.IsGameRunning(); };
    hosts::ScriptRunner runner(player.World(), hosts::PlayScript::Parse(Required(env, script, "the script")), hooks);
    return runner.Run(maxSeconds) ? JNI_TRUE : JNI_FALSE;
  });
}

JNIEXPORT void JNICALL Java_org_minigames_player_PlayerBridge_nativeStop(JNIEnv* env, jclass, jlong handle) {
  // Takes ownership back, so the player is destroyed on return even if quitting throws, and the
  // handle is dead afterwards. The lock taken next only waits for calls already inside; it is
  // released at once because a mutex must not be destroyed while held. No new call may start on
  // this handle from then on.
  std::unique_ptr<BridgedPlayer> bridged(&Of(handle));
  { std::unique_lock lock(bridged->inUse); }
  Guarded<int>(env, 0, [&] {
    engine::World& world = bridged->player->World();
    if (!world.HasEnded()) {
      // Closed while running, as when the app finishes its activity: quit so the results go out.
      world.Quit(0);
      // Steps the world directly and not through EmbeddedPlayer::Step, whose frames are paced
      // while content loads.
      world.Step();
    }
    return 0;
  });
}

}  // extern "C"
