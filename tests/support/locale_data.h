#pragma once

#include <QLibraryInfo>
#include <QString>
#include <QVersionNumber>

namespace wiretools {

// Expectations that follow Qt's locale data, which differs between the
// releases: Qt 6.4's CLDR (Debian 12) and Qt 6.8's (Debian 13). A table row
// whose expectation depends on the release names both.
template <typename T>
T ByLocaleData(const T& qt64, const T& qt68) {
  return QLibraryInfo::version() >= QVersionNumber(6, 8) ? qt68 : qt64;
}

// The space Qt's locale data writes between an English time and its AM/PM:
// a space in Qt 6.4's, a narrow no-break space (U+202F) in Qt 6.8's.
inline QString AmPmSpace() {
  return ByLocaleData(QStringLiteral(" "), QStringLiteral("\u202F"));
}

}  // namespace wiretools
