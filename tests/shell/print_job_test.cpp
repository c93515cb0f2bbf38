// The print job's lifecycle against a print server of the test's own (the
// CupsApi table filled by FakeCups): what the user is told for each way a
// job can fail, that a stop ends every wait at once, and the page the server
// is given.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "tests/shell/fake_cups.h"
#include "window/printing/printing.h"

using wiretools::test::Answer;
using wiretools::test::CupsScript;
using wiretools::test::FakeCups;
using wiretools::test::JobAnswer;
using wiretools::test::Reach;

// Lets a QVariant carry a CupsScript, which QTest::addColumn and QFETCH need. The macro
// specialises a Qt template, so it has to stand outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(wiretools::test::CupsScript)

namespace wiretools {

namespace {

using std::chrono::milliseconds;

// Short, so that a server that does not answer is found out quickly.
const JobTimes kTestTimes{milliseconds(300), milliseconds(20), milliseconds(5000)};

// Passed to WindowPrinter in place of FakeCups::Api: a null table is how the printer learns that
// there is no client library.
const CupsApi* NoCups() {
  return nullptr;
}

// Runs a tool of poppler-utils; its standard output, or a failure.
QByteArray RunTool(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  // waitForFinished is also false when the tool could not be started or ran past 20 s. The exit
  // code means something only after a normal exit, so it is asked last.
  if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    qWarning("%s %s failed: %s %s", qPrintable(tool), qPrintable(arguments.join(u' ')),
             qPrintable(process.errorString()), process.readAllStandardError().constData());
    // Empty output is the only sign of failure a caller gets; the checks on the output or on the
    // files the tool should have written then fail.
    return {};
  }
  return process.readAllStandardOutput();
}

}  // namespace

class PrintJobTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void failures_data();
  void failures();
  void withoutClientLibrary();
  void oneJobOnItsWay();
  void nothingToldOnceWindowIsGone();
  void endAwaitsThePageOnItsWay();
  void stopEndsEveryWait_data();
  void stopEndsEveryWait();
  void losslessPage_data();
  void losslessPage();

 private:
  // The window being printed. It is a member so that a test can destroy it while a job is under
  // way.
  std::unique_ptr<QWidget> area_;
};

// Qt Test runs this before every test function and every data row, so a row starts with a fresh
// window even if the one before destroyed its own.
void PrintJobTest::init() {
  area_ = std::make_unique<QWidget>();
  // Chinese and Latin text together: losslessPage expects this title unchanged both as the job's
  // title and in the PDF.
  area_->setWindowTitle(QStringLiteral("导线计算器 wire"));
  auto* layout = new QVBoxLayout(area_.get());
  layout->addWidget(new QLabel(QStringLiteral("线径mm ф  截面积mm²"), area_.get()));
  layout->addWidget(new QLineEdit(QStringLiteral("0.503"), area_.get()));
  layout->addWidget(new QLineEdit(QStringLiteral("0.198713"), area_.get()));
  area_->resize(300, 140);
  area_->show();
  // A failure here makes Qt Test skip the row, so no test prints a window that was never shown.
  QVERIFY(QTest::qWaitForWindowExposed(area_.get()));
}

void PrintJobTest::failures_data() {
  QTest::addColumn<CupsScript>("script");
  QTest::addColumn<QString>("told");
  // The job without its page is cancelled on the server.
  QTest::addColumn<bool>("jobCancelled");
  const QString server = QString::fromLatin1(test::kFakeServer);
  const auto row = [](const char* name, const CupsScript& script, const QString& told,
                      bool cancelled = false) {
    QTest::newRow(name) << script << told << cancelled;
  };
  // The defaults describe a job that succeeds: every step is answered and the first question about
  // its state gets "completed".
  CupsScript script;
  row("printed", script, {});

  // Assigning {} puts every field back to its default, so nothing leaks from the row before. Rows
  // that leave this out build on the previous script on purpose.
  script = {};
  script.reach = Reach::Refused;
  row("nothing listens", script, QStringLiteral("没有可用的打印机。"));
  script = {};
  script.reach = Reach::TimedOut;
  row("connection times out", script,
      QStringLiteral("打印服务器“%1”在 0.3 秒内没有应答。").arg(server));
  script = {};
  // The server answers but has no destination, so error_ stays 0 and the fake reports "not found";
  // that separates this row from the silent server below.
  script.hasDestination = false;
  row("no default printer", script, QStringLiteral("没有可用的打印机。"));
  script = {};
  script.destination = Answer::Silent;
  row("stopped server, asked for the printer", script,
      QStringLiteral("打印服务器“%1”在 0.3 秒内没有应答。").arg(server));
  script = {};
  script.paper = Answer::Broken;
  row("server gone, asked for the paper", script,
      QStringLiteral("与打印服务器“%1”的连接中断，页面没有打印。").arg(server));

  script = {};
  script.createStatus = IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS;
  // The expected text leaves these words out: a queue that rejects jobs has a message of its own,
  // unlike the refusals further down.
  script.refusal = "Not accepting jobs.";
  row("queue rejecting", script, QStringLiteral("打印机“PDF”拒绝接受打印任务。"));
  // Still the rejecting script; only the instance is added, and the message must name it after a
  // slash.
  script.instance = "draft";
  row("instance rejecting", script, QStringLiteral("打印机“PDF/draft”拒绝接受打印任务。"));
  script = {};
  script.createStatus = IPP_STATUS_ERROR_FORBIDDEN;
  script.refusal = "Forbidden";
  row("job refused with a reason", script,
      QStringLiteral("打印机“PDF”没有接受打印任务（Forbidden）。"));
  // Keeps the forbidden status and drops only the server's words: the fake's error string is then
  // empty, and the message must not show empty brackets.
  script.refusal = nullptr;
  row("job refused without a reason", script, QStringLiteral("打印机“PDF”没有接受打印任务。"));
  script = {};
  script.create = Answer::Silent;
  row("stopped server, asked for a job", script,
      QStringLiteral("打印服务器“%1”在 0.3 秒内没有应答。").arg(server));
  script = {};
  // The refusal comes after the job was created, and the server still answers, so the job left
  // without a page must be cancelled. The rows below lose the connection and expect no cancel
  // request.
  script.finishStatus = IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED;
  script.refusal = "Unsupported document-format";
  row("document refused", script,
      QStringLiteral("打印机“PDF”没有接受打印任务（Unsupported document-format）。"), true);
  script = {};
  script.start = Answer::Broken;
  row("killed before the page", script,
      QStringLiteral("与打印服务器“%1”的连接中断，页面没有打印。").arg(server));
  script = {};
  script.write = Answer::Broken;
  row("killed while sending the page", script,
      QStringLiteral("与打印服务器“%1”的连接中断，页面没有打印。").arg(server));
  script = {};
  script.write = Answer::Silent;
  row("stopped while sending the page", script,
      QStringLiteral("打印服务器“%1”在 0.3 秒内没有应答。").arg(server));

  script = {};
  // One answer for each question: pending, then processing, then completed, which also answers any
  // later question.
  script.job = {{Answer::Given, IPP_JSTATE_PENDING},
                {Answer::Given, IPP_JSTATE_PROCESSING},
                {Answer::Given, IPP_JSTATE_COMPLETED}};
  row("printed after a wait", script, {});
  // The true sets the "printer-stopped" reason. This single answer repeats for every question, so
  // the row passes only if the job gives up watching by itself, although the state never becomes
  // final.
  script.job = {{Answer::Given, IPP_JSTATE_PENDING, true}};
  row("queue paused", script, {});
  script.job = {{Answer::Given, IPP_JSTATE_HELD}};
  row("job held", script, {});
  // The spaces around the message are deliberate: the text told to the user must have them
  // trimmed, giving "Backend failed" in the brackets.
  script.job = {{Answer::Given, IPP_JSTATE_PROCESSING},
                {Answer::Given, IPP_JSTATE_ABORTED, false, "  Backend failed "}};
  row("aborted by the printer", script,
      QStringLiteral("打印机“PDF”中止了打印任务，页面没有打印（Backend failed）。"));
  script.job = {{Answer::Given, IPP_JSTATE_ABORTED}};
  row("aborted without a reason", script,
      QStringLiteral("打印机“PDF”中止了打印任务，页面没有打印。"));
  script.job = {{Answer::Given, IPP_JSTATE_CANCELED}};
  row("cancelled", script, QStringLiteral("打印机“PDF”上的打印任务被取消，页面没有打印。"));
  // The page has been handed over by now, so the text may not claim that nothing was printed, as
  // it does when the connection breaks earlier.
  script.job = {{Answer::Given, IPP_JSTATE_PROCESSING}, {Answer::Broken}};
  row("killed while printing", script,
      QStringLiteral("与打印服务器“%1”失去联系，无法确认页面是否已打印。").arg(server));
  script.job = {{Answer::Given, IPP_JSTATE_PROCESSING}, {Answer::Silent}};
  row("stopped while printing", script,
      QStringLiteral("与打印服务器“%1”失去联系，无法确认页面是否已打印。").arg(server));
}

void PrintJobTest::failures() {
  QFETCH(CupsScript, script);
  QFETCH(QString, told);
  QFETCH(bool, jobCancelled);
  // Declared before the printer and outside its scope: the job's calls reach the fake through a
  // static pointer, which has to stay valid until the printer is gone.
  FakeCups fake(script);
  QStringList reports;
  {
    WindowPrinter printer(FakeCups::Api, kTestTimes);
    QVERIFY(printer.Print(area_.get(), [&reports](const QString& text) { reports << text; }));
    // A silent job can only be seen to end by its closing the connection; one that fails is
    // awaited by its report.
    if (told.isEmpty()) {
      QTRY_VERIFY_WITH_TIMEOUT(fake.Closed(), 5000);
    } else {
      QTRY_VERIFY_WITH_TIMEOUT(!reports.isEmpty(), 5000);
    }
    // Anything more the job would say comes meanwhile.
    QTest::qWait(100);
  }
  // Compares the whole list, so a second report fails the row as much as a wrong one.
  QCOMPARE(reports, told.isEmpty() ? QStringList{} : QStringList{told});
  const std::vector<std::string> calls = fake.Calls();
  // 7 is the id the fake gives each job it accepts, and the number its cancel call records.
  QCOMPARE(std::count(calls.begin(), calls.end(), "cancel job 7"), jobCancelled ? 1 : 0);
  // Holds for every row, as the fake notes the flag before it plays how the connection ends.
  QVERIFY(fake.GotCancelFlag());
}

void PrintJobTest::withoutClientLibrary() {
  QStringList reports;
  WindowPrinter printer(NoCups, kTestTimes);
  QVERIFY(printer.Print(area_.get(), [&reports](const QString& text) { reports << text; }));
  QTRY_COMPARE(reports, QStringList{QStringLiteral("没有可用的打印机。")});
  // And nothing to take the image of.
  QVERIFY(printer.Print(nullptr, [&reports](const QString& text) { reports << text; }));
  // Compared without waiting: with no window to print, the text must have been told before Print
  // returned.
  QCOMPARE(reports.last(), QStringLiteral("没有可打印的窗口。"));
}

// While the page is on its way a second 打印 is dropped; once the server has
// it, or has refused it, 打印 starts a new job.
void PrintJobTest::oneJobOnItsWay() {
  QStringList reports;
  const auto tell = [&reports](const QString& text) { reports << text; };
  {
    CupsScript script;
    // Holds the first job in its create request until the time limit, which leaves room to try a
    // second one meanwhile.
    script.create = Answer::Silent;
    FakeCups fake(script);
    WindowPrinter printer(FakeCups::Api, kTestTimes);
    QVERIFY(printer.Print(area_.get(), tell));
    QTRY_VERIFY(fake.Waiting());
    QVERIFY(!printer.Print(area_.get(), tell));
    // One report, from the job that timed out; the dropped request adds none. After it Print must
    // accept a new job, which times out in the same way.
    QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, 5000);
    QVERIFY(printer.Print(area_.get(), tell));
    QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 2, 5000);
  }
  // The first fake is destroyed before this one is made. Its destructor clears the shared pointer
  // whatever it points to, so two fakes must not overlap.
  CupsScript script;
  script.job = {{Answer::Given, IPP_JSTATE_PROCESSING}};
  FakeCups fake(script);
  WindowPrinter printer(FakeCups::Api, kTestTimes);
  QVERIFY(printer.Print(area_.get(), tell));
  const auto watching = [&fake] {
    const std::vector<std::string> calls = fake.Calls();
    // The fake notes "job state" only for questions about the job, not for the one about the
    // default printer, so a count above 0 means that the page was delivered.
    return std::count(calls.begin(), calls.end(), "job state") > 0;
  };
  QTRY_VERIFY(watching());
  // Evaluated once more after success: started keeps the first success.
  bool started = false;
  const auto startOnce = [&] {
    started = started || printer.Print(area_.get(), tell);
    return started;
  };
  QTRY_VERIFY(startOnce());
  // Still the two timeouts from the first part: neither the watched job nor the new one has said
  // anything.
  QCOMPARE(reports.size(), 2);
}

// The program's end waits, for a bounded time, until the page the user asked
// for has reached the server or been given up, and no longer.
void PrintJobTest::endAwaitsThePageOnItsWay() {
  {
    FakeCups fake(CupsScript{});
    WindowPrinter printer(FakeCups::Api, kTestTimes);
    QVERIFY(printer.AwaitPagesSent(milliseconds(0)));
    QVERIFY(printer.Print(area_.get(), [](const QString& text) { QFAIL(qPrintable(text)); }));
    QVERIFY(printer.AwaitPagesSent(milliseconds(5000)));
    const std::vector<std::string> calls = fake.Calls();
    QVERIFY(std::count(calls.begin(), calls.end(), "finish document") == 1);
  }
  CupsScript script;
  script.create = Answer::Silent;
  FakeCups fake(script);
  WindowPrinter printer(FakeCups::Api, kTestTimes);
  QStringList reports;
  const auto tell = [&reports](const QString& text) { reports << text; };
  QVERIFY(printer.Print(area_.get(), tell));
  QTRY_VERIFY(fake.Waiting());
  // Still waiting for the server's answer: not sent within the bound.
  QVERIFY(!printer.AwaitPagesSent(milliseconds(20)));
  // Given up at the answer timeout, long before the bound.
  QElapsedTimer waiting;
  waiting.start();
  QVERIFY(printer.AwaitPagesSent(milliseconds(5000)));
  QVERIFY2(waiting.elapsed() < 2000, qPrintable(QString::number(waiting.elapsed())));
  QTRY_COMPARE(reports.size(), 1);

  // Stopped while still waiting: at once, and nothing more is told.
  QVERIFY(printer.Print(area_.get(), tell));
  QTRY_VERIFY(fake.Waiting());
  QElapsedTimer stopping;
  stopping.start();
  printer.StopJobs();
  QVERIFY2(stopping.elapsed() < 150, qPrintable(QString::number(stopping.elapsed())));
  QVERIFY(printer.AwaitPagesSent(milliseconds(0)));
  QTest::qWait(400);
  QCOMPARE(reports.size(), 1);
}

void PrintJobTest::nothingToldOnceWindowIsGone() {
  CupsScript script;
  script.create = Answer::Silent;
  FakeCups fake(script);
  QStringList reports;
  WindowPrinter printer(FakeCups::Api, kTestTimes);
  QVERIFY(printer.Print(area_.get(), [&reports](const QString& text) { reports << text; }));
  QTRY_VERIFY(fake.Waiting());
  // The same script makes a job report a timeout in failures(), so the silence expected below
  // comes from the missing window alone.
  area_.reset();
  QTRY_VERIFY_WITH_TIMEOUT(fake.Closed(), 5000);
  QTest::qWait(100);
  QCOMPARE(reports, QStringList{});
}

void PrintJobTest::stopEndsEveryWait_data() {
  QTest::addColumn<CupsScript>("script");
  CupsScript script;
  script.reach = Reach::Hanging;
  QTest::newRow("connecting") << script;
  script = {};
  script.destination = Answer::Silent;
  QTest::newRow("asking for the printer") << script;
  script = {};
  script.create = Answer::Silent;
  QTest::newRow("asking for a job") << script;
  script = {};
  // The first question is answered and the second is not, so the stop falls in the middle of
  // watching the job.
  script.job = {{Answer::Given, IPP_JSTATE_PROCESSING}, {Answer::Silent}};
  QTest::newRow("asking for the job's state") << script;
}

// Closing the program while a job waits for the server: the job ends at
// once, and says nothing. Left to itself the wait would last 20 s.
void PrintJobTest::stopEndsEveryWait() {
  QFETCH(CupsScript, script);
  FakeCups fake(script);
  QStringList reports;
  // Long enough that only the stop can end the wait.
  const JobTimes patient{milliseconds(20000), milliseconds(20), milliseconds(60000)};
  auto printer = std::make_unique<WindowPrinter>(FakeCups::Api, patient);
  QVERIFY(printer->Print(area_.get(), [&reports](const QString& text) { reports << text; }));
  QTRY_VERIFY(fake.Waiting());
  QElapsedTimer stopping;
  stopping.start();
  printer.reset();
  const qint64 took = stopping.elapsed();
  qInfo("the job ended %lld ms after the stop", took);
  // It looks for the stop every 20 ms; the rest is room for a loaded machine.
  QVERIFY2(took < 1000, qPrintable(QString::number(took)));
  QVERIFY(!fake.Waiting());
  QCoreApplication::processEvents();
  QCOMPARE(reports, QStringList{});
}

void PrintJobTest::losslessPage_data() {
  QTest::addColumn<QByteArray>("media");
  QTest::addColumn<QSizeF>("pagePoints");
  // In points, 1/72 inch: A4 is 210 mm / 25.4 * 72 = 595.28 wide, and Letter 8.5 * 72 = 612.
  QTest::newRow("no default: A4") << QByteArray() << QSizeF(595.28, 841.89);
  QTest::newRow("the queue's default") << QByteArray("na_letter_8.5x11in") << QSizeF(612, 792);
  QTest::newRow("a default unknown: A4") << QByteArray("custom_nonsense") << QSizeF(595.28, 841.89);
}

// The page handed to the server holds the client area's pixels as they were
// grabbed, Flate-compressed, at the top left inside 10 mm margins of the
// queue's paper, and names the window in its title.
void PrintJobTest::losslessPage() {
  // The page is read back with poppler-utils, a Build-Depends <!nocheck>.
  for (const char* tool : {"pdfinfo", "pdfimages", "pdftoppm"}) {
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
      QSKIP(qPrintable(
          QStringLiteral("%1 is not installed (poppler-utils)").arg(QLatin1String(tool))));
    }
  }
  QFETCH(QByteArray, media);
  QFETCH(QSizeF, pagePoints);
  CupsScript script;
  script.defaultMedia = media.isEmpty() ? nullptr : media.constData();
  FakeCups fake(script);
  const QImage shown = area_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  {
    WindowPrinter printer(FakeCups::Api, kTestTimes);
    QVERIFY(printer.Print(area_.get(), [](const QString& text) { QFAIL(qPrintable(text)); }));
    QTRY_VERIFY_WITH_TIMEOUT(fake.Closed(), 5000);
  }
  QCOMPARE(fake.JobTitle(), std::string("导线计算器 wire"));
  const std::vector<std::string> calls = fake.Calls();
  QVERIFY(std::find(calls.begin(), calls.end(), "start document application/pdf last") !=
          calls.end());

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
  {
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(fake.Document());
  }
  const QString info = QString::fromUtf8(RunTool(QStringLiteral("pdfinfo"), {pdf}));
  QVERIFY2(info.contains(QStringLiteral("Title:           导线计算器 wire\n")), qPrintable(info));
  QVERIFY2(info.contains(QStringLiteral("Pages:           1\n")), qPrintable(info));
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts")).match(info);
  QVERIFY2(size.hasMatch(), qPrintable(info));
  QVERIFY(qAbs(size.captured(1).toDouble() - pagePoints.width()) < 0.5);
  QVERIFY(qAbs(size.captured(2).toDouble() - pagePoints.height()) < 0.5);

  // page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...
  const QStringList images =
      QString::fromUtf8(RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}))
          .split(u'\n', Qt::SkipEmptyParts)
          .mid(2);
  QCOMPARE(images.size(), 1);
  const QStringList image = images.front().split(u' ', Qt::SkipEmptyParts);
  qInfo("pdfimages -list: %s", qPrintable(images.front()));
  QCOMPARE(image.at(2), QStringLiteral("image"));
  QCOMPARE(image.at(3).toInt(), shown.width());
  QCOMPARE(image.at(4).toInt(), shown.height());
  QCOMPARE(image.at(8), QStringLiteral("image"));  // Flate; JPEG would read "jpeg"
  // As wide as the paper inside its margins: the whole image is printed, at
  // the same scale both ways.
  const double printedWidthInches = (pagePoints.width() / 72.0) - 2 * 10.0 / 25.4;
  QVERIFY(qAbs(image.at(12).toDouble() - shown.width() / printedWidthInches) < 1.0);
  QCOMPARE(image.at(12), image.at(13));

  const QString prefix = dir.filePath(QStringLiteral("image"));
  RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, prefix});
  const QImage printed =
      QImage(prefix + QStringLiteral("-000.png")).convertToFormat(QImage::Format_RGB32);
  QCOMPARE(printed.size(), shown.size());
  int differing = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      differing += printed.pixel(x, y) != shown.pixel(x, y) ? 1 : 0;
    }
  }
  QCOMPARE(differing, 0);

  // Where it stands: the first inked point of the page, rendered at 72 dpi,
  // is 10 mm from the left and the top.
  RunTool(QStringLiteral("pdftoppm"),
          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
           QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
  const QImage page = QImage(dir.filePath(QStringLiteral("page.png")));
  QVERIFY(!page.isNull());
  int left = page.width();
  int top = page.height();
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (page.pixel(x, y) != qRgb(255, 255, 255)) {
        left = std::min(left, x);
        top = std::min(top, y);
      }
    }
  }
  const double marginPoints = 10.0 / 25.4 * 72.0;
  QVERIFY2(qAbs(left - marginPoints) <= 1.0 && qAbs(top - marginPoints) <= 1.0,
           qPrintable(QStringLiteral("%1, %2").arg(left).arg(top)));
}

}  // namespace wiretools

// Creates the QApplication, which widgets need, before the test object, so the last window is
// destroyed while the application still exists.
QTEST_MAIN(wiretools::PrintJobTest)
#include "print_job_test.moc"
