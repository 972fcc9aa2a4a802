/*
 * Carries text between Java strings and UTF-8, and errors between Java and C++. Text passes
 * through UTF-16 in both directions. A pending Java exception is cleared and rethrown as a
 * HostError, while RaiseInJava turns a C++ message into a new pending exception. Most JNI
 * functions must not be called while an exception is pending, which is why clearing comes first in
 * both.
 */
#include "hosts/jni/java_text.h"

#include "engine/core/host_bridge.h"
#include "hosts/jni/local_ref.h"
#include "hosts/jni/utf16.h"

namespace hosts::jni {

namespace {

// Java's toString() of a throwable, or a plain description when even that fails.
std::string Describe(JNIEnv* env, jthrowable error) {
  LocalRef<jclass> objectClass(env, env->FindClass("java/lang/Object"));
  jmethodID toString = objectClass ? env->GetMethodID(objectClass.Get(), "toString", "()Ljava/lang/String;") : nullptr;
  if (!toString) {
    // The failed lookup leaves an exception of its own, which must not stay pending when the
    // HostError is thrown.
    env->ExceptionClear();
    return "a Java exception";
  }
  LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(error, toString)));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return "a Java exception";
  }
  // A toString() that returns null comes back as nullopt and gets the plain description.
  return TextOf(env, text.Get()).value_or("a Java exception");
}

}  // namespace

jstring NewJavaString(JNIEnv* env, std::string_view text) {
  const std::u16string units = Utf16FromUtf8(text);
  static_assert(sizeof(jchar) == sizeof(char16_t));
  jstring made = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
  if (!made) {
    // The VM's own exception gives the better message, so it is tried first; the throw below
    // covers a null with nothing pending.
    ThrowIfJavaException(env, "making a Java string");
    throw engine::HostError("making a Java string failed");
  }
  return made;
}

std::optional<std::string> TextOf(JNIEnv* env, jstring text) {
  if (!text) return std::nullopt;
  const jsize length = env->GetStringLength(text);
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  static_assert(sizeof(jchar) == sizeof(char16_t));
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  ThrowIfJavaException(env, "reading a Java string");
  return Utf8FromUtf16(units);
}

void ThrowIfJavaException(JNIEnv* env, std::string_view what) {
  if (!env->ExceptionCheck()) return;
  // This local reference outlives the clear below, so the throwable can still be described
  // afterwards.
  LocalRef<jthrowable> error(env, env->ExceptionOccurred());
  env->ExceptionClear();
  throw engine::HostError(std::string(what) + ": " + Describe(env, error.Get()));
}

void RaiseInJava(JNIEnv* env, const char* className, std::string_view message) {
  env->ExceptionClear();
  LocalRef<jclass> type(env, env->FindClass(className));
  jmethodID constructor = type ? env->GetMethodID(type.Get(), "<init>", "(Ljava/lang/String;)V") : nullptr;
  if (!constructor) return;  // the VM has raised NoClassDefFoundError or NoSuchMethodError itself
  const std::u16string units = Utf16FromUtf8(message);
  LocalRef<jstring> text(env, env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size())));
  if (!text) return;
  LocalRef<jthrowable> error(env, static_cast<jthrowable>(env->NewObject(type.Get(), constructor, text.Get())));
  // Throw only marks the exception as pending; Java sees it once the native method returns.
  if (error) env->Throw(error.Get());
}

}  // namespace hosts::jni
