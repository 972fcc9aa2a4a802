#pragma once

#include <string>

namespace engine {

class FieldType;

/// A field value as text, close to how content writes it: numbers, `true`, quoted strings and
/// enum names, `[x, y]` vectors, colours as "#RRGGBBAA" (or `[r, g, b, a]` when not 8-bit), lists
/// in brackets, records in braces. Object and component references show their target as
/// `<Stage/Item>` or `<Stage/Item:AudioSource>` (`[1]` for the second of that class on the object;
/// a `#` before objects of a template); assets show their path; empty references and assets show
/// `none`.
std::string FormatFieldValue(const FieldType& type, const void* slot);

}  // namespace engine
