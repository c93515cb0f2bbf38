#include "window/qt_desktop_services.h"

#include <QAbstractButton>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTime>
#include <QWidget>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "window/caption_bar.h"
#include "window/platform/frame_choice.h"
#include "window/platform/wayland_modal.h"
#include "window/printing/printing.h"

namespace wiretools {

QtDesktopServices::QtDesktopServices(QStringList ownVariables)
    : ownVariables_(std::move(ownVariables)), printer_(std::make_unique<WindowPrinter>()) {}

QtDesktopServices::~QtDesktopServices() = default;

bool QtDesktopServices::FinishPrinting(std::chrono::milliseconds limit) {
  if (printer_->AwaitPagesSent(limit)) {
    return true;
  }
  printer_->StopJobs();
  return false;
}

QString QtDesktopServices::TimeOfDayText() {
  return LongTimeText(QLocale::system(), QTime::currentTime());
}

std::optional<ClockReading> QtDesktopServices::ReadClock() {
  return ClockReading{QLocale::system(), QTime::currentTime()};
}

void QtDesktopServices::ShowMessageBox(QWidget* parent, const QString& prompt,
                                       const QString& caption) {
  QMessageBox box(parent);
  box.setIcon(QMessageBox::NoIcon);
  box.setWindowTitle(caption);
  // Plain text: the prompt's line feeds and carriage returns break lines and
  // nothing in it is read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(prompt);
  box.setStandardButtons(QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  // Some desktop styles decorate dialog buttons; this box shows no picture.
  box.button(QMessageBox::Ok)->setIcon(QIcon());
  box.setWindowModality(Qt::ApplicationModal);
  // Where the program draws the frames (Wayland), the box's too: its caption
  // and close alone, not Qt's minimise and maximise.
  if (ProgramDrawsFrame()) {
    box.setWindowFlags(box.windowFlags() | Qt::FramelessWindowHint);
    const auto* captionBar = new CaptionBar(&box);
    box.setContentsMargins(0, captionBar->height(), 0, 0);
  }
  // Shown before its loop runs, so that the box is marked modal before it is
  // first drawn: the compositor places a window once, soon after it first
  // commits.
  ShowMarkedModal(&box);
  box.exec();
}

void QtDesktopServices::OpenUrl(const QString& url) {
  // xdg-open started detached, at once: no shell, no waiting. Qt's own
  // opener first asks a Wayland compositor for an activation token and
  // starts the opener only once it has come, which a program that closes
  // right after its window (Unload) never sees. The opener gets the
  // desktop's environment, without the variables the program set for Qt. In
  // a sandbox xdg-open is the portal's client itself. Whether a browser
  // comes up is the desktop's business, so the result is dropped.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& name : ownVariables_) {
    environment.remove(name);
  }
  QProcess opener;
  opener.setProgram(QStringLiteral("xdg-open"));
  opener.setArguments({url});
  opener.setProcessEnvironment(environment);
  static_cast<void>(opener.startDetached());
}

void QtDesktopServices::PrintWidget(QWidget* clientArea,
                                    std::function<void(const QString&)> reportFailure) {
  printer_->Print(clientArea, std::move(reportFailure));
}

void QtDesktopServices::EndProgram() {
  // _Exit skips destructors and atexit handlers, so no window event (and no
  // Unload) can run any more; only the C streams need flushing by hand.
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace wiretools
