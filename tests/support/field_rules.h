// What the model's handlers may leave in the fields, for the tests and fuzz
// targets that check it after arbitrary input: the grammar of the texts the
// number conventions write, each field's pattern, and (from the dispatch
// table) which fields each event may write. Standard library and the model
// only, so that the fuzz build can use it without the test frameworks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "panels/field.h"
#include "panels/frm_wire_tools.h"

namespace wiretools::field_rules {

constexpr bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

constexpr bool AllZeroDigits(std::u16string_view digits) {
  return digits.find_first_not_of(u"0.") == std::u16string_view::npos;
}

// A FormatFixed text: optional '-', the integer digits (no leading zero but a
// lone "0"), then '.' and exactly `decimals` digits when there are any. A value
// that rounds to zero carries no '-'.
constexpr bool IsFixedText(std::u16string_view text, int decimals) {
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
  const std::u16string_view fraction = rest.substr(integerDigits);
  if (decimals == 0) {
    if (!fraction.empty()) {
      return false;
    }
  } else {
    if (fraction.size() != static_cast<std::size_t>(decimals) + 1 || fraction.front() != u'.') {
      return false;
    }
    for (const char16_t c : fraction.substr(1)) {
      if (!IsDigit(c)) {
        return false;
      }
    }
  }
  return !(negative && AllZeroDigits(rest));
}

// A NumberText text of at most `significant` digits: positional
// "-?(0|[1-9][0-9]*)(.[0-9]*[1-9])?" or "-?d(.[0-9]*[1-9])?E[+-]dd[d]".
constexpr bool IsNumberText(std::u16string_view text, int significant) {
  std::u16string_view rest = text;
  if (!rest.empty() && rest.front() == u'-') {
    rest.remove_prefix(1);
  }
  const std::size_t exponentAt = rest.find(u'E');
  const std::u16string_view mantissa = rest.substr(0, exponentAt);
  if (mantissa.empty() || !IsDigit(mantissa.front())) {
    return false;
  }
  const std::size_t point = mantissa.find(u'.');
  const std::u16string_view integer = mantissa.substr(0, point);
  const std::u16string_view fraction =
      point == std::u16string_view::npos ? std::u16string_view{} : mantissa.substr(point + 1);
  for (const std::u16string_view digits : {integer, fraction}) {
    for (const char16_t c : digits) {
      if (!IsDigit(c)) {
        return false;
      }
    }
  }
  if (point != std::u16string_view::npos && (fraction.empty() || fraction.back() == u'0')) {
    return false;
  }
  if (integer.size() > 1 && integer.front() == u'0') {
    return false;
  }
  // Significant digits: everything after the leading zeros.
  const std::size_t leadingZeros = [&] {
    const std::size_t inInteger = integer.find_first_not_of(u'0');
    if (inInteger != std::u16string_view::npos) {
      return inInteger;
    }
    const std::size_t inFraction = fraction.find_first_not_of(u'0');
    return inFraction == std::u16string_view::npos ? std::u16string_view::npos
                                                   : integer.size() + inFraction;
  }();
  if (leadingZeros == std::u16string_view::npos) {
    return text == u"0";  // zero is "0", never "-0" or "0.0"
  }
  if (integer.size() + fraction.size() - leadingZeros > static_cast<std::size_t>(significant)) {
    return false;
  }
  if (exponentAt == std::u16string_view::npos) {
    return true;
  }
  if (integer.size() != 1 || integer == u"0") {
    return false;
  }
  const std::u16string_view exponent = rest.substr(exponentAt + 1);
  if (exponent.size() < 3 || exponent.size() > 4 || (exponent[0] != u'+' && exponent[0] != u'-')) {
    return false;
  }
  for (const char16_t c : exponent.substr(1)) {
    if (!IsDigit(c)) {
      return false;
    }
  }
  return true;
}

// The diameter of a gauge, as TxtAwg's Enter writes it: a positive NumberText
// of at most two decimals, then "mm".
constexpr bool IsGaugeDiameterText(std::u16string_view text) {
  if (!text.ends_with(u"mm")) {
    return false;
  }
  const std::u16string_view number = text.substr(0, text.size() - 2);
  const std::size_t point = number.find(u'.');
  return IsNumberText(number, 15) && number.find(u'E') == std::u16string_view::npos &&
         number.front() != u'-' &&
         (point == std::u16string_view::npos || number.size() - point - 1 <= 2);
}

// The texts handlers write, field by field: empty, or the field's pattern.
// A field no handler writes (the list and the lengths) matches nothing.
constexpr bool IsWellFormed(Field field, std::u16string_view text) {
  if (text.empty()) {
    return true;
  }
  switch (field) {
    case Field::TxtWireD:
      return IsGaugeDiameterText(text);
    case Field::TxtAwg:
      return text.ends_with(u"# ") && IsFixedText(text.substr(0, text.size() - 2), 1);
    case Field::TxtLitzP:  // a count
      return IsFixedText(text, 0) && text.front() != u'-';
    case Field::TxtLitzD:
      return IsFixedText(text, 2);
    case Field::TxtFoilWd:
      return IsFixedText(text, 1);
    case Field::TxtF:  // the square of a ratio
      return IsFixedText(text, 1) && text.front() != u'-';
    case Field::TxtWireS:  // squares
    case Field::TxtLitzS:
    case Field::TxtHfT:  // a constant over a root
      return IsFixedText(text, 3) && text.front() != u'-';
    case Field::TxtFoilTh:  // as the width's Enter computes it, not rounded again
    case Field::TxtFoilS:
    case Field::TxtFoilWeig:
    case Field::TxtHftMax:
      return IsFixedText(text, 3);
    case Field::TxtWireOM:
    case Field::TxtWireWeig:
    case Field::TxtWireDCR:
    case Field::TxtLitzWeig:
    case Field::TxtLitzDCR:
    case Field::TxtFoilDCR:
      return IsFixedText(text, 6);
    case Field::Txt1:
      return IsNumberText(text, 15);
    case Field::CmbWire:
    case Field::TxtWireLeng:
    case Field::TxtLitzLeng:
    case Field::TxtFoilLeng:
      return false;
  }
  return false;
}

// What the event of that field may change: its row's writes, nothing when
// the dispatch table has no such row.
constexpr FieldSet WritesOf(Field field, Event event) {
  const DispatchRow* row = FindRow(field, event);
  return row == nullptr ? FieldSet{} : row->writes;
}

// The fields with a row for that event, in table order.
inline std::vector<Field> FieldsWith(Event event) {
  std::vector<Field> fields;
  for (const DispatchRow& row : kDispatchTable) {
    if (row.source == Source::Field && row.event == event) {
      fields.push_back(row.field);
    }
  }
  return fields;
}

}  // namespace wiretools::field_rules
