// Readable GoogleTest output for field texts and Values.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "formulas/value.h"

namespace wiretools {

// The text with anything outside printable ASCII as \uXXXX, so tabs, line
// feeds and full-width digits are visible in a failure message.
inline std::string Printable(std::u16string_view text) {
  std::string printable;
  for (const char16_t unit : text) {
    if (unit >= 0x20 && unit < 0x7f) {
      printable += static_cast<char>(unit);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(unit));
      printable += escape;
    }
  }
  return printable;
}

// Digits enough that the printed number reads back as the same double (17)
// or float (9), so two values a failure shows as equal are equal.
inline std::string RoundTripText(double number) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", number);
  return text;
}

inline std::string RoundTripText(float number) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(number));
  return text;
}

// Found by GoogleTest through argument-dependent lookup.
inline void PrintTo(const Value& value, std::ostream* out) {
  if (value.IsEmpty()) {
    *out << "empty";
  } else if (value.IsNumber()) {
    *out << "number " << RoundTripText(value.Number());
  } else {
    *out << "text \"" << Printable(value.Text()) << '"';
  }
}

inline void PrintTo(Pattern pattern, std::ostream* out) {
  *out << static_cast<int>(pattern) << " decimals";
}

}  // namespace wiretools
