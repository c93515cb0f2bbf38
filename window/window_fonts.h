// The fonts the window asks for by name and what stands in for them on a
// desktop that has neither the Song face nor Times New Roman.
#pragma once

#include <QFont>
#include <QStringList>

#include "window/layout_tables.h"

namespace wiretools {

// Song/Ming-style CJK faces, in order of preference, for the Song family.
QStringList SongSubstitutes();
// Metric-compatible faces for Times New Roman.
QStringList TimesSubstitutes();

// Registers the substitutes with Qt's font matching; safe to call repeatedly.
void InstallFontSubstitutes();

// The family to name in a font for `family`: itself where installed, else the
// first installed of `substitutes`, else `family` again, for Qt's own
// substitution to deal with. Needs the application object.
QString InstalledFamily(const QString& family, const QStringList& substitutes);

// "宋体" 9 pt regular: the font of every control without one of its own, in
// the face that stands in for it where it is missing.
QFont WindowFont();

// The font a label of the given look has at creation.
QFont LabelFont(LabelLook look);

}  // namespace wiretools
