// The calculator window FrmWireTools without a window toolkit: its fields and
// their texts, the material list, the start-up sequence and the dispatch of
// every window event to its handler. The field texts are the whole state.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formulas/value.h"
#include "panels/desktop.h"
#include "panels/dispatch.h"
#include "panels/field.h"

namespace wiretools {

// Told of every change the model makes, so that a view can show it at once.
class FieldObserver {
 public:
  virtual ~FieldObserver() = default;
  // The text of the field (CmbWire: the list's text) was written by a handler
  // or by the model's own list operations.
  virtual void FieldWritten(Field field) = 0;
  // CmbWire's items or its selected index changed.
  virtual void ListChanged() = 0;
};

struct Material {
  std::u16string_view listText;
  double resistivity;  // ohm.mm^2/m
  double density;      // g/cm^3
};

// Copper: the first material, and the foil's whatever the list shows.
inline constexpr double kCopperResistivity = 0.0175;  // ohm.mm^2/m
inline constexpr double kCopperDensity = 8.95;        // g/cm^3

// The material table, in list order; listText is the program's own name.
inline constexpr std::array<Material, 3> kMaterials{{
    {u"铜线", kCopperResistivity, kCopperDensity},
    {u"铜包铝线 10A 10H", 0.02743, 3.32},
    {u"铜包铝线 15A 15H", 0.02676, 3.63},
}};

// The names a view gives a material: the one its list shows, and others it
// also takes when typed in.
struct MaterialName {
  std::u16string shown;
  std::vector<std::u16string> alsoAccepted;
};
// One per row of kMaterials, in the same order.
using MaterialNames = std::array<MaterialName, kMaterials.size()>;

// The table's own names, nothing else accepted.
MaterialNames OwnMaterialNames();

// Resistivity and density, both empty when the list text matches no material.
struct MaterialConstants {
  Value resistivity;
  Value density;
};

// Exact comparison of the list text with each material's names, in table
// order; the one-argument form knows the table's own names only.
MaterialConstants SelectMaterial(std::u16string_view listText, const MaterialNames& names);
MaterialConstants SelectMaterial(std::u16string_view listText);

inline constexpr std::int16_t kEnterKey = 13;

class FrmWireTools {
 public:
  // desktop must outlive the model. Fields start with their initial texts;
  // CmbWire has no items and an empty text. Load fills the list with the
  // shown names, and the list's text selects a material by any of its names.
  explicit FrmWireTools(Desktop& desktop, MaterialNames materialNames = OwnMaterialNames());

  FrmWireTools(const FrmWireTools&) = delete;
  FrmWireTools& operator=(const FrmWireTools&) = delete;

  // At most one observer; nullptr removes it.
  void SetObserver(FieldObserver* observer) { observer_ = observer; }

  // ---- fields
  const std::u16string& Text(Field field) const;
  // Writes the text; when it differs from the old one and the field has a
  // Change row in kDispatchTable, its handler runs before this returns. A
  // user's edit is delivered the same way.
  void SetText(Field field, std::u16string text);

  // ---- the material list CmbWire
  const std::vector<std::u16string>& Items() const { return items_; }
  int SelectedIndex() const { return selectedIndex_; }  // -1: none
  void AppendItem(std::u16string text);
  // Selects the item (from code or by the user's choice): the list's text
  // becomes the item's text and the Click handler runs before this returns.
  // An index outside the list is ignored.
  void SelectItem(int index);

  // ---- events of the dispatch table (kDispatchTable below)
  void Load();  // start-up sequence; runs once
  void KeyDown(Field field, std::int16_t keyCode, std::int16_t shift);
  void Tim1Timer();                   // one tick
  void Unload(std::int16_t& cancel);  // close button; the flag is left as it came
  // The Click of a label array's element or of a menu command, by the
  // control's name; the element index reaches no handler. False when the
  // table has no such Click row, so that nothing unknown is taken silently.
  bool Click(std::string_view control, std::int16_t index = 0);

  // True once the program has been ended (by OP); the model then takes no
  // further events.
  bool Ended() const { return ended_; }

  // Recalculates the enamelled-wire panel from diameter, material and length.
  void RecalculateWire();

 private:
  friend constexpr auto DispatchRows();

  // Lengths are typed in metres; the formulas take millimetres.
  static constexpr double kMillimetresPerMetre = 1000.0;

  // Runs the row's handler, if there is a row and the program goes on.
  void Dispatch(const DispatchRow* row);
  void StartUp();
  void Write(Field field, const Value& value);
  // ReadNumber of the field's text, as it stands now.
  double ReadNumber(Field field) const;

  // enamelled wire
  void TxtWireDEnter();
  void TxtAwgEnter();
  // Litz
  void LitzRecalculation();
  void TxtLitzPEnter();
  double LitzEquivalentDiameter() const;
  // foil
  void TxtFoilThEnter();
  void TxtFoilWdEnter();
  void TxtFoilLengEnter();
  void FoilWeightAndResistance();
  // skin effect
  void TxtFEnter();
  void TxtHfTEnter();
  // clock, notice, desktop requests
  void ClockTick();
  void NoticeCheck();
  void OpenVendorWebAddress();
  void PrintTheWindow();
  void CloseProgram();

  Desktop& desktop_;
  MaterialNames materialNames_;
  FieldObserver* observer_ = nullptr;
  std::array<std::u16string, kFieldCount> texts_;
  std::vector<std::u16string> items_;
  int selectedIndex_ = -1;
  bool started_ = false;     // Load has run; the list is filled only once
  bool noticeOpen_ = false;  // a notice box has been shown and not yet closed
  bool ended_ = false;
};

// The promotional notice's prompt, exactly as the box shows it.
std::u16string NoticePrompt();
inline constexpr std::int32_t kNoticeStyle = 768;
inline constexpr std::u16string_view kFarewellText = u"祝您工作更轻松！谢谢您的使用！再见！";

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
