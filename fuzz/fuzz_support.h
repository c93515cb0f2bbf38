// What the fuzz targets share: reading typed values out of the fuzzer's bytes,
// stopping loudly on a broken property, and (from tests/support) the grammar
// of every text the number conventions may write.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "tests/formulas/test_printing.h"
#include "tests/support/field_rules.h"

namespace wiretools::fuzz {

// Prints what broke (with the text involved, non-ASCII as \uXXXX) and
// aborts, so that libFuzzer keeps the input as a crash artifact.
[[noreturn]] inline void Fail(const char* what, std::u16string_view detail = {}) {
  std::fprintf(stderr, "property broken: %s [%s]\n", what, Printable(detail).c_str());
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

// The grammar of the texts the number conventions write.
using field_rules::IsDigit;
using field_rules::IsFixedText;
using field_rules::IsNumberText;

}  // namespace wiretools::fuzz
