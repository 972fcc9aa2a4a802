#pragma once

#include <string>
#include <string_view>

namespace hosts::jni {

/// UTF-8 text as UTF-16, the form Java strings are built from. Bytes that are not valid UTF-8
/// (stray continuation bytes, overlong forms, surrogates, truncated sequences) each become U+FFFD,
/// so any byte string gives a well-formed Java string.
std::u16string Utf16FromUtf8(std::string_view text);

/// UTF-16 from a Java string as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);

}  // namespace hosts::jni
