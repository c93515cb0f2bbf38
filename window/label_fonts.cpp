/*
 * Maps each label look and interface language to a font made by window/look/window_fonts.h, and
 * holds no state.
 */
#include "window/label_fonts.h"

#include "window/look/window_fonts.h"

namespace wiretools {

QFont LabelFont(LabelLook look) {
  switch (look) {
    case LabelLook::Caption:
    case LabelLook::Clock:
      return WindowFont();
    case LabelLook::Trademark:
    case LabelLook::Contact:
      return LargeSongFont(12.0, true);
    case LabelLook::ContactSmall:
      return LargeSongFont(11.25, true);
    case LabelLook::Logo:
      return TimesFont(36.0, true);
  }
  // A look without a case above gets the plain window font.
  return WindowFont();
}

QFont InterfaceFont(InterfaceLanguage language) {
  return language == InterfaceLanguage::English ? SansFont() : WindowFont();
}

}  // namespace wiretools
