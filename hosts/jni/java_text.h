#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace hosts::jni {

/// A new local Java string holding `text` (UTF-8; invalid bytes become U+FFFD). Built from
/// UTF-16, never from modified UTF-8, so any text is safe. Throws `engine::HostError` when the VM
/// cannot make it.
jstring NewJavaString(JNIEnv* env, std::string_view text);

/// The text of a Java string as UTF-8; nullopt for a null string (an absent value).
std::optional<std::string> TextOf(JNIEnv* env, jstring text);

/// Throws `engine::HostError` naming `what` and the Java exception when one is pending; the
/// exception is cleared first, so the VM can go on.
void ThrowIfJavaException(JNIEnv* env, std::string_view what);

/// Raises a Java exception of `className` (a Throwable with a String constructor) with `message`
/// in the calling Java thread, for a native method to return with.
void RaiseInJava(JNIEnv* env, const char* className, std::string_view message);

}  // namespace hosts::jni
