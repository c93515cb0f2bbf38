// The model's UTF-16 texts and QString hold the same code units: no loss
// either way, lone surrogates included.
#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace wiretools {

inline QString ToQString(std::u16string_view text) {
  return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

inline std::u16string ToU16String(const QString& text) {
  return text.toStdU16String();
}

}  // namespace wiretools
