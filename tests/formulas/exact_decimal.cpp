/*
 * Expands a finite double into exact decimal digits with integers in base 10^9, rounds them, and
 * writes the result as text or reads it back as a double. ExactExpansion splits the bits into a
 * mantissa and a power of two; RoundToSignificant cuts its digits, and the text functions and
 * NearestDouble start from that. FixedText rounds once more, so a value passing through both is
 * rounded twice, with different rules for a tie.
 */
#include "tests/formulas/exact_decimal.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <vector>

namespace wiretools::reference {
namespace {

constexpr std::uint32_t kLimbBase = 1'000'000'000;
constexpr int kLimbDigits = 9;

// Little-endian limbs in base 10^9.
using BigNumber = std::vector<std::uint32_t>;

// factor < 2^32: limb x factor + carry stays below 10^9 x 2^32 + 2^32 < 2^64.
void MultiplyBy(BigNumber& number, std::uint64_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : number) {
    const std::uint64_t product = limb * factor + carry;
    limb = static_cast<std::uint32_t>(product % kLimbBase);
    carry = product / kLimbBase;
  }
  while (carry != 0) {
    number.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
    carry /= kLimbBase;
  }
}

// Powers of 2 and of 5 as big numbers, built once: every expansion is then a
// single product with the mantissa.
const BigNumber& Power(std::uint64_t base, int exponent) {
  // The table is indexed by the base itself, so only slots 2 and 5 are filled. ExactExpansion asks
  // for at most 2^971 and 5^1074, both inside the limit of 1100.
  static const auto table = [] {
    std::vector<std::vector<BigNumber>> powers(6);
    for (const std::uint64_t b : {std::uint64_t{2}, std::uint64_t{5}}) {
      BigNumber power{1};
      for (int e = 0; e <= 1100; ++e) {
        powers[b].push_back(power);
        MultiplyBy(power, b);
      }
    }
    return powers;
  }();
  return table[base][static_cast<std::size_t>(exponent)];
}

// A mantissa (below 2^53) is split into two factors below 2^32 so MultiplyBy applies.
BigNumber Product(const BigNumber& number, std::uint64_t m) {
  // With m = h x 10^9 + l, the result is number x l plus number x h moved up one limb. For m =
  // 5,000,000,007, l is 7 and h is 5.
  BigNumber low = number;
  MultiplyBy(low, m % kLimbBase);
  BigNumber high = number;
  MultiplyBy(high, m / kLimbBase);
  high.insert(high.begin(), 0);
  low.resize(std::max(low.size(), high.size()), 0);
  std::uint32_t carry = 0;
  for (std::size_t i = 0; i < low.size(); ++i) {
    // Two limbs and a carry make at most 1,999,999,999, which fits 32 bits, so the new carry is 0
    // or 1.
    std::uint32_t sum = low[i] + carry + (i < high.size() ? high[i] : 0);
    carry = sum >= kLimbBase ? 1 : 0;
    low[i] = sum - carry * kLimbBase;
  }
  if (carry != 0) {
    low.push_back(carry);
  }
  // A zero top limb, left when m is below 10^9, would give LeadingDigits a leading 0 and make the
  // exponent too large.
  while (low.size() > 1 && low.back() == 0) {
    low.pop_back();
  }
  return low;
}

// At least 28 leading digits: the top limb holds 1 to 9 of them.
constexpr std::size_t kLeadingLimbs = 4;

// The top limb is written bare, lower ones padded to nine digits: limbs {5, 12} read 12000000005.
std::string LeadingDigits(const BigNumber& number) {
  std::string digits = std::to_string(number.back());
  const std::size_t stop = number.size() > kLeadingLimbs ? number.size() - kLeadingLimbs : 0;
  for (std::size_t i = number.size() - 1; i-- > stop;) {
    std::string part = std::to_string(number[i]);
    digits.append(static_cast<std::size_t>(kLimbDigits) - part.size(), '0');
    digits += part;
  }
  return digits;
}

std::string ExponentText(int exponent) {
  std::string text = std::to_string(std::abs(exponent));
  if (text.size() < 2) {
    text.insert(0, 1, '0');
  }
  return (exponent < 0 ? "E-" : "E+") + text;
}

// Adds one unit in the last place of a digit string; true when it carried out
// of the first digit (the string then reads "000...", the caller prefixes 1).
bool Increment(std::string& digits) {
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return false;
    }
    *digit = '0';
  }
  return true;
}

}  // namespace

ExactDecimal ExactExpansion(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const auto biasedExponent = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;
  // A biased exponent of 0 means zero or a subnormal: no implicit leading bit, and the exponent
  // stays -1074. Otherwise bit 52 is added, and 1075 is the bias 1023 plus 52 fraction bits.
  if (biasedExponent != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biasedExponent - 1075;
  }
  ExactDecimal exact;
  exact.negative = (bits >> 63) != 0;
  if (mantissa == 0) {
    exact.leadingDigits = "0";
    return exact;
  }
  // Dropping factors of two keeps the power of 5 small. 0.5 starts as 2^52 x 2^-53 and ends as 1 x
  // 2^-1, which becomes 5 / 10.
  while ((mantissa & 1) == 0 && exponent < 0) {
    mantissa >>= 1;
    ++exponent;
  }
  BigNumber number;
  int scale = 0;
  if (exponent >= 0) {
    number = Product(Power(2, exponent), mantissa);
  } else {
    // m x 2^-k = m x 5^k / 10^k.
    number = Product(Power(5, -exponent), mantissa);
    scale = -exponent;
  }
  exact.leadingDigits = LeadingDigits(number);
  const std::size_t tailLimbs = number.size() - std::min(number.size(), kLeadingLimbs);
  exact.nonZeroTail =
      std::any_of(number.begin(), number.begin() + static_cast<std::ptrdiff_t>(tailLimbs),
                  [](std::uint32_t limb) { return limb != 0; });
  const auto totalDigits = static_cast<int>(exact.leadingDigits.size() + tailLimbs * kLimbDigits);
  // 12.5 is 25 x 2^-1, so number is 125 and scale is 1: three digits give exponent 3 - 1 - 1 = 1.
  exact.exponent = totalDigits - 1 - scale;
  return exact;
}

SignificantDecimal RoundToSignificant(const ExactDecimal& exact, int count) {
  SignificantDecimal rounded;
  const std::string& digits = exact.leadingDigits;
  if (digits == "0") {
    rounded.digits = "0";
    return rounded;
  }
  rounded.negative = exact.negative;
  rounded.exponent = exact.exponent;
  const auto kept = static_cast<std::size_t>(count);
  rounded.digits = digits.substr(0, kept);
  if (digits.size() > kept) {
    const char next = digits[kept];
    bool up = next > '5';
    if (next == '5') {
      // A 5 is a tie only when nothing but zeros follows, in the string and in the tail. To one
      // digit, 25 stays 2, 35 becomes 4 and 251 becomes 3.
      const bool beyondHalf =
          exact.nonZeroTail || digits.find_first_not_of('0', kept + 1) != std::string::npos;
      const bool lastOdd = ((rounded.digits.back() - '0') % 2) != 0;
      up = beyondHalf || lastOdd;
    }
    // Cutting 9996 to three digits carries 999 to 000; the prefixed 1 and the dropped last zero
    // leave 100, one power of ten higher.
    if (up && Increment(rounded.digits)) {
      rounded.digits.insert(0, 1, '1');
      rounded.digits.pop_back();
      ++rounded.exponent;
    }
  }
  const auto last = rounded.digits.find_last_not_of('0');
  rounded.digits.erase(last + 1);
  return rounded;
}

std::string PlainText(const SignificantDecimal& decimal, int maxPositionalExponent) {
  if (decimal.digits == "0") {
    return "0";
  }
  const std::string sign = decimal.negative ? "-" : "";
  const std::string& digits = decimal.digits;
  const int exponent = decimal.exponent;
  if (exponent < -4 || exponent > maxPositionalExponent) {
    std::string text = sign + digits.substr(0, 1);
    if (digits.size() > 1) {
      text += "." + digits.substr(1);
    }
    return text + ExponentText(exponent);
  }
  if (exponent < 0) {
    return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  const auto integerCount = static_cast<std::size_t>(exponent) + 1;
  // Digits 15 with exponent 3 are padded to 1500; digits 125 with exponent 1 are split into 12.5
  // below.
  if (digits.size() <= integerCount) {
    return sign + digits + std::string(integerCount - digits.size(), '0');
  }
  return sign + digits.substr(0, integerCount) + "." + digits.substr(integerCount);
}

std::string FixedText(const SignificantDecimal& decimal, int decimals) {
  const auto places = static_cast<std::size_t>(decimals);
  const int exponent = decimal.exponent;
  const auto integerCount = static_cast<std::size_t>(exponent >= 0 ? exponent + 1 : 1);
  // The integer digits and the kept decimals; the digit of weight 10^-i sits
  // at integerCount - 1 + i.
  std::string kept(integerCount + places, '0');
  bool up = false;
  for (std::size_t i = 0; i < decimal.digits.size(); ++i) {
    // The first digit lands at 0, or at -exponent for values below 1, so position is never
    // negative. At three decimals 0.0005 lands at 4, just past kept, and rounds up to 0.001;
    // 0.00005 lands at 5 and changes nothing.
    const auto position =
        static_cast<std::ptrdiff_t>(integerCount) - 1 - exponent + static_cast<std::ptrdiff_t>(i);
    const auto index = static_cast<std::size_t>(position);
    if (index < kept.size()) {
      kept[index] = decimal.digits[i];
    } else {
      // The decimal is exact, so the first dropped digit decides the half.
      up = index == kept.size() && decimal.digits[i] >= '5';
      break;
    }
  }
  // 9.5 without decimals goes from 9 to 0 to 10. The split below counts from the end, so the extra
  // digit joins the integer part.
  if (up && Increment(kept)) {
    kept.insert(0, 1, '1');
  }
  const bool zero = kept.find_first_not_of('0') == std::string::npos;
  std::string text;
  text.reserve(kept.size() + 2);
  if (decimal.negative && !zero) {
    text += '-';
  }
  text.append(kept, 0, kept.size() - places);
  if (places > 0) {
    text += '.';
    text.append(kept, kept.size() - places, places);
  }
  return text;
}

std::string ScientificText(const SignificantDecimal& decimal) {
  if (decimal.digits == "0") {
    return "0";
  }
  std::string text = decimal.negative ? "-" : "";
  text += decimal.digits.substr(0, 1);
  if (decimal.digits.size() > 1) {
    text += "." + decimal.digits.substr(1);
  }
  return text + "e" + std::to_string(decimal.exponent);
}

double NearestDouble(const SignificantDecimal& decimal) {
  const std::string text = ScientificText(decimal);
  // from_chars leaves x alone on a range error, so a value too small stays 0. The largest double
  // at 15 digits is 1.79769313486232e308, which is out of range and becomes infinity.
  double x = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), x);
  if (result.ec == std::errc::result_out_of_range && decimal.exponent > 0) {
    return decimal.negative ? -std::numeric_limits<double>::infinity()
                            : std::numeric_limits<double>::infinity();
  }
  return x;
}

}  // namespace wiretools::reference
