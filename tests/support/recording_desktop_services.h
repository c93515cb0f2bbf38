// Desktop services that only record what the window asked for, in order, one
// line of text per request; the tests compare those lines.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <vector>

#include "window/desktop_services.h"

namespace wiretools {

class RecordingDesktopServices : public DesktopServices {
 public:
  QString TimeOfDayText() override {
    if (logTimeRequests) {
      log.append(QStringLiteral("time"));
    }
    return timeText;
  }

  void ShowMessageBox(QWidget* parent, const QString& prompt, const QString& caption) override {
    log.append(QStringLiteral("box ") + caption + QStringLiteral(": ") + prompt);
    boxParents.push_back(parent);
  }

  void OpenUrl(const QString& url) override { log.append(QStringLiteral("open ") + url); }

  // The line names the widget and its size: the window must hand over its
  // client area as shown.
  void PrintWidget(QWidget* clientArea,
                   std::function<void(const QString&)> reportFailure) override {
    printedWidget = clientArea;
    log.append(clientArea == nullptr ? QStringLiteral("print nothing")
                                     : QStringLiteral("print ") + clientArea->objectName() + u' ' +
                                           QString::number(clientArea->width()) + u'x' +
                                           QString::number(clientArea->height()));
    if (!printSucceeds) {
      reportFailure(printError);
    }
  }

  // Logs only a page that did not reach the server, so that every other
  // test's log stays as it was.
  bool FinishPrinting(std::chrono::milliseconds limit) override {
    if (!pageOnItsWay) {
      return true;
    }
    log.append(QStringLiteral("page dropped after %1 ms").arg(limit.count()));
    pageOnItsWay = false;
    return false;
  }

  void EndProgram() override { log.append(QStringLiteral("end")); }

  QString timeText = QStringLiteral("10:11:12");
  // Off where many ticks run and only the other requests matter.
  bool logTimeRequests = true;
  bool printSucceeds = true;
  QString printError = QStringLiteral("no printer");
  // A page that will not reach the server by the program's end.
  bool pageOnItsWay = false;

  QStringList log;
  std::vector<QWidget*> boxParents;
  QWidget* printedWidget = nullptr;
};

}  // namespace wiretools
