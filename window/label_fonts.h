// The font of each look a label of the layout tables has, and of the
// window's own texts in each language.
#pragma once

#include <QFont>

#include "window/language/interface_language.h"
#include "window/layout_tables.h"

namespace wiretools {

// The font a label of the given look has at creation.
QFont LabelFont(LabelLook look);

// The font of the window's own texts in a language: captions, group boxes,
// menu, boxes and tooltips. The window font in Chinese, the sans-serif face
// in English; the fields and the material list keep the window font in both.
QFont InterfaceFont(InterfaceLanguage language);

}  // namespace wiretools
