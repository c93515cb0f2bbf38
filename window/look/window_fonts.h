// The faces the window draws with. The window carries them: subsets of a Song
// (Ming) face for the Chinese, and for Latin, digits and punctuation of a
// monospaced face at 9 pt (whose l, 1, I and O, 0 stay apart at 12 pixels),
// of a serif face, metric-compatible with Times New Roman, for the larger
// text, and of a sans-serif face for the English window's own texts. Embedded at build time, they make the window look the same whatever
// fonts the desktop has. Characters beyond the subsets (typed by the user)
// fall back to the desktop's faces.
#pragma once

#include <QFont>
#include <QStringList>

#include <string_view>

namespace wiretools {

// The window font and the families the labels ask for by name.
inline constexpr std::u16string_view kSongFamily = u"宋体";
inline constexpr std::u16string_view kTimesFamily = u"Times New Roman";
inline constexpr double kWindowFontPoints = 9.0;

// The families of the embedded faces.
inline constexpr char16_t kEmbeddedSongFamily[] = u"Wiretools Song";
inline constexpr char16_t kEmbeddedSerifFamily[] = u"Wiretools Serif";
inline constexpr char16_t kEmbeddedMonoFamily[] = u"Wiretools Mono";
inline constexpr char16_t kEmbeddedSansFamily[] = u"Wiretools Sans";

// What draws the Song family "宋体" at 9 pt: the Song face first, which draws
// the Chinese, then the monospaced face, which draws what it leaves out.
QStringList SongSubstitutes();
// The Song family in the larger, bold labels: the Song face, then the serif face.
QStringList LargeSongFamilies();
// What draws "Times New Roman": the serif face, then the Song face.
QStringList TimesSubstitutes();

// Registers the embedded faces once, makes them stand in for "宋体" and
// "Times New Roman" (the clock names the latter at run time), and makes the
// given font (the interface's, in the language in use) the application's, for
// the boxes and tooltips. Safe to call repeatedly; needs the application object.
void InstallFontSubstitutes(const QFont& applicationFont);

// "宋体" 9 pt regular: the font of every control without one of its own,
// and of the fields and the material list in either language.
QFont WindowFont();

// The window's faces at a size, bold or italic: the Song face with the serif
// one for the larger labels, the serif face with the Song one for Times.
QFont LargeSongFont(double points, bool bold);
QFont TimesFont(double points, bool italic);

// The sans-serif face at the window font's size, the Song face behind it for
// what it leaves out: the English window's own texts, so that English reads as
// English rather than in the Song face's monospaced stand-in for Latin.
QFont SansFont();

}  // namespace wiretools
