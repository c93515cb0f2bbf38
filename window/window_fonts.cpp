#include "window/window_fonts.h"

namespace wiretools {

QStringList SongSubstitutes() {
  // Debian's fonts-arphic-uming first; the other CJK families as they exist.
  return {QStringLiteral("AR PL UMing CN"),     QStringLiteral("AR PL UMing TW"),
          QStringLiteral("AR PL UMing HK"),     QStringLiteral("AR PL UMing TW MBE"),
          QStringLiteral("Noto Serif CJK SC"),  QStringLiteral("Noto Sans CJK SC"),
          QStringLiteral("AR PL UKai CN"),      QStringLiteral("WenQuanYi Zen Hei"),
          QStringLiteral("Droid Sans Fallback")};
}

QStringList TimesSubstitutes() {
  return {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
          QStringLiteral("DejaVu Serif")};
}

void InstallFontSubstitutes() {
  // Qt keys substitutions by the lower-cased family, so "times new roman" of
  // the clock finds the same list. Re-inserting a name does not duplicate it.
  const QStringList song = SongSubstitutes();
  QFont::insertSubstitutions(
      QString::fromUtf16(kSongFamily.data(), static_cast<qsizetype>(kSongFamily.size())), song);
  QFont::insertSubstitutions(QStringLiteral("SimSun"), song);
  QFont::insertSubstitutions(
      QString::fromUtf16(kTimesFamily.data(), static_cast<qsizetype>(kTimesFamily.size())),
      TimesSubstitutes());
}

namespace {

QFont Song(double points, bool bold) {
  QFont font(QString::fromUtf16(kSongFamily.data(), static_cast<qsizetype>(kSongFamily.size())));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace

QFont WindowFont() {
  return Song(kWindowFontPoints, false);
}

QFont LabelFont(LabelLook look) {
  switch (look) {
    case LabelLook::Caption:
    case LabelLook::Clock:
      return WindowFont();
    case LabelLook::Trademark:
    case LabelLook::Contact:
      return Song(12.0, true);
    case LabelLook::ContactSmall:
      return Song(11.25, true);
    case LabelLook::Logo: {
      QFont font(
          QString::fromUtf16(kTimesFamily.data(), static_cast<qsizetype>(kTimesFamily.size())));
      font.setPointSizeF(36.0);
      font.setItalic(true);
      font.setBold(false);
      return font;
    }
  }
  return WindowFont();
}

}  // namespace wiretools
