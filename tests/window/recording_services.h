// Desktop services that only record what the window asked for, in order.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "window/desktop_services.h"

namespace wiretools {

// Each request becomes one text entry in a shared list, so a test can compare contents and order
// together, while the two preset fields supply the answers handed back.
class RecordingServices final : public DesktopServices {
 public:
  QString TimeOfDayText() override {
    calls.append(QStringLiteral("time"));
    return timeText;
  }
  void ShowMessageBox(QWidget* /*parent*/, const QString& prompt, const QString& caption) override {
    calls.append(QStringLiteral("box ") + caption + QStringLiteral(": ") + prompt);
  }
  void OpenUrl(const QString& url) override { calls.append(QStringLiteral("open ") + url); }
  bool PrintWidget(QWidget* clientArea, QString* errorMessage) override {
    // A widget "Area" of 502 by 576 gives "print Area 502x576"; clientArea must not be null.
    calls.append(QStringLiteral("print ") + clientArea->objectName() + u' ' +
                 QString::number(clientArea->width()) + u'x' +
                 QString::number(clientArea->height()));
    // On success the caller's text stays untouched.
    if (!printSucceeds && errorMessage != nullptr) {
      *errorMessage = QStringLiteral("no printer");
    }
    return printSucceeds;
  }
  // Returns to the caller, so the test process keeps running.
  void EndProgram() override { calls.append(QStringLiteral("end")); }

  QStringList calls;
  QString timeText = QStringLiteral("10:11:12");
  bool printSucceeds = true;
};

}  // namespace wiretools
