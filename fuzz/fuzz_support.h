// What the fuzz targets share: reading typed values out of the fuzzer's bytes,
// stopping loudly on a broken property, and the grammar of every text the
// number conventions may write.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace wiretools::fuzz {

// Prints what broke (with the texts involved, as UTF-8) and aborts, so that
// libFuzzer keeps the input as a crash artifact.
[[noreturn]] inline void Fail(const char* what, std::u16string_view detail = {}) {
  std::string utf8;
  for (char16_t unit : detail) {
    // Texts here are mostly ASCII; anything else shows as \uXXXX.
    if (unit >= 0x20 && unit < 0x7f) {
      utf8 += static_cast<char>(unit);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(unit));
      utf8 += escaped;
    }
  }
  std::fprintf(stderr, "property broken: %s [%s]\n", what, utf8.c_str());
  std::abort();
}

inline void Check(bool holds, const char* what, std::u16string_view detail = {}) {
  if (!holds) {
    Fail(what, detail);
  }
}

inline std::u16string Widen(std::string_view ascii) {
  return {ascii.begin(), ascii.end()};
}

// Consumes the fuzzer's bytes front to back; past the end every read gives 0,
// so a short input is just a short run.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool AtEnd() const { return position_ >= size_; }
  std::size_t Remaining() const { return AtEnd() ? 0 : size_ - position_; }

  std::uint8_t Byte() { return AtEnd() ? std::uint8_t{0} : data_[position_++]; }

  std::uint16_t Unit() {
    const auto low = Byte();
    const auto high = Byte();
    return static_cast<std::uint16_t>(low | (high << 8));
  }

  std::int16_t Int16() { return static_cast<std::int16_t>(Unit()); }

  double Double() {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
      bits |= static_cast<std::uint64_t>(Byte()) << (8 * i);
    }
    double x = 0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
  }

  float Float() {
    std::uint32_t bits = Unit();
    bits |= static_cast<std::uint32_t>(Unit()) << 16;
    float x = 0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
  }

  // A text of up to maxUnits UTF-16 units. Bytes below 0x80 stand for
  // themselves, so ASCII seeds are readable number texts; 0xff escapes a raw
  // 16-bit unit (lone surrogates and the other planes included).
  std::u16string Text(std::size_t maxUnits) {
    const std::size_t length = Byte() % (maxUnits + 1);
    std::u16string text;
    while (text.size() < length && !AtEnd()) {
      const std::uint8_t byte = Byte();
      if (byte == 0xff) {
        text += static_cast<char16_t>(Unit());
      } else if (byte >= 0x80) {
        text += static_cast<char16_t>(0x4e00 + (byte - 0x80));  // some CJK ideographs
      } else {
        text += static_cast<char16_t>(byte);
      }
    }
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

inline bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

inline bool AllZeroDigits(std::u16string_view digits) {
  return digits.find_first_not_of(u"0.") == std::u16string_view::npos;
}

// A FormatFixed text: optional '-', the integer digits (no leading zero but a
// lone "0"), then '.' and exactly `decimals` digits when there are any. A value
// that rounds to zero carries no '-'.
inline bool IsFixedText(std::u16string_view text, int decimals) {
  std::u16string_view rest = text;
  bool negative = false;
  if (!rest.empty() && rest.front() == u'-') {
    negative = true;
    rest.remove_prefix(1);
  }
  std::size_t integerDigits = 0;
  while (integerDigits < rest.size() && IsDigit(rest[integerDigits])) {
    ++integerDigits;
  }
  if (integerDigits == 0 || (integerDigits > 1 && rest.front() == u'0')) {
    return false;
  }
  std::u16string_view fraction = rest.substr(integerDigits);
  if (decimals == 0) {
    if (!fraction.empty()) {
      return false;
    }
  } else {
    if (fraction.size() != static_cast<std::size_t>(decimals) + 1 || fraction.front() != u'.') {
      return false;
    }
    for (char16_t c : fraction.substr(1)) {
      if (!IsDigit(c)) {
        return false;
      }
    }
  }
  return !(negative && AllZeroDigits(rest));
}

// A NumberText text of at most `significant` digits: positional
// "-?(0|[1-9][0-9]*)(.[0-9]*[1-9])?" or "-?d(.[0-9]*[1-9])?E[+-]dd[d]".
inline bool IsNumberText(std::u16string_view text, int significant) {
  std::u16string_view rest = text;
  if (!rest.empty() && rest.front() == u'-') {
    rest.remove_prefix(1);
  }
  const std::size_t exponentAt = rest.find(u'E');
  std::u16string_view mantissa = rest.substr(0, exponentAt);
  if (mantissa.empty() || !IsDigit(mantissa.front())) {
    return false;
  }
  const std::size_t point = mantissa.find(u'.');
  std::u16string_view integer = mantissa.substr(0, point);
  std::u16string_view fraction =
      point == std::u16string_view::npos ? std::u16string_view{} : mantissa.substr(point + 1);
  for (char16_t c : integer) {
    if (!IsDigit(c)) {
      return false;
    }
  }
  for (char16_t c : fraction) {
    if (!IsDigit(c)) {
      return false;
    }
  }
  if (point != std::u16string_view::npos && (fraction.empty() || fraction.back() == u'0')) {
    return false;
  }
  if (integer.size() > 1 && integer.front() == u'0') {
    return false;
  }
  // Significant digits: everything after the leading zeros.
  std::u16string digits = std::u16string(integer) + std::u16string(fraction);
  const std::size_t firstSignificant = digits.find_first_not_of(u'0');
  if (firstSignificant == std::u16string::npos) {
    return text == u"0";  // zero is "0", never "-0" or "0.0"
  }
  if (digits.size() - firstSignificant > static_cast<std::size_t>(significant)) {
    return false;
  }
  if (exponentAt == std::u16string_view::npos) {
    return true;
  }
  if (integer.size() != 1 || integer == u"0") {
    return false;
  }
  std::u16string_view exponent = rest.substr(exponentAt + 1);
  if (exponent.size() < 3 || exponent.size() > 4 || (exponent[0] != u'+' && exponent[0] != u'-')) {
    return false;
  }
  for (char16_t c : exponent.substr(1)) {
    if (!IsDigit(c)) {
      return false;
    }
  }
  return true;
}

}  // namespace wiretools::fuzz
