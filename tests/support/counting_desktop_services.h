// Desktop services that answer every request at once and keep nothing but
// counts, so that long runs keep the same memory however many requests come.
#pragma once

#include <QString>
#include <QWidget>

#include "window/desktop_services.h"

namespace wiretools {

class CountingDesktopServices : public DesktopServices {
 public:
  QString TimeOfDayText() override {
    ++times;
    return QStringLiteral("12:34:56");
  }
  void ShowMessageBox(QWidget* /*parent*/, const QString& /*prompt*/,
                      const QString& /*caption*/) override {
    ++boxes;
  }
  void OpenUrl(const QString& /*url*/) override { ++opened; }
  void PrintWidget(QWidget* /*clientArea*/,
                   std::function<void(const QString&)> /*reportFailure*/) override {
    ++printed;
  }
  void EndProgram() override { ++ended; }

  long times = 0;
  long boxes = 0;
  long opened = 0;
  long printed = 0;
  long ended = 0;
};

}  // namespace wiretools
