// Fields, the material list, start-up and the routing of window events.
#include "panels/frm_wire_tools.h"

#include <algorithm>
#include <utility>

namespace wiretools {

namespace {

constexpr std::size_t IndexOf(Field field) {
  return static_cast<std::size_t>(field);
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
  if (changed) {
    Dispatch(FindRow(field, Event::Change));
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
  Dispatch(FindRow(Field::CmbWire, Event::Click));
}

void FrmWireTools::Dispatch(const DispatchRow* row) {
  if (row != nullptr && !ended_) {
    (this->*row->handler)();
  }
}

void FrmWireTools::Load() {
  Dispatch(FindRow(kFormName, Event::Load));
}

void FrmWireTools::Unload(std::int16_t& /*cancel*/) {
  Dispatch(FindRow(kFormName, Event::Unload));
}

void FrmWireTools::Tim1Timer() {
  Dispatch(FindRow(kTimerName, Event::Timer));
}

bool FrmWireTools::Click(std::string_view control, std::int16_t /*index*/) {
  const DispatchRow* row = FindRow(control, Event::Click);
  if (row == nullptr || (row->source != Source::LabelArray && row->source != Source::Menu)) {
    return false;
  }
  Dispatch(row);
  return true;
}

void FrmWireTools::StartUp() {
  if (started_) {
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

// Every Enter row acts on key code 13 only; the shift state never matters and
// the key is neither changed nor consumed.
void FrmWireTools::KeyDown(Field field, std::int16_t keyCode, std::int16_t /*shift*/) {
  if (keyCode == kEnterKey) {
    Dispatch(FindRow(field, Event::KeyDown));
  }
}

void FrmWireTools::Write(Field field, const Value& value) {
  SetText(field, FieldText(value));
}

double FrmWireTools::ReadNumber(Field field) const {
  return wiretools::ReadNumber(Text(field));
}

}  // namespace wiretools
