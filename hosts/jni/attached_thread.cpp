#include "hosts/jni/attached_thread.h"

#include "engine/core/host_bridge.h"

namespace hosts::jni {

namespace {

// The JDK's jni.h takes the environment out-parameter as void**, Android's as JNIEnv**; this
// converts to whichever the header declares.
struct EnvOut {
  JNIEnv** env;
  operator void**() const { return reinterpret_cast<void**>(env); }
  operator JNIEnv**() const { return env; }
};

}  // namespace

AttachedThread::AttachedThread(JavaVM* vm) : m_vm(vm) {
  if (!vm) throw engine::HostError("there is no Java VM");
  void* env = nullptr;
  const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
  if (state == JNI_OK) {
    m_env = static_cast<JNIEnv*>(env);
    return;
  }
  if (state != JNI_EDETACHED) throw engine::HostError("the Java VM does not offer JNI 1.6");
  char name[] = "player native";
  JavaVMAttachArgs args{JNI_VERSION_1_6, name, nullptr};
  if (vm->AttachCurrentThread(EnvOut{&m_env}, &args) != JNI_OK || !m_env) {
    throw engine::HostError("this thread cannot be attached to the Java VM");
  }
  m_attached = true;
}

AttachedThread::~AttachedThread() {
  if (m_attached) m_vm->DetachCurrentThread();
}

}  // namespace hosts::jni
