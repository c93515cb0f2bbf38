// Printing through the Qt desktop services: what the user is told for each
// thing CUPS can answer, and that a print server which answers nothing holds
// neither the event loop nor a second job.
#include <cups/ipp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "window/printing/printing.h"
#include "window/qt_desktop_services.h"

Q_DECLARE_METATYPE(wiretools::PrintOutcome)
Q_DECLARE_METATYPE(wiretools::JobProgress)

namespace wiretools {

namespace {

// Sets an environment variable for the life of the guard, and puts back what
// was there, or nothing, however the test ends.
class EnvironmentGuard {
 public:
  EnvironmentGuard(const char* name, const QByteArray& value) : name_(name) {
    if (qEnvironmentVariableIsSet(name)) {
      saved_ = qgetenv(name);
    }
    qputenv(name, value);
  }
  ~EnvironmentGuard() {
    if (saved_) {
      qputenv(name_, *saved_);
    } else {
      qunsetenv(name_);
    }
  }
  EnvironmentGuard(const EnvironmentGuard&) = delete;
  EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

 private:
  const char* name_;
  std::optional<QByteArray> saved_;
};

// A TCP port on the loopback whose backlog is full: the kernel drops every
// further connection request, so a client's connect hangs as it does towards
// a host that does not answer.
class FullBacklogServer {
 public:
  FullBacklogServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    listening_ = fd_ >= 0 &&
                 ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                 ::listen(fd_, 0) == 0 &&
                 ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    port_ = ntohs(address.sin_port);
    // A backlog of 0 still queues one; the rest wait for the SYN's answer.
    for (int i = 0; listening_ && i < 3; ++i) {
      const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      // Nonblocking: the connection is made, or queued, in the background.
      if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 &&
          errno != EINPROGRESS) {
        listening_ = false;
      }
      fillers_.push_back(client);
    }
  }
  ~FullBacklogServer() {
    for (const int client : fillers_) {
      ::close(client);
    }
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  FullBacklogServer(const FullBacklogServer&) = delete;
  FullBacklogServer& operator=(const FullBacklogServer&) = delete;

  bool Listening() const { return listening_; }
  QByteArray Name() const { return "127.0.0.1:" + QByteArray::number(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
  bool listening_ = false;
  std::vector<int> fillers_;
};

// A local socket that takes connections into its backlog and never answers,
// as a stopped cupsd does.
class SilentServer {
 public:
  SilentServer() {
    path_ = dir_.filePath(QStringLiteral("cups.sock"));
    // Nonblocking, so that counting the clients never waits.
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = path_.toLocal8Bit();
    std::memcpy(address.sun_path, name.constData(),
                std::min(sizeof(address.sun_path) - 1, static_cast<size_t>(name.size())));
    listening_ = fd_ >= 0 &&
                 ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                 ::listen(fd_, 8) == 0;
  }
  ~SilentServer() {
    for (const int client : clients_) {
      ::close(client);
    }
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  bool Listening() const { return listening_; }
  const QString& Path() const { return path_; }

  // Takes the clients waiting in the backlog, and keeps them without a word;
  // returns how many have connected so far.
  int Connections() {
    for (;;) {
      const int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) {
        break;
      }
      clients_.push_back(client);
      ++accepted_;
    }
    return accepted_;
  }

 private:
  QTemporaryDir dir_;
  QString path_;
  int fd_ = -1;
  bool listening_ = false;
  int accepted_ = 0;
  std::vector<int> clients_;
};

}  // namespace

class PrintingTest : public QObject {
  Q_OBJECT

 private slots:
  void failureTexts_data();
  void failureTexts();
  void submissionOutcome_data();
  void submissionOutcome();
  void jobProgress_data();
  void jobProgress();
  void withoutPrintServer_data();
  void withoutPrintServer();
  void silentServer();
  void stopWhileConnecting();
  void connectionTimesOut();

 private:
  // A shown widget with a field, to be printed.
  void ShowArea();

  std::unique_ptr<QWidget> area_;
  QLineEdit* field_ = nullptr;
};

void PrintingTest::ShowArea() {
  area_ = std::make_unique<QWidget>();
  area_->setWindowTitle(QStringLiteral("printing test"));
  auto* layout = new QVBoxLayout(area_.get());
  field_ = new QLineEdit(QStringLiteral("0.503"), area_.get());
  layout->addWidget(field_);
  area_->show();
  QVERIFY(QTest::qWaitForWindowExposed(area_.get()));
}

void PrintingTest::failureTexts_data() {
  QTest::addColumn<PrintOutcome>("outcome");
  QTest::addColumn<QString>("detail");
  QTest::addColumn<QString>("expected");
  const auto row = [](const char* name, PrintOutcome outcome, const QString& detail,
                      const QString& expected) {
    QTest::newRow(name) << outcome << detail << expected;
  };
  row("printed", PrintOutcome::Printed, {}, {});
  row("no printer", PrintOutcome::NoPrinter, {}, QStringLiteral("没有可用的打印机。"));
  row("server silent", PrintOutcome::ServerNotAnswering, {},
      QStringLiteral("打印服务器“/run/cups/cups.sock”在 5 秒内没有应答。"));
  row("queue rejecting", PrintOutcome::QueueRejecting, QStringLiteral("Not accepting jobs."),
      QStringLiteral("打印机“PDF”拒绝接受打印任务。"));
  row("refused with a reason", PrintOutcome::NotAccepted, QStringLiteral("Forbidden"),
      QStringLiteral("打印机“PDF”没有接受打印任务（Forbidden）。"));
  row("refused without a reason", PrintOutcome::NotAccepted, {},
      QStringLiteral("打印机“PDF”没有接受打印任务。"));
  row("connection lost", PrintOutcome::ConnectionLost, {},
      QStringLiteral("与打印服务器“/run/cups/cups.sock”的连接中断，页面没有打印。"));
  row("aborted with a reason", PrintOutcome::JobAborted, QStringLiteral("Backend failed"),
      QStringLiteral("打印机“PDF”中止了打印任务，页面没有打印（Backend failed）。"));
  row("aborted without a reason", PrintOutcome::JobAborted, {},
      QStringLiteral("打印机“PDF”中止了打印任务，页面没有打印。"));
  row("canceled", PrintOutcome::JobCanceled, {},
      QStringLiteral("打印机“PDF”上的打印任务被取消，页面没有打印。"));
  row("contact lost", PrintOutcome::ContactLost, {},
      QStringLiteral("与打印服务器“/run/cups/cups.sock”失去联系，无法确认页面是否已打印。"));
}

void PrintingTest::failureTexts() {
  QFETCH(PrintOutcome, outcome);
  QFETCH(QString, detail);
  QFETCH(QString, expected);
  const PrintReport report{outcome, QStringLiteral("PDF"), QStringLiteral("/run/cups/cups.sock"),
                           detail};
  QCOMPARE(PrintFailureText(report), expected);
}

void PrintingTest::submissionOutcome_data() {
  QTest::addColumn<int>("status");
  QTest::addColumn<bool>("timedOut");
  QTest::addColumn<bool>("connectionLost");
  QTest::addColumn<PrintOutcome>("expected");
  QTest::newRow("cupsreject") << int{IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS} << false << false
                              << PrintOutcome::QueueRejecting;
  QTest::newRow("queue deleted") << int{IPP_STATUS_ERROR_NOT_FOUND} << false << false
                                 << PrintOutcome::NoPrinter;
  QTest::newRow("forbidden") << int{IPP_STATUS_ERROR_FORBIDDEN} << false << false
                             << PrintOutcome::NotAccepted;
  QTest::newRow("format refused") << int{IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED} << false
                                  << false << PrintOutcome::NotAccepted;
  QTest::newRow("no connection") << int{IPP_STATUS_ERROR_SERVICE_UNAVAILABLE} << false << false
                                 << PrintOutcome::ConnectionLost;
  QTest::newRow("broken pipe") << int{IPP_STATUS_ERROR_INTERNAL} << false << true
                               << PrintOutcome::ConnectionLost;
  // libcups reports a request it gave up as an error of its own; the
  // deadline is what tells.
  QTest::newRow("unanswered") << int{IPP_STATUS_ERROR_SERVICE_UNAVAILABLE} << true << false
                              << PrintOutcome::ServerNotAnswering;
}

void PrintingTest::submissionOutcome() {
  QFETCH(int, status);
  QFETCH(bool, timedOut);
  QFETCH(bool, connectionLost);
  QFETCH(PrintOutcome, expected);
  QCOMPARE(SubmissionOutcome(status, timedOut, connectionLost), expected);
}

void PrintingTest::jobProgress_data() {
  QTest::addColumn<int>("state");
  QTest::addColumn<bool>("printerStopped");
  QTest::addColumn<JobProgress>("progress");
  QTest::addColumn<PrintOutcome>("outcome");
  QTest::newRow("completed") << int{IPP_JSTATE_COMPLETED} << false << JobProgress::Finished
                             << PrintOutcome::Printed;
  QTest::newRow("aborted") << int{IPP_JSTATE_ABORTED} << false << JobProgress::Finished
                           << PrintOutcome::JobAborted;
  QTest::newRow("canceled") << int{IPP_JSTATE_CANCELED} << false << JobProgress::Finished
                            << PrintOutcome::JobCanceled;
  QTest::newRow("pending") << int{IPP_JSTATE_PENDING} << false << JobProgress::Waiting
                           << PrintOutcome::Printed;
  QTest::newRow("processing") << int{IPP_JSTATE_PROCESSING} << false << JobProgress::Waiting
                              << PrintOutcome::Printed;
  QTest::newRow("queue paused") << int{IPP_JSTATE_PENDING} << true << JobProgress::Held
                                << PrintOutcome::Printed;
  QTest::newRow("held") << int{IPP_JSTATE_HELD} << false << JobProgress::Held
                        << PrintOutcome::Printed;
}

void PrintingTest::jobProgress() {
  QFETCH(int, state);
  QFETCH(bool, printerStopped);
  QFETCH(JobProgress, progress);
  QFETCH(PrintOutcome, outcome);
  PrintOutcome told = PrintOutcome::NoPage;
  QCOMPARE(ProgressOfJob(state, printerStopped, &told), progress);
  QCOMPARE(told, outcome);
}

void PrintingTest::withoutPrintServer_data() {
  QTest::addColumn<bool>("withWidget");
  QTest::addColumn<QString>("expected");
  QTest::newRow("no window") << false << QStringLiteral("没有可打印的窗口。");
  QTest::newRow("no printer") << true << QStringLiteral("没有可用的打印机。");
}

// CTest points CUPS_SERVER at a socket where no server listens.
void PrintingTest::withoutPrintServer() {
  QFETCH(bool, withWidget);
  QFETCH(QString, expected);
  ShowArea();
  QtDesktopServices services;
  QStringList reports;
  services.PrintWidget(withWidget ? area_.get() : nullptr,
                       [&reports](const QString& reason) { reports.append(reason); });
  QTRY_COMPARE_WITH_TIMEOUT(reports, QStringList{expected}, 3000);
  QCOMPARE(field_->text(), QStringLiteral("0.503"));
  QVERIFY(area_->isVisible());
}

// A server that takes the connection and never answers: the call returns at
// once, the event loop goes on, a second 打印 meanwhile starts no second job,
// and the user hears of it once the deadline has passed, not before.
void PrintingTest::silentServer() {
  SilentServer server;
  QVERIFY2(server.Listening(), strerror(errno));
  const EnvironmentGuard cupsServer("CUPS_SERVER", server.Path().toLocal8Bit());
  ShowArea();
  auto services = std::make_unique<QtDesktopServices>();

  QElapsedTimer clock;
  qint64 lastTick = 0;
  qint64 longestGap = 0;
  QTimer ticker;
  ticker.setInterval(10);
  connect(&ticker, &QTimer::timeout, &ticker, [&] {
    longestGap = std::max(longestGap, clock.elapsed() - lastTick);
    lastTick = clock.elapsed();
  });
  QStringList reports;
  qint64 reportedAt = -1;
  clock.start();
  ticker.start();
  services->PrintWidget(area_.get(), [&](const QString& reason) {
    reports.append(reason);
    reportedAt = clock.elapsed();
  });
  const qint64 callTook = clock.elapsed();
  QTest::qWait(300);
  services->PrintWidget(area_.get(), [&](const QString& reason) {
    reports.append(QStringLiteral("second: ") + reason);
  });
  const qint64 secondAt = clock.elapsed();
  QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, 15000);
  qInfo(
      "PrintWidget returned after %lld ms; the box was asked for after %lld ms; the longest "
      "gap between 10 ms ticks was %lld ms",
      callTook, reportedAt, longestGap);
  QCOMPARE(reports.front(), QStringLiteral("打印服务器“%1”在 5 秒内没有应答。").arg(server.Path()));
  // The call is back long before the server could have answered.
  QVERIFY2(callTook < 1000, qPrintable(QString::number(callTook)));
  // The second press came and went while the first waited, and the box came
  // once the deadline had passed.
  QVERIFY2(secondAt < reportedAt,
           qPrintable(QStringLiteral("%1 %2").arg(secondAt).arg(reportedAt)));
  QVERIFY2(reportedAt >= kServerAnswerTimeout.count(), qPrintable(QString::number(reportedAt)));
  QVERIFY2(reportedAt < kServerAnswerTimeout.count() + 5000,
           qPrintable(QString::number(reportedAt)));
  // Generous for a loaded machine; a blocked loop stops the ticks for seconds.
  QVERIFY2(longestGap < 1000, qPrintable(QString::number(longestGap)));
  QCOMPARE(server.Connections(), 1);
  QCOMPARE(field_->text(), QStringLiteral("0.503"));

  // Once told, the user may try again: a new job, which closing the
  // program while the server is still silent ends at once.
  services->PrintWidget(area_.get(), [&](const QString& reason) { reports.append(reason); });
  QTRY_COMPARE_WITH_TIMEOUT(server.Connections(), 2, 3000);
  QTest::qWait(200);
  QElapsedTimer closing;
  closing.start();
  services.reset();
  const qint64 closingTook = closing.elapsed();
  qInfo("closing while the server was asked took %lld ms", closingTook);
  // Left to itself the job would wait out the server's 5 s; the rest is room
  // for a loaded machine.
  QVERIFY2(closingTook < 1000, qPrintable(QString::number(closingTook)));
  QTest::qWait(100);
  QCOMPARE(reports.size(), 1);
}

// Closing the program while libcups waits for a connection to a server that
// does not answer ends the job about 0.1 s later at most, at whatever moment
// of libcups' polling the stop comes: it sees the cancel flag between its
// attempts, 0.1 s apart, where left to itself it would look only every
// 0.25 s (the stop 330 ms in would then take 170 ms). Other load on the
// machine only adds time, so each moment is tried up to three times and the
// fastest stop counts: a job that misses the flag is slow every time.
void PrintingTest::stopWhileConnecting() {
  FullBacklogServer server;
  QVERIFY2(server.Listening(), strerror(errno));
  const EnvironmentGuard cupsServer("CUPS_SERVER", server.Name());
  ShowArea();
  constexpr qint64 kLimitMs = 150;
  for (const int after : {170, 330, 460}) {
    qint64 fastest = std::numeric_limits<qint64>::max();
    for (int attempt = 0; attempt < 3 && fastest >= kLimitMs; ++attempt) {
      auto services = std::make_unique<QtDesktopServices>();
      QStringList reports;
      services->PrintWidget(area_.get(), [&](const QString& reason) { reports.append(reason); });
      QTest::qWait(after);
      QElapsedTimer closing;
      closing.start();
      services.reset();
      const qint64 took = closing.elapsed();
      qInfo("stopped %d ms into the connect: the job ended %lld ms later", after, took);
      fastest = std::min(fastest, took);
      QCoreApplication::processEvents();
      QCOMPARE(reports, QStringList{});
    }
    QVERIFY2(fastest < kLimitMs, qPrintable(QString::number(fastest)));
  }
}

// A server that never takes the connection: the user hears of it once the
// answer time has passed, as of a server that does not answer.
void PrintingTest::connectionTimesOut() {
  FullBacklogServer server;
  QVERIFY2(server.Listening(), strerror(errno));
  const EnvironmentGuard cupsServer("CUPS_SERVER", server.Name());
  ShowArea();
  const JobTimes times{std::chrono::milliseconds(700), std::chrono::milliseconds(250),
                       std::chrono::minutes(2)};
  WindowPrinter printer(LoadCupsApi, times);
  QStringList reports;
  QElapsedTimer clock;
  clock.start();
  qint64 reportedAt = -1;
  QVERIFY(printer.Print(area_.get(), [&](const QString& reason) {
    reports.append(reason);
    reportedAt = clock.elapsed();
  }));
  QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, 10000);
  QCOMPARE(reports.front(), QStringLiteral("打印服务器“127.0.0.1”在 0.7 秒内没有应答。"));
  QVERIFY2(reportedAt >= 700, qPrintable(QString::number(reportedAt)));
}

}  // namespace wiretools

QTEST_MAIN(wiretools::PrintingTest)
#include "printing_test.moc"
