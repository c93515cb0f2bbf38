// The real services of the Qt desktop: the clock, boxes, the opener, the
// print server and the end of the process.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include "window/desktop_services.h"

namespace wiretools {

class WindowPrinter;

// The real services of the Qt desktop.
class QtDesktopServices final : public DesktopServices {
 public:
  // ownVariables: what the program put into its own environment for Qt's
  // sake (LeaveOutQtDecorations), which the opener does not get.
  explicit QtDesktopServices(QStringList ownVariables = {});
  ~QtDesktopServices() override;
  QtDesktopServices(const QtDesktopServices&) = delete;
  QtDesktopServices& operator=(const QtDesktopServices&) = delete;

  QString TimeOfDayText() override;
  std::optional<ClockReading> ReadClock() override;
  void ShowMessageBox(QWidget* parent, const QString& prompt, const QString& caption) override;
  void OpenUrl(const QString& url) override;
  void PrintWidget(QWidget* clientArea, std::function<void(const QString&)> reportFailure) override;
  bool FinishPrinting(std::chrono::milliseconds limit) override;
  void EndProgram() override;

 private:
  QStringList ownVariables_;
  std::unique_ptr<WindowPrinter> printer_;
};

}  // namespace wiretools
