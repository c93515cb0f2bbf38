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

#include "window/caption_bar.h"

namespace wiretools {

namespace {

// One character of a date-time pattern; quoted ones are literal text.
struct PatternChar {
  QChar ch;
  bool quoted;
};

std::vector<PatternChar> ParsePattern(const QString& pattern) {
  std::vector<PatternChar> chars;
  const qsizetype n = pattern.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = pattern[i];
    if (c != u'\'') {
      chars.push_back({c, false});
      ++i;
      continue;
    }
    if (i + 1 < n && pattern[i + 1] == u'\'') {  // '' outside quotes: one apostrophe
      chars.push_back({c, true});
      i += 2;
      continue;
    }
    ++i;
    while (i < n) {
      if (pattern[i] == u'\'') {
        if (i + 1 < n && pattern[i + 1] == u'\'') {
          chars.push_back({pattern[i], true});
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      chars.push_back({pattern[i], true});
      ++i;
    }
  }
  return chars;
}

QString WritePattern(const std::vector<PatternChar>& chars) {
  QString pattern;
  bool inQuotes = false;
  for (const PatternChar& pc : chars) {
    // An apostrophe is written '' both inside and outside quotes, so it never
    // opens or closes a quoted run (a closing quote before '' would read as
    // an escaped apostrophe).
    if (pc.ch == u'\'') {
      pattern += u"''";
      continue;
    }
    if (pc.quoted != inQuotes) {
      pattern += u'\'';
      inQuotes = pc.quoted;
    }
    pattern += pc.ch;
  }
  if (inQuotes) {
    pattern += u'\'';
  }
  return pattern;
}

bool IsBlank(const PatternChar& pc) {
  return !pc.quoted && pc.ch.isSpace();
}

bool IsOpening(const PatternChar& pc) {
  return !pc.quoted && (pc.ch == u'(' || pc.ch == u'[');
}

bool Closes(const PatternChar& opening, const PatternChar& pc) {
  return !pc.quoted &&
         ((opening.ch == u'(' && pc.ch == u')') || (opening.ch == u'[' && pc.ch == u']'));
}

}  // namespace

QString TimePatternWithoutZone(const QString& pattern) {
  std::vector<PatternChar> chars;
  for (const PatternChar& pc : ParsePattern(pattern)) {
    if (pc.quoted || pc.ch != u't') {
      chars.push_back(pc);
    }
  }
  // Brackets that held only the zone ("[t]", "(t)") go with it.
  std::vector<PatternChar> unbracketed;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (IsOpening(chars[i])) {
      std::size_t j = i + 1;
      while (j < chars.size() && IsBlank(chars[j])) {
        ++j;
      }
      if (j < chars.size() && Closes(chars[i], chars[j])) {
        i = j;
        continue;
      }
    }
    unbracketed.push_back(chars[i]);
  }
  // The blanks that separated the zone from the time collapse to one, and
  // none is left at either end.
  std::vector<PatternChar> result;
  for (const PatternChar& pc : unbracketed) {
    if (IsBlank(pc) && (result.empty() || IsBlank(result.back()))) {
      continue;
    }
    result.push_back(pc);
  }
  while (!result.empty() && IsBlank(result.back())) {
    result.pop_back();
  }
  return WritePattern(result);
}

QString LongTimeText(const QLocale& locale, QTime time) {
  return locale.toString(time, TimePatternWithoutZone(locale.timeFormat(QLocale::LongFormat)));
}

QString QtDesktopServices::TimeOfDayText() {
  return LongTimeText(QLocale::system(), QTime::currentTime());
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
