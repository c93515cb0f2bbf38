// The calculator window FrmWireTools without a window toolkit: its fields and
// their texts, the material list, the start-up sequence and the dispatch of
// every window event to its handler. The field texts are the whole state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formulas/value.h"
#include "panels/desktop.h"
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

// The material table, in list order; listText is the program's own name.
inline constexpr std::array<Material, 3> kMaterials{{
    {u"铜线", 0.0175, 8.95},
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
  // Change handler (TxtLitzD, CmbWire, Txt1), the handler runs before this
  // returns. A user's edit is delivered the same way.
  void SetText(Field field, std::u16string text);

  // ---- the material list CmbWire
  const std::vector<std::u16string>& Items() const { return items_; }
  int SelectedIndex() const { return selectedIndex_; }  // -1: none
  void AppendItem(std::u16string text);
  // Selects the item (from code or by the user's choice): the list's text
  // becomes the item's text and the Click handler runs before this returns.
  // An index outside the list is ignored.
  void SelectItem(int index);

  // ---- events of the dispatch table
  void Load();                                                // start-up sequence
  void KeyDown(Field field, std::int16_t keyCode, std::int16_t shift);
  void Tim1Timer();                                           // one tick
  void Label5Click(std::int16_t index);
  void Label6Click(std::int16_t index);
  void MenuPrintClick();                                      // P "打印"
  void MenuCloseClick();                                      // OP "关闭"
  void Unload(std::int16_t& cancel);                          // close button

  // True once the program has been ended (by OP); the model then takes no
  // further events.
  bool Ended() const { return ended_; }

  // Recalculates the enamelled-wire panel from diameter, material and length.
  void RecalculateWire();

 private:
  // Lengths are typed in metres; the formulas take millimetres.
  static constexpr double kMillimetresPerMetre = 1000.0;

  void RaiseChange(Field field);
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
  void Txt1Change();
  void OpenVendorWebAddress();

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

}  // namespace wiretools
