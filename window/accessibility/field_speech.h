// What a screen reader says of each field beyond its caption: a description
// (what the field holds, its unit, whether it is typed or computed) and the
// spoken form of a value it shows, in the interface's language.
#pragma once

#include <QString>

#include "panels/field.h"

namespace wiretools {

// Empty for the hidden counter Txt1.
QString FieldDescription(Field field);

// "截面积 0.785 平方毫米" / "S 0.785 mm²": the field's short name, the value
// and its unit; empty for Txt1.
QString SpokenValue(Field field, const QString& text);

// Joins spoken values into one announcement.
QString SpokenList(const QStringList& values);

}  // namespace wiretools
