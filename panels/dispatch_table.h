// The event dispatch table and its compile-time checks. Included by
// panels/frm_wire_tools.h after the class whose handlers it names.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "panels/dispatch.h"
#include "panels/field.h"
#include "panels/frm_wire_tools.h"

namespace wiretools {

// The event dispatch table: one row for each event that has an effect. The
// model runs it; the window binds its controls by it, and the replay player
// and the tests take the controls and events from it.
constexpr auto DispatchRows() {
  using F = Field;
  using M = FrmWireTools;
  constexpr FieldSet kWire{F::TxtWireS, F::TxtWireOM, F::TxtWireWeig, F::TxtWireDCR, F::TxtAwg};
  constexpr FieldSet kLitz{F::TxtLitzP, F::TxtLitzS, F::TxtLitzDCR, F::TxtLitzWeig};
  const auto form = [](Event event, Handler handler, FieldSet writes) {
    return DispatchRow{Source::Form, kFormName, event, handler, writes};
  };
  const auto field = [](F which, Event event, Handler handler, FieldSet writes) {
    return DispatchRow{Source::Field, NameOf(which), event, handler, writes, which};
  };
  const auto enter = [field](F which, Handler handler, FieldSet writes) {
    return field(which, Event::KeyDown, handler, writes);
  };
  const auto labels = [](std::string_view name, std::int16_t elements) {
    return DispatchRow{Source::LabelArray, name,    Event::Click, &M::OpenVendorWebAddress, {},
                       F::TxtWireD,        elements};
  };
  const auto menu = [](std::string_view name, Handler handler) {
    return DispatchRow{Source::Menu, name, Event::Click, handler, {}};
  };
  return std::array{
      form(Event::Load, &M::StartUp, kWire | FieldSet{F::CmbWire}),
      form(Event::Unload, &M::OpenVendorWebAddress, {}),
      DispatchRow{Source::Timer, kTimerName, Event::Timer, &M::ClockTick, {F::Txt1}},
      field(F::Txt1, Event::Change, &M::NoticeCheck, {}),
      field(F::CmbWire, Event::Change, &M::RecalculateWire, kWire),
      field(F::CmbWire, Event::Click, &M::RecalculateWire, kWire),
      enter(F::TxtWireD, &M::TxtWireDEnter, kWire | FieldSet{F::TxtFoilS}),
      enter(F::TxtWireLeng, &M::RecalculateWire, kWire),
      enter(F::TxtAwg, &M::TxtAwgEnter, {F::TxtWireD}),
      field(F::TxtLitzD, Event::Change, &M::LitzRecalculation, kLitz),
      enter(F::TxtLitzD, &M::LitzRecalculation, kLitz),
      enter(F::TxtLitzLeng, &M::LitzRecalculation, kLitz),
      enter(F::TxtLitzP, &M::TxtLitzPEnter, kLitz | FieldSet{F::TxtLitzD}),
      enter(F::TxtFoilTh, &M::TxtFoilThEnter, {F::TxtFoilWd, F::TxtFoilWeig, F::TxtFoilDCR}),
      enter(F::TxtFoilWd, &M::TxtFoilWdEnter, {F::TxtFoilTh, F::TxtFoilWeig, F::TxtFoilDCR}),
      enter(F::TxtFoilLeng, &M::TxtFoilLengEnter,
            {F::TxtFoilWd, F::TxtFoilS, F::TxtFoilWeig, F::TxtFoilDCR}),
      enter(F::TxtF, &M::TxtFEnter, {F::TxtHfT, F::TxtHftMax}),
      enter(F::TxtHfT, &M::TxtHfTEnter, {F::TxtF, F::TxtHftMax}),
      labels("Label5", 2),
      labels("Label6", 7),
      menu("P", &M::PrintTheWindow),
      menu("OP", &M::CloseProgram),
  };
}

inline constexpr auto kDispatchTable = DispatchRows();

// The index of the row of that control and event, the table's size if it
// has none. An index, not a pointer: the checks below run at compile time,
// where GCC's sanitizer builds do not fold comparisons of such pointers.
constexpr std::size_t RowIndex(std::string_view control, Event event) {
  for (std::size_t i = 0; i < kDispatchTable.size(); ++i) {
    if (kDispatchTable[i].name == control && kDispatchTable[i].event == event) {
      return i;
    }
  }
  return kDispatchTable.size();
}

// The row of that control and event, nullptr if the table has none.
constexpr const DispatchRow* FindRow(std::string_view control, Event event) {
  const std::size_t i = RowIndex(control, event);
  return i < kDispatchTable.size() ? &kDispatchTable[i] : nullptr;
}

constexpr const DispatchRow* FindRow(Field field, Event event) {
  return FindRow(NameOf(field), event);
}

namespace dispatch_checks {

constexpr bool EachControlAndEventOnce() {
  for (std::size_t i = 0; i < kDispatchTable.size(); ++i) {
    if (RowIndex(kDispatchTable[i].name, kDispatchTable[i].event) != i) {
      return false;
    }
  }
  return true;
}

constexpr bool FieldRowsNameTheirField() {
  for (const DispatchRow& row : kDispatchTable) {
    const std::optional<Field> named = FieldNamed(row.name);
    if ((row.source == Source::Field) != named.has_value() ||
        (named.has_value() && row.field != *named)) {
      return false;
    }
  }
  return true;
}

// A field an event writes whose Change runs a handler brings that handler's
// writes along.
constexpr bool WritesIncludeTheirChanges() {
  for (const DispatchRow& row : kDispatchTable) {
    for (const FieldRow& written : kFieldTable) {
      const std::size_t change = RowIndex(NameOf(written.field), Event::Change);
      if (row.writes.Contains(written.field) && change < kDispatchTable.size() &&
          !row.writes.Includes(kDispatchTable[change].writes)) {
        return false;
      }
    }
  }
  return true;
}

constexpr bool OnlyLabelArraysHaveElements() {
  for (const DispatchRow& row : kDispatchTable) {
    if ((row.source == Source::LabelArray) != (row.elements > 0)) {
      return false;
    }
  }
  return true;
}

static_assert(EachControlAndEventOnce());
static_assert(FieldRowsNameTheirField());
static_assert(WritesIncludeTheirChanges());
static_assert(OnlyLabelArraysHaveElements());

}  // namespace dispatch_checks

}  // namespace wiretools
