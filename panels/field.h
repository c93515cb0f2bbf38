// The named fields of the calculator window, in the order of the field table:
// the enamelled-wire, Litz, foil and skin-effect panels, then the hidden counter.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace wiretools {

enum class Field : std::size_t {
  TxtWireD,     // conductor diameter, mm
  TxtWireS,     // cross-section, mm^2
  CmbWire,      // conductor material: the text of the editable list
  TxtWireOM,    // resistance per metre, ohm/m
  TxtWireLeng,  // length, m
  TxtWireWeig,  // weight, g
  TxtWireDCR,   // resistance of the length, ohm
  TxtAwg,       // AWG gauge number
  TxtLitzD,     // strand diameter, mm
  TxtLitzP,     // strand count
  TxtLitzS,     // total cross-section, mm^2
  TxtLitzLeng,  // length, m
  TxtLitzWeig,  // weight, g
  TxtLitzDCR,   // resistance, ohm
  TxtFoilTh,    // foil thickness, mm
  TxtFoilWd,    // foil width, mm
  TxtFoilS,     // cross-section, mm^2
  TxtFoilLeng,  // length, m
  TxtFoilWeig,  // weight, g
  TxtFoilDCR,   // resistance, ohm
  TxtF,         // frequency, kHz
  TxtHfT,       // skin depth, mm
  TxtHftMax,    // largest useful diameter and foil thickness, mm
  Txt1,         // hidden seconds counter of the promotional notice
};

struct FieldRow {
  Field field;
  std::string_view name;        // the control's name, as in the window
  std::u16string_view initial;  // text at creation
};

// Every field with its name and initial text, in the enumerators' order.
inline constexpr auto kFieldTable = std::to_array<FieldRow>({
    {Field::TxtWireD, "TxtWireD", u""},       {Field::TxtWireS, "TxtWireS", u""},
    {Field::CmbWire, "CmbWire", u""},         {Field::TxtWireOM, "TxtWireOM", u""},
    {Field::TxtWireLeng, "TxtWireLeng", u"1"}, {Field::TxtWireWeig, "TxtWireWeig", u""},
    {Field::TxtWireDCR, "TxtWireDCR", u""},   {Field::TxtAwg, "TxtAwg", u""},
    {Field::TxtLitzD, "TxtLitzD", u""},       {Field::TxtLitzP, "TxtLitzP", u""},
    {Field::TxtLitzS, "TxtLitzS", u""},       {Field::TxtLitzLeng, "TxtLitzLeng", u"1"},
    {Field::TxtLitzWeig, "TxtLitzWeig", u""}, {Field::TxtLitzDCR, "TxtLitzDCR", u""},
    {Field::TxtFoilTh, "TxtFoilTh", u""},     {Field::TxtFoilWd, "TxtFoilWd", u""},
    {Field::TxtFoilS, "TxtFoilS", u""},       {Field::TxtFoilLeng, "TxtFoilLeng", u"1"},
    {Field::TxtFoilWeig, "TxtFoilWeig", u""}, {Field::TxtFoilDCR, "TxtFoilDCR", u""},
    {Field::TxtF, "TxtF", u""},               {Field::TxtHfT, "TxtHfT", u""},
    {Field::TxtHftMax, "TxtHftMax", u""},     {Field::Txt1, "Txt1", u""},
});

inline constexpr std::size_t kFieldCount = kFieldTable.size();

namespace field_checks {

// Row i is enumerator i's, and the hidden counter stays last: a field added
// to the enumeration without its row, or out of order, fails here.
constexpr bool RowsFollowTheEnumerators() {
  for (std::size_t i = 0; i < kFieldTable.size(); ++i) {
    if (static_cast<std::size_t>(kFieldTable[i].field) != i || kFieldTable[i].name.empty()) {
      return false;
    }
  }
  return true;
}
static_assert(RowsFollowTheEnumerators());
static_assert(kFieldTable.back().field == Field::Txt1, "new fields go before Txt1");

}  // namespace field_checks

constexpr const FieldRow& RowOf(Field field) { return kFieldTable[static_cast<std::size_t>(field)]; }
constexpr std::string_view NameOf(Field field) { return RowOf(field).name; }

// The field of that control name, if there is one.
constexpr std::optional<Field> FieldNamed(std::string_view name) {
  for (const FieldRow& row : kFieldTable) {
    if (row.name == name) {
      return row.field;
    }
  }
  return std::nullopt;
}

}  // namespace wiretools
