// Every text printing shows the user is a literal in this file.
#include "window/printing/print_texts.h"

#include "window/language/interface_language.h"

namespace wiretools {

namespace {

// Each text the user may read passes through here, as a UTF-8 literal marked
// for the catalogue, and comes out in the window's language.
QString Text(const char* utf8) {
  return Shown(std::string_view(utf8));
}

// "5" for five seconds, "0.5" for half of one.
QString Seconds(std::chrono::milliseconds duration) {
  return QString::number(static_cast<double>(duration.count()) / 1000.0);
}

// The text with the server's own words in brackets, where it gave any.
QString WithDetail(const QString& plain, const QString& withDetail, const QString& printer,
                   const QString& detail) {
  return detail.isEmpty() ? plain.arg(printer) : withDetail.arg(printer, detail);
}

}  // namespace

QString PrintFailureText(const PrintReport& report) {
  const QString& printer = report.printer;
  const QString& server = report.server;
  switch (report.outcome) {
    case PrintOutcome::Printed:
      return {};
    case PrintOutcome::NoWindow:
      return Text(QT_TRANSLATE_NOOP("FrmWireTools", "没有可打印的窗口。"));
    case PrintOutcome::NoPrinter:
      return Text(QT_TRANSLATE_NOOP("FrmWireTools", "没有可用的打印机。"));
    case PrintOutcome::ServerNotAnswering:
      return Text(QT_TRANSLATE_NOOP("FrmWireTools", "打印服务器“%1”在 %2 秒内没有应答。"))
          .arg(server, Seconds(report.answerTimeout));
    case PrintOutcome::QueueRejecting:
      return Text(QT_TRANSLATE_NOOP("FrmWireTools", "打印机“%1”拒绝接受打印任务。")).arg(printer);
    case PrintOutcome::NotAccepted:
      return WithDetail(
          Text(QT_TRANSLATE_NOOP("FrmWireTools", "打印机“%1”没有接受打印任务。")),
          Text(QT_TRANSLATE_NOOP("FrmWireTools", "打印机“%1”没有接受打印任务（%2）。")), printer,
          report.detail);
    case PrintOutcome::ConnectionLost:
      return Text(QT_TRANSLATE_NOOP("FrmWireTools", "与打印服务器“%1”的连接中断，页面没有打印。"))
          .arg(server);
    case PrintOutcome::JobAborted:
      return WithDetail(
          Text(QT_TRANSLATE_NOOP("FrmWireTools", "打印机“%1”中止了打印任务，页面没有打印。")),
          Text(QT_TRANSLATE_NOOP("FrmWireTools", "打印机“%1”中止了打印任务，页面没有打印（%2）。")),
          printer, report.detail);
    case PrintOutcome::JobCanceled:
      return Text(QT_TRANSLATE_NOOP("FrmWireTools", "打印机“%1”上的打印任务被取消，页面没有打印。"))
          .arg(printer);
    case PrintOutcome::ContactLost:
      return Text(QT_TRANSLATE_NOOP("FrmWireTools",
                                    "与打印服务器“%1”失去联系，无法确认页面是否已打印。"))
          .arg(server);
    case PrintOutcome::NoPage:
      return Text(QT_TRANSLATE_NOOP("FrmWireTools", "无法生成打印页面。"));
    case PrintOutcome::NotSentAtEnd:
      return Text(
          QT_TRANSLATE_NOOP("FrmWireTools", "程序结束时页面还没有送到打印服务器，没有打印。"));
  }
  return {};
}

}  // namespace wiretools
