// The faces the window draws with. The window carries them: subsets of a Song
// (Ming) face for the Chinese and of a serif face for Latin, digits and
// punctuation, embedded at build time, so that it looks the same whatever
// fonts the desktop has. Characters beyond the subsets (typed by the user)
// fall back to the desktop's faces.
#pragma once

#include <QFont>
#include <QStringList>

#include "window/layout_tables.h"

namespace wiretools {

// The families of the embedded faces.
inline constexpr char16_t kEmbeddedSongFamily[] = u"Wiretools Song";
inline constexpr char16_t kEmbeddedSerifFamily[] = u"Wiretools Serif";

// What draws the Song family "宋体": the Song face first, which draws the
// Chinese, then the serif face, which draws what the Song face leaves out.
QStringList SongSubstitutes();
// What draws "Times New Roman": the serif face, then the Song face.
QStringList TimesSubstitutes();

// Registers the embedded faces once, makes them stand in for "宋体" and
// "Times New Roman" (the clock names the latter at run time), and makes the
// window font the application's, for the boxes and tooltips. Safe to call
// repeatedly; needs the application object.
void InstallFontSubstitutes();

// "宋体" 9 pt regular: the font of every control without one of its own.
QFont WindowFont();

// The font a label of the given look has at creation.
QFont LabelFont(LabelLook look);

}  // namespace wiretools
