#include "window/window_fonts.h"

#include <algorithm>

#include <QFontDatabase>

#include "window/qt_text.h"

namespace wiretools {

namespace {

// Qt lists a family that more than one foundry makes as "Family [Foundry]".
bool Lists(const QStringList& installed, const QString& family) {
  const QString qualified = family + QStringLiteral(" [");
  return std::any_of(installed.begin(), installed.end(), [&](const QString& name) {
    return name.compare(family, Qt::CaseInsensitive) == 0 ||
           name.startsWith(qualified, Qt::CaseInsensitive);
  });
}

}  // namespace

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
  QFont::insertSubstitutions(ToQString(kSongFamily), song);
  QFont::insertSubstitutions(QStringLiteral("SimSun"), song);
  QFont::insertSubstitutions(ToQString(kTimesFamily), TimesSubstitutes());
}

QString InstalledFamily(const QString& family, const QStringList& substitutes) {
  // Qt's matching of a family that is not installed asks fontconfig to sort
  // every installed face into a fallback list before it tries a single
  // substitute, once for each script and slant it meets: a sixth of what the
  // window computes up to its first frame. Naming an installed family matches
  // at once, and picks the same face, as Qt takes the first substitute that
  // is installed.
  const QStringList installed = QFontDatabase::families();
  if (Lists(installed, family)) {
    return family;
  }
  const auto substitute = std::find_if(substitutes.begin(), substitutes.end(),
                                       [&](const QString& name) { return Lists(installed, name); });
  return substitute != substitutes.end() ? *substitute : family;
}

namespace {

// Resolved once: Qt reads the installed families at start-up only.
const QString& SongFamily() {
  // Qt lists a Song face by its English name; "宋体" is its Chinese alias.
  static const QString family = InstalledFamily(
      ToQString(kSongFamily), QStringList{QStringLiteral("SimSun")} + SongSubstitutes());
  return family;
}

const QString& TimesFamily() {
  static const QString family = InstalledFamily(ToQString(kTimesFamily), TimesSubstitutes());
  return family;
}

QFont Song(double points, bool bold) {
  QFont font(SongFamily());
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
      QFont font(TimesFamily());
      font.setPointSizeF(36.0);
      font.setItalic(true);
      font.setBold(false);
      return font;
    }
  }
  return WindowFont();
}

}  // namespace wiretools
