#include "window/look/window_fonts.h"

#include <array>

#include <QApplication>
#include <QByteArray>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

namespace wiretools {

namespace {

// Built by fonts/make_font_subsets.py; see fonts/window_fonts.cmake.
constexpr std::array kEmbeddedFaces{
    u":/wiretools/fonts/WiretoolsSong-Regular.ttf",
    u":/wiretools/fonts/WiretoolsSerif-Regular.ttf",
    u":/wiretools/fonts/WiretoolsSerif-Bold.ttf",
    u":/wiretools/fonts/WiretoolsSerif-Italic.ttf",
    u":/wiretools/fonts/WiretoolsMono-Regular.ttf",
    u":/wiretools/fonts/WiretoolsMono-Bold.ttf",
    u":/wiretools/fonts/WiretoolsSans-Regular.ttf",
};

// 16 pixels at 96 dots per inch: the Song face's largest bitmap strike.
constexpr double kSharpUpToPoints = 12.0;

void RegisterEmbeddedFaces() {
  static const bool registered = [] {
    for (const char16_t* path : kEmbeddedFaces) {
      const QResource resource(QString::fromUtf16(path));
      // Stored uncompressed: FreeType reads the face in place, and only the
      // pages of the glyphs drawn are ever touched.
      const QByteArray data =
          resource.compressionAlgorithm() == QResource::NoCompression
              ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                        static_cast<qsizetype>(resource.size()))
              : resource.uncompressedData();
      QFontDatabase::addApplicationFontFromData(data);
    }
    return true;
  }();
  static_cast<void>(registered);
}

QFont Face(const QStringList& families, double points, bool bold, bool italic) {
  QFont font;
  font.setFamilies(families);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  // The same rendering on every desktop, whatever its font settings. Up to
  // the largest size for which the Song face carries bitmaps (16 pixels),
  // text is drawn without anti-aliasing, as a Song face at 9 pt is drawn on
  // the desktop it was made for: the Song face from its own hand-tuned
  // bitmaps (FreeType takes them only for unsmoothed text), the Latin faces
  // fully hinted onto whole pixels, all black and sharp. The logo is drawn
  // smooth. The clock keeps the window font's rendering at its larger size.
  // A high-density screen draws every size from outlines, so smooth and
  // unhinted: full hinting there rounds every advance up to whole device
  // pixels, and "TM" would grow under the skin-effect box.
  const bool highDensity = qGuiApp != nullptr && qGuiApp->devicePixelRatio() > 1.0;
  font.setHintingPreference(highDensity ? QFont::PreferNoHinting : QFont::PreferFullHinting);
  font.setStyleStrategy(points <= kSharpUpToPoints && !highDensity ? QFont::NoAntialias
                                                                   : QFont::NoSubpixelAntialias);
  return font;
}

}  // namespace

QStringList SongSubstitutes() {
  return {QString::fromUtf16(kEmbeddedSongFamily), QString::fromUtf16(kEmbeddedMonoFamily)};
}

QStringList LargeSongFamilies() {
  // The contact lines' Latin in the monospaced face would be too wide for
  // their places; at 15 and 16 pixels the serif face keeps l, 1, I apart.
  return {QString::fromUtf16(kEmbeddedSongFamily), QString::fromUtf16(kEmbeddedSerifFamily)};
}

QStringList TimesSubstitutes() {
  return {QString::fromUtf16(kEmbeddedSerifFamily), QString::fromUtf16(kEmbeddedSongFamily)};
}

void InstallFontSubstitutes(const QFont& applicationFont) {
  RegisterEmbeddedFaces();
  // Qt keys substitutions by the lower-cased family, so "times new roman" of
  // the clock finds the same list. Re-inserting a name does not duplicate it.
  const QStringList song = SongSubstitutes();
  QFont::insertSubstitutions(QString::fromUtf16(kSongFamily.data(),
                                                static_cast<qsizetype>(kSongFamily.size())),
                             song);
  QFont::insertSubstitutions(QStringLiteral("SimSun"), song);
  QFont::insertSubstitutions(QString::fromUtf16(kTimesFamily.data(),
                                                static_cast<qsizetype>(kTimesFamily.size())),
                             TimesSubstitutes());
  QApplication::setFont(applicationFont);
}

QFont WindowFont() {
  return Face(SongSubstitutes(), kWindowFontPoints, false, false);
}

QFont LargeSongFont(double points, bool bold) {
  return Face(LargeSongFamilies(), points, bold, false);
}

QFont TimesFont(double points, bool italic) {
  return Face(TimesSubstitutes(), points, false, italic);
}

QFont SansFont() {
  return Face({QString::fromUtf16(kEmbeddedSansFamily), QString::fromUtf16(kEmbeddedSongFamily)},
              kWindowFontPoints, false, false);
}

}  // namespace wiretools
