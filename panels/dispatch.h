// The shape of the event dispatch table: which control raises which event,
// the handler it runs and the fields that event may change. The rows
// themselves follow FrmWireTools in frm_wire_tools.h, whose handlers they name.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "panels/field.h"

namespace wiretools {

class FrmWireTools;

// The names of the form and its timer, as the table's rows spell them.
inline constexpr std::string_view kFormName = "FrmWireTools";
inline constexpr std::string_view kTimerName = "Tim1";

enum class Event : std::uint8_t { Load, Unload, Timer, Change, Click, KeyDown };

// What raises an event: the form itself, its timer, a field (or the material
// list), an array of link labels, or a command of the menu bar.
enum class Source : std::uint8_t { Form, Timer, Field, LabelArray, Menu };

// A set of fields, one bit each.
class FieldSet {
 public:
  constexpr FieldSet() = default;
  constexpr FieldSet(std::initializer_list<Field> fields) {
    for (const Field field : fields) {
      bits_ |= Bit(field);
    }
  }

  constexpr bool Contains(Field field) const { return (bits_ & Bit(field)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  // Every field of other is in this set.
  constexpr bool Includes(FieldSet other) const { return (other.bits_ & ~bits_) == 0; }
  constexpr std::uint32_t Bits() const { return bits_; }

  constexpr FieldSet operator|(FieldSet other) const { return FromBits(bits_ | other.bits_); }
  constexpr FieldSet operator-(FieldSet other) const { return FromBits(bits_ & ~other.bits_); }
  friend constexpr bool operator==(FieldSet, FieldSet) = default;

 private:
  static_assert(kFieldCount <= 32);
  static constexpr std::uint32_t Bit(Field field) {
    return std::uint32_t{1} << static_cast<unsigned>(field);
  }
  static constexpr FieldSet FromBits(std::uint32_t bits) {
    FieldSet set;
    set.bits_ = bits;
    return set;
  }

  std::uint32_t bits_ = 0;
};

// Every handler takes no arguments: the element index of a label click and
// Unload's cancel flag are passed on to none of them, and an Enter row's key
// code is checked before its handler runs.
using Handler = void (FrmWireTools::*)();

struct DispatchRow {
  Source source;
  // The control's name as the window and replay scripts spell it; for a
  // field row, the field's name.
  std::string_view name;
  Event event;
  Handler handler;
  // Every field the event may change, the handlers it runs nested (through
  // a write that raises Change, or a selection that raises Click) included.
  FieldSet writes;
  Field field = Field::TxtWireD;  // Source::Field rows only
  std::int16_t elements = 0;      // Source::LabelArray rows: elements 0 to elements - 1
};

}  // namespace wiretools
