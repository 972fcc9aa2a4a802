#pragma once

#include <jni.h>

#include "engine/core/host_bridge.h"

namespace hosts::jni {

/// The Android host: the activity's intent extras through `getIntent()`, and its methods called by
/// name with a signature made from the arguments (String and int parameters, void result, e.g.
/// "onPreloadGame" as `(Ljava/lang/String;...)V`). Any thread may call it: a thread the VM does
/// not know is attached for the call and detached after it. Every local reference is released
/// before a call returns, and a Java exception becomes a `HostError` with the VM's exception
/// cleared. Page functions are not offered (this is not a web page).
class JniHost : public engine::HostBridge {
 public:
  /// Keeps a global reference to `activity`; a null activity makes every call a `HostError`.
  JniHost(JavaVM* vm, jobject activity);
  JniHost(const JniHost&) = delete;
  JniHost& operator=(const JniHost&) = delete;
  ~JniHost() override;

  /// nullopt when the extra is absent or null, or the activity has no intent.
  std::optional<std::string> IntentStringExtra(std::string_view key) override;
  std::int32_t IntentIntExtra(std::string_view key, std::int32_t defaultValue) override;
  void CallActivity(std::string_view method, const std::vector<engine::HostArg>& args) override;
  std::string PageString(std::string_view function) override;
  std::int32_t PageInt(std::string_view function) override;
  void PageEvent(std::string_view contractJson) override;

  /// The JNI signature of a host method taking `args`: "(Ljava/lang/String;I)V".
  static std::string SignatureOf(const std::vector<engine::HostArg>& args);

 private:
  jobject Activity() const;

  JavaVM* m_vm;
  jobject m_activity = nullptr;  // a global reference
};

}  // namespace hosts::jni
