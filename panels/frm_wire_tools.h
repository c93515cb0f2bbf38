// The calculator window FrmWireTools without a window toolkit: its fields and
// their texts, the material list, the start-up sequence and the dispatch of
// every window event to its handler. The field texts are the whole state.
// The materials, the model's texts and the dispatch table have headers of
// their own; the table, which names the handlers, comes with the class.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formulas/value.h"
#include "panels/desktop.h"
#include "panels/dispatch.h"
#include "panels/field.h"
#include "panels/materials.h"
#include "panels/model_texts.h"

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

  // ---- events of the dispatch table (kDispatchTable, panels/dispatch_table.h)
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

}  // namespace wiretools

// After the class: the table takes the addresses of its handlers.
#include "panels/dispatch_table.h"  // IWYU pragma: export
