// Internal: a finite number taken to a count of significant decimal digits.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdlib>

namespace wiretools::detail {

// digits[0..count) without trailing zeros, value = d0.d1d2... x 10^exponent.
struct DecimalDigits {
  std::array<char, 20> digits{};
  int count = 0;
  int exponent = 0;
  bool negative = false;
};

// Nearest to `significant` digits (ties to even on the exact binary value,
// as std::to_chars does). x must be finite and not zero.
template <typename Floating>
DecimalDigits ToSignificant(Floating x, int significant) {
  std::array<char, 48> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), x,
                                    std::chars_format::scientific, significant - 1);
  DecimalDigits out;
  const char* p = text.data();
  if (*p == '-') {
    out.negative = true;
    ++p;
  }
  for (; p < result.ptr && *p != 'e'; ++p) {
    if (*p != '.') {
      out.digits[static_cast<std::size_t>(out.count++)] = *p;
    }
  }
  ++p;  // 'e'
  const bool exponentNegative = *p == '-';
  ++p;  // sign
  int exponent = 0;
  for (; p < result.ptr; ++p) {
    exponent = exponent * 10 + (*p - '0');
  }
  out.exponent = exponentNegative ? -exponent : exponent;
  while (out.count > 1 && out.digits[static_cast<std::size_t>(out.count - 1)] == '0') {
    --out.count;
  }
  return out;
}

}  // namespace wiretools::detail
