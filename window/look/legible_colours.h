// The one rule that keeps every text of the window legible in the desktop's
// palette, light, dark or high-contrast: a colour is kept where it reaches
// WCAG 2's contrast for text against what is drawn behind it, and otherwise
// replaced by the nearest colour of the same hue that does. The window's own
// colours (the blue of the contact lines, the grey under "TM") so stay exact
// in the light palette, and a desktop's colours stay its own wherever they
// are legible.
#pragma once

#include <QColor>
#include <QPalette>

namespace wiretools {

// WCAG 2, level AA, for text of normal size.
inline constexpr double kLeastTextContrast = 4.5;
// WCAG 2.1, 1.4.11: the boundary of a control against what is next to it.
inline constexpr double kLeastBoundaryContrast = 3.0;

// WCAG 2 relative luminance of an sRGB colour: 0 for black, 1 for white.
double RelativeLuminance(const QColor& colour);

// (lighter + 0.05) / (darker + 0.05), from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& first, const QColor& second);

// text itself when it reaches kLeastTextContrast against background.
// Otherwise the colour of the same hue and saturation, in 8-bit channels as
// it is drawn, whose HSL lightness is the nearest to text's that reaches it;
// as white or black reaches 4.58 against any colour, there always is one.
QColor LegibleTextColour(const QColor& text, const QColor& background);

// The same rule for a control's boundary, at kLeastBoundaryContrast.
QColor VisibleBoundaryColour(const QColor& boundary, const QColor& background);

// The roles of palette whose text is illegible on the role drawn behind it
// (window, field, button, selection and tooltip texts of the active and the
// inactive group), made legible; only those roles are set in the result, so
// a widget given it takes every other colour from its parent as before.
QPalette LegibleRoles(const QPalette& palette);

}  // namespace wiretools
