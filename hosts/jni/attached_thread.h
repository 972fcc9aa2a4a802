#pragma once

#include <jni.h>

namespace hosts::jni {

/// The calling thread's JNI environment for one scope. A thread that the VM does not know (the
/// content worker, a thread that logged) is attached for the scope and detached at its end; a
/// thread that is already attached, such as the app's main thread, is left as it was.
class AttachedThread {
 public:
  /// Throws `engine::HostError` when the thread cannot be attached.
  explicit AttachedThread(JavaVM* vm);
  AttachedThread(const AttachedThread&) = delete;
  AttachedThread& operator=(const AttachedThread&) = delete;
  ~AttachedThread();

  JNIEnv* Env() const { return m_env; }
  /// True when this scope attached the thread (and will detach it).
  bool Attached() const { return m_attached; }

 private:
  JavaVM* m_vm;
  JNIEnv* m_env = nullptr;
  bool m_attached = false;
};

}  // namespace hosts::jni
