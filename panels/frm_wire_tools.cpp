// Fields, the material list, start-up and the routing of window events.
#include "panels/frm_wire_tools.h"

#include <algorithm>
#include <utility>

namespace wiretools {

namespace {

constexpr std::size_t IndexOf(Field field) {
  return static_cast<std::size_t>(field);
}

// Only these fields react to a write of a different text.
constexpr bool HasChangeRow(Field field) {
  return field == Field::TxtLitzD || field == Field::CmbWire || field == Field::Txt1;
}

}  // namespace

MaterialNames OwnMaterialNames() {
  MaterialNames names;
  for (std::size_t i = 0; i < kMaterials.size(); ++i) {
    names[i].shown = std::u16string(kMaterials[i].listText);
  }
  return names;
}

MaterialConstants SelectMaterial(std::u16string_view listText, const MaterialNames& names) {
  // Exact code-unit comparison: a trailing blank or another case is no material.
  for (std::size_t i = 0; i < kMaterials.size(); ++i) {
    const MaterialName& name = names[i];
    if (listText == name.shown || std::find(name.alsoAccepted.begin(), name.alsoAccepted.end(),
                                            listText) != name.alsoAccepted.end()) {
      return {Value(kMaterials[i].resistivity), Value(kMaterials[i].density)};
    }
  }
  return {};
}

MaterialConstants SelectMaterial(std::u16string_view listText) {
  static const MaterialNames kOwnNames = OwnMaterialNames();
  return SelectMaterial(listText, kOwnNames);
}

FrmWireTools::FrmWireTools(Desktop& desktop, MaterialNames materialNames)
    : desktop_(desktop), materialNames_(std::move(materialNames)) {
  for (const FieldRow& row : kFieldTable) {
    texts_[IndexOf(row.field)] = std::u16string(row.initial);
  }
}

const std::u16string& FrmWireTools::Text(Field field) const {
  return texts_[IndexOf(field)];
}

void FrmWireTools::SetText(Field field, std::u16string text) {
  if (ended_) {
    return;
  }
  std::u16string& stored = texts_[IndexOf(field)];
  const bool changed = stored != text;
  stored = std::move(text);
  if (observer_ != nullptr) {
    observer_->FieldWritten(field);
  }
  // Synchronous, like the toolkit's Change event: the handler has finished
  // before the writer reads its next field.
  if (changed && HasChangeRow(field)) {
    RaiseChange(field);
  }
}

void FrmWireTools::AppendItem(std::u16string text) {
  if (ended_) {
    return;
  }
  items_.push_back(std::move(text));
  if (observer_ != nullptr) {
    observer_->ListChanged();
  }
}

void FrmWireTools::SelectItem(int index) {
  if (ended_ || index < 0 || static_cast<std::size_t>(index) >= items_.size()) {
    return;
  }
  selectedIndex_ = index;
  texts_[IndexOf(Field::CmbWire)] = items_[static_cast<std::size_t>(index)];
  if (observer_ != nullptr) {
    observer_->ListChanged();
    observer_->FieldWritten(Field::CmbWire);
  }
  // A selection raises Click only, never Change, even when the text differs.
  RecalculateWire();
}

void FrmWireTools::Load() {
  if (ended_ || started_) {
    return;
  }
  started_ = true;
  desktop_.StartTimer();
  for (const MaterialName& name : materialNames_) {
    AppendItem(name.shown);
  }
  // Recalculates the wire panel once, from the still empty diameter.
  SelectItem(0);
}

void FrmWireTools::RaiseChange(Field field) {
  // clang-format off
  switch (field) {
    case Field::TxtLitzD: LitzRecalculation(); break;
    case Field::CmbWire:  RecalculateWire(); break;
    case Field::Txt1:     Txt1Change(); break;
    default:              break;
  }
  // clang-format on
}

// Every handler acts on key code 13 only; the shift state never matters and
// the key is neither changed nor consumed.
void FrmWireTools::KeyDown(Field field, std::int16_t keyCode, std::int16_t /*shift*/) {
  if (ended_ || keyCode != kEnterKey) {
    return;
  }
  // Two rows run the same Litz recalculation.
  // NOLINTBEGIN(bugprone-branch-clone)
  // clang-format off
  switch (field) {
    case Field::TxtWireD:    TxtWireDEnter(); break;
    case Field::TxtWireLeng: RecalculateWire(); break;
    case Field::TxtAwg:      TxtAwgEnter(); break;
    case Field::TxtLitzD:    LitzRecalculation(); break;
    case Field::TxtLitzLeng: LitzRecalculation(); break;
    case Field::TxtLitzP:    TxtLitzPEnter(); break;
    case Field::TxtFoilTh:   TxtFoilThEnter(); break;
    case Field::TxtFoilWd:   TxtFoilWdEnter(); break;
    case Field::TxtFoilLeng: TxtFoilLengEnter(); break;
    case Field::TxtF:        TxtFEnter(); break;
    case Field::TxtHfT:      TxtHfTEnter(); break;
    default:                 break;
  }
  // clang-format on
  // NOLINTEND(bugprone-branch-clone)
}

void FrmWireTools::Write(Field field, const Value& value) {
  SetText(field, FieldText(value));
}

double FrmWireTools::ReadNumber(Field field) const {
  return wiretools::ReadNumber(Text(field));
}

}  // namespace wiretools
