#include "window/desktop_services.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTime>
#include <QUrl>
#include <QWidget>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace wiretools {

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
  box.exec();
}

void QtDesktopServices::OpenUrl(const QString& url) {
  // On Linux Qt starts xdg-open detached (no shell, no waiting); whether a
  // browser comes up is the desktop's business, so the result is dropped.
  static_cast<void>(QDesktopServices::openUrl(QUrl(url)));
}

bool QtDesktopServices::PrintWidget(QWidget* clientArea, QString* errorMessage) {
  const auto fail = [errorMessage](const QString& message) {
    if (errorMessage != nullptr) {
      *errorMessage = message;
    }
    return false;
  };
  if (clientArea == nullptr) {
    return fail(QStringLiteral("没有可打印的窗口。"));
  }
  // The default destination of the print system (CUPS on Linux: lpoptions,
  // LPDEST/PRINTER, then the server's default queue).
  const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
  if (printerInfo.isNull()) {
    return fail(QStringLiteral("没有可用的打印机。"));
  }
  QPrinter printer(printerInfo, QPrinter::HighResolution);
  if (!printer.isValid()) {
    return fail(QStringLiteral("打印机“%1”不可用。").arg(printerInfo.printerName()));
  }
  printer.setDocName(clientArea->window()->windowTitle());

  const QPixmap image = clientArea->grab();
  QPainter painter;
  if (!painter.begin(&printer)) {
    return fail(QStringLiteral("无法在打印机“%1”上开始打印。").arg(printerInfo.printerName()));
  }
  // The painter's origin is the top-left corner of the printable area; the
  // image fills as much of it as its aspect ratio allows.
  const QSize printedSize = image.size().scaled(painter.viewport().size(), Qt::KeepAspectRatio);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(QRect(QPoint(0, 0), printedSize), image);
  // Ending the painter ends the document, which hands the page to the queue.
  if (!painter.end() || printer.printerState() == QPrinter::Error) {
    return fail(QStringLiteral("打印机“%1”出错，页面没有打印。").arg(printerInfo.printerName()));
  }
  return true;
}

void QtDesktopServices::EndProgram() {
  // _Exit skips destructors and atexit handlers, so no window event (and no
  // Unload) can run any more; only the C streams need flushing by hand.
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace wiretools
