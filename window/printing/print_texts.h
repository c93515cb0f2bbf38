// The texts the user reads about printing.
#pragma once

#include <QString>

#include "window/printing/print_report.h"

namespace wiretools {

// The message for the user (the window puts "打印失败：" in front); empty for
// Printed.
QString PrintFailureText(const PrintReport& report);

}  // namespace wiretools
