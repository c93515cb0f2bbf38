// The model's texts and the window's caption as the window shows them, in
// the interface's language.
#pragma once

#include <string_view>

#include <QString>

#include "panels/materials.h"

namespace wiretools {

// A text the model hands over, with each of the model's own texts in it
// (panels/model_texts.h) in the interface's language, found by the text
// itself; the rest (numbers, the time, the vendor's numbers) stays as it is.
QString ShownModelText(std::u16string_view text);

// The same for a box's prompt and caption, and the clock's caption.
QString ShownPrompt(std::u16string_view prompt);
QString ShownClockCaption(std::u16string_view caption);

// The promotional notice in the interface's language.
QString ShownNotice();

// The window's caption and the prefix of a print failure's box.
QString ShownWindowCaption();
QString ShownPrintFailurePrefix();

// The material names the list shows in the current language; in English the
// program's own names are taken as well.
MaterialNames ShownMaterialNames();

}  // namespace wiretools
