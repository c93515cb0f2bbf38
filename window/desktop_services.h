// The Qt desktop's side of the requests the window passes on from the model,
// as an interface: the window holds a DesktopServices, the program gives it
// the real one (window/qt_desktop_services.h), tests one that records.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include <QString>

#include "window/clock_text.h"

class QLocale;
class QTime;
class QWidget;

namespace wiretools {

class DesktopServices {
 public:
  virtual ~DesktopServices() = default;

  // Local time of day in the desktop's regional long-time format, without
  // date or time zone.
  virtual QString TimeOfDayText() = 0;

  // The desktop's regional settings and the local time of day, from which
  // the clock writes a form of the time that fits its label; none where the
  // time comes only as TimeOfDayText, which the clock then shows as it is.
  virtual std::optional<ClockReading> ReadClock() { return std::nullopt; }

  // Modal box, single OK button, no icon, given caption; returns when closed.
  virtual void ShowMessageBox(QWidget* parent, const QString& prompt, const QString& caption) = 0;

  // Hands the URL to the desktop's opener (xdg-open on Linux) without waiting;
  // a failure is not reported.
  virtual void OpenUrl(const QString& url) = 0;

  // Starts printing the image of the widget as displayed to the default
  // printer, ending the document, and returns at once: the print server is
  // asked off the GUI thread. A failure, found at once or once the server has
  // answered, reaches reportFailure on the GUI thread with a message for the
  // user. A request while an earlier page is still on its way to the server
  // is dropped.
  virtual void PrintWidget(QWidget* clientArea,
                           std::function<void(const QString&)> reportFailure) = 0;

  // At the program's end: waits at most limit for a page still on its way
  // to the print server, and stops its job if it has not arrived by then.
  // False when a page was so dropped, which the user must be told of.
  virtual bool FinishPrinting(std::chrono::milliseconds /*limit*/) { return true; }

  // Ends the process at once with status 0, without further window events.
  virtual void EndProgram() = 0;
};
}  // namespace wiretools
