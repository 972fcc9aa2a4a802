#pragma once

#include <jni.h>

namespace hosts::jni {

/// Owns one JNI local reference and deletes it when it goes, so no path leaks one; a thread that
/// never returns to Java (the content worker, a log handler) would otherwise fill its table.
template <class T>
class LocalRef {
 public:
  LocalRef(JNIEnv* env, T ref) : m_env(env), m_ref(ref) {}
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  LocalRef(LocalRef&& other) noexcept : m_env(other.m_env), m_ref(other.m_ref) { other.m_ref = nullptr; }
  LocalRef& operator=(LocalRef&&) = delete;
  ~LocalRef() {
    if (m_ref) m_env->DeleteLocalRef(m_ref);
  }

  T Get() const { return m_ref; }
  explicit operator bool() const { return m_ref != nullptr; }

 private:
  JNIEnv* m_env;
  T m_ref;
};

}  // namespace hosts::jni
