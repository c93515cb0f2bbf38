/*
 * Turns the model's Chinese texts into the interface's language on their way to the window.
 * Prompts, captions and the notice go through one scan that replaces the model texts found inside
 * a longer string and keeps what lies between them. Fixed texts and material names are looked up
 * whole.
 */
#include "window/shown_texts.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <QCoreApplication>

#include "panels/model_texts.h"
#include "window/language/interface_language.h"
#include "window/layout_tables.h"
#include "window/qt_text.h"

namespace wiretools {

namespace {

// The macro only marks the literal for the catalogue; the translation happens at the call to
// Shown.
constexpr char kPrintFailed[] = QT_TRANSLATE_NOOP("FrmWireTools", "打印失败：");

// The model's texts, the longest first, so that one holding another is taken
// whole.
std::vector<std::u16string_view> ModelTextsLongestFirst() {
  std::vector<std::u16string_view> texts;
  for (const ModelTextRow& row : ModelTexts::kRows) {
    texts.push_back(row.text);
  }
  std::stable_sort(texts.begin(), texts.end(), [](std::u16string_view a, std::u16string_view b) {
    return a.size() > b.size();
  });
  return texts;
}

}  // namespace

QString ShownModelText(std::u16string_view text) {
  if (CurrentInterfaceLanguage() == InterfaceLanguage::Chinese) {
    return ToQString(text);
  }
  // Built once, on the first call in another language than Chinese. It holds views of the
  // untranslated texts, so a later change of language leaves it valid.
  static const std::vector<std::u16string_view> kTexts = ModelTextsLongestFirst();
  QString shown;
  std::size_t plainFrom = 0;
  std::size_t at = 0;
  // With model texts "AB" and "A", "1AB2" gives "1", the translation of "AB", then "2". No model
  // text may be empty, as at advances by the match's length.
  while (at < text.size()) {
    const std::u16string_view rest = text.substr(at);
    const auto found = std::find_if(kTexts.begin(), kTexts.end(), [rest](std::u16string_view own) {
      return rest.starts_with(own);
    });
    if (found == kTexts.end()) {
      ++at;
      continue;
    }
    shown += ToQString(text.substr(plainFrom, at - plainFrom));
    shown += Shown(*found);
    at += found->size();
    plainFrom = at;
  }
  shown += ToQString(text.substr(plainFrom));
  return shown;
}

QString ShownPrompt(std::u16string_view prompt) {
  return ShownModelText(prompt);
}

QString ShownClockCaption(std::u16string_view caption) {
  return ShownModelText(caption);
}

QString ShownNotice() {
  return ShownModelText(NoticePrompt());
}

QString ShownWindowCaption() {
  return Shown(kWindowCaption);
}

QString ShownPrintFailurePrefix() {
  return Shown(kPrintFailed);
}

MaterialNames ShownMaterialNames() {
  MaterialNames names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::u16string_view own = kMaterials[i].listText;
    names[i].shown = ToU16String(Shown(own));
    // Where the translation equals the own name, alsoAccepted stays empty.
    if (names[i].shown != own) {
      // A name copied from a Chinese datasheet selects the same material.
      names[i].alsoAccepted.emplace_back(own);
    }
  }
  return names;
}

}  // namespace wiretools
