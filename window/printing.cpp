#include "window/printing.h"

#include <cups/cups.h>
#include <dlfcn.h>
#include <pthread.h>
#include <sys/socket.h>

#include <cerrno>
#include <csignal>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>

#include <QBuffer>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace wiretools {

namespace {

using Clock = std::chrono::steady_clock;

// How often libcups comes back to us while it waits for the server: the
// deadline and a stop request are noticed within this.
constexpr double kWaitSliceSeconds = 0.1;
// After the page is handed over, the job's state is asked this often, for at
// most kJobWatchLimit; a job still waiting then (a busy printer) is left to
// the print system, which keeps it.
constexpr std::chrono::milliseconds kJobPollInterval{250};
constexpr std::chrono::seconds kJobWatchLimit{120};
// The page when the destination names no default media it knows the size of.
constexpr const char* kFallbackMedia = "iso_a4_210x297mm";
// The same margin on every side, wider than any printer's unprintable border,
// so that no printer clips the image.
constexpr double kPageMarginMm = 10.0;

QString Local8(const char* text) {
  return text == nullptr ? QString() : QString::fromLocal8Bit(text);
}

// libcups is opened on the first print, not linked: with it come some twenty
// libraries (TLS, Kerberos, Avahi) that would be mapped and relocated at
// every start, a tenth of the window's memory, for a command most sessions
// never use. Each pointer below bears the name of the libcups function it
// stands for and hides that declaration here, so the calls read as libcups
// documents them.
// clang-format off
#define WIRETOOLS_CUPS_FUNCTIONS(X) \
  X(cupsCancelDestJob) \
  X(cupsCopyDestInfo) \
  X(cupsCreateDestJob) \
  X(cupsDoRequest) \
  X(cupsEncryption) \
  X(cupsFindDestDefault) \
  X(cupsFinishDestDocument) \
  X(cupsFreeDestInfo) \
  X(cupsFreeDests) \
  X(cupsGetNamedDest) \
  X(cupsLastError) \
  X(cupsLastErrorString) \
  X(cupsServer) \
  X(cupsStartDestDocument) \
  X(cupsUser) \
  X(cupsWriteRequestData) \
  X(httpClose) \
  X(httpConnect2) \
  X(httpError) \
  X(httpSetTimeout) \
  X(ippAddString) \
  X(ippAddStrings) \
  X(ippContainsString) \
  X(ippDelete) \
  X(ippFindAttribute) \
  X(ippGetInteger) \
  X(ippGetString) \
  X(ippNewRequest) \
  X(ippPort) \
  X(pwgMediaForPWG)
// clang-format on
// A name in a declaration cannot be parenthesised.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define WIRETOOLS_CUPS_POINTER(name) decltype(&::name) name = nullptr;
WIRETOOLS_CUPS_FUNCTIONS(WIRETOOLS_CUPS_POINTER)
#undef WIRETOOLS_CUPS_POINTER

// The library's soname, as libcups2 ships it.
constexpr const char* kCupsLibrary = "libcups.so.2";

// Opens libcups and resolves the functions above, once per process; true
// when every one was found. Safe from any thread.
bool CupsLoaded() {
  static std::once_flag once;
  static bool loaded = false;
  std::call_once(once, [] {
    void* library = dlopen(kCupsLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      return;
    }
    bool found = true;
#define WIRETOOLS_CUPS_RESOLVE(name)                              \
  name = reinterpret_cast<decltype(name)>(dlsym(library, #name)); \
  found = found && (name) != nullptr;
    WIRETOOLS_CUPS_FUNCTIONS(WIRETOOLS_CUPS_RESOLVE)
#undef WIRETOOLS_CUPS_RESOLVE
    // Kept open for the rest of the process: the pointers point into it.
    loaded = found;
  });
  return loaded;
}

// The deadline of the request in flight, checked by libcups' timeout callback.
struct ServerWait {
  explicit ServerWait(std::stop_token token) : stop(std::move(token)) {}

  void Restart() {
    deadline = Clock::now() + kServerAnswerTimeout;
    timedOut = false;
  }

  std::stop_token stop;
  Clock::time_point deadline = Clock::now() + kServerAnswerTimeout;
  bool timedOut = false;
};

// libcups calls this each kWaitSliceSeconds without an answer; 0 gives up the
// request (the call then fails with ETIMEDOUT).
int KeepWaiting(http_t* /*http*/, void* data) {
  auto* wait = static_cast<ServerWait*>(data);
  if (wait->stop.stop_requested()) {
    return 0;
  }
  if (Clock::now() >= wait->deadline) {
    wait->timedOut = true;
    return 0;
  }
  return 1;
}

// A write to a server that has gone raises SIGPIPE in the writing thread,
// which would end the program; blocked here, the write fails with EPIPE.
void BlockBrokenPipeSignal() {
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
}

// The connection broke, or libcups' reconnection found no server.
bool ConnectionBroken(http_t* http) {
  const int error = httpError(http);
  return error == EPIPE || error == ECONNRESET || error == ENOTCONN || error == ECONNREFUSED ||
         error == ENOENT;
}

// The size in millimetres of the destination's default paper, which IPP names
// in PWG form ("iso_a4_210x297mm"); A4 when it names none that is known.
QSizeF DefaultPaperMm(http_t* http, cups_dest_t* dest, cups_dinfo_t* info) {
  const char* name = kFallbackMedia;
  if (info != nullptr) {
    if (ipp_attribute_t* media = cupsFindDestDefault(http, dest, info, "media")) {
      if (const char* mediaName = ippGetString(media, 0, nullptr)) {
        name = mediaName;
      }
    }
  }
  // PWG sizes count in hundredths of a millimetre.
  pwg_media_t* size = pwgMediaForPWG(name);
  if (size == nullptr || size->width <= 0 || size->length <= 0) {
    size = pwgMediaForPWG(kFallbackMedia);
  }
  return {size->width / 100.0, size->length / 100.0};
}

// One page: the image at the top-left corner of the printable area, as large
// as its aspect ratio allows. Empty when the painter could not start.
QByteArray RenderPage(const QImage& image, QSizeF paperMm, const QString& title) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setTitle(title);
  writer.setCreator(title);
  writer.setResolution(300);
  writer.setPageLayout(
      QPageLayout(QPageSize(paperMm, QPageSize::Millimeter), QPageLayout::Portrait,
                  QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                  QPageLayout::Millimeter));
  QPainter painter;
  if (!painter.begin(&writer)) {
    return {};
  }
  const QSize printedSize = image.size().scaled(painter.viewport().size(), Qt::KeepAspectRatio);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRect(QPoint(0, 0), printedSize), image);
  painter.end();
  buffer.close();
  return buffer.data();
}

}  // namespace

QString PrintFailureText(const PrintReport& report) {
  const QString& printer = report.printer;
  const QString& server = report.server;
  switch (report.outcome) {
    case PrintOutcome::Printed:
      return {};
    case PrintOutcome::NoWindow:
      return QStringLiteral("没有可打印的窗口。");
    case PrintOutcome::NoPrinter:
      return QStringLiteral("没有可用的打印机。");
    case PrintOutcome::ServerNotAnswering:
      return QStringLiteral("打印服务器“%1”在 %2 秒内没有应答。")
          .arg(server)
          .arg(kServerAnswerTimeout.count());
    case PrintOutcome::QueueRejecting:
      return QStringLiteral("打印机“%1”拒绝接受打印任务。").arg(printer);
    case PrintOutcome::NotAccepted:
      return report.detail.isEmpty()
                 ? QStringLiteral("打印机“%1”没有接受打印任务。").arg(printer)
                 : QStringLiteral("打印机“%1”没有接受打印任务（%2）。").arg(printer, report.detail);
    case PrintOutcome::ConnectionLost:
      return QStringLiteral("与打印服务器“%1”的连接中断，页面没有打印。").arg(server);
    case PrintOutcome::JobAborted:
      return report.detail.isEmpty()
                 ? QStringLiteral("打印机“%1”中止了打印任务，页面没有打印。").arg(printer)
                 : QStringLiteral("打印机“%1”中止了打印任务，页面没有打印（%2）。")
                       .arg(printer, report.detail);
    case PrintOutcome::JobCanceled:
      return QStringLiteral("打印机“%1”上的打印任务被取消，页面没有打印。").arg(printer);
    case PrintOutcome::ContactLost:
      return QStringLiteral("与打印服务器“%1”失去联系，无法确认页面是否已打印。").arg(server);
    case PrintOutcome::NoPage:
      return QStringLiteral("无法生成打印页面。");
  }
  return {};
}

PrintOutcome SubmissionOutcome(int ippStatus, bool timedOut, bool connectionLost) {
  if (timedOut) {
    return PrintOutcome::ServerNotAnswering;
  }
  if (connectionLost) {
    return PrintOutcome::ConnectionLost;
  }
  switch (static_cast<ipp_status_t>(ippStatus)) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      return PrintOutcome::QueueRejecting;
    case IPP_STATUS_ERROR_NOT_FOUND:
      return PrintOutcome::NoPrinter;
    // libcups' own code for a connection it could not make or keep.
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
      return PrintOutcome::ConnectionLost;
    default:
      return PrintOutcome::NotAccepted;
  }
}

JobProgress ProgressOfJob(int jobState, bool printerStopped, PrintOutcome* outcome) {
  *outcome = PrintOutcome::Printed;
  switch (static_cast<ipp_jstate_t>(jobState)) {
    case IPP_JSTATE_COMPLETED:
      return JobProgress::Finished;
    case IPP_JSTATE_ABORTED:
      *outcome = PrintOutcome::JobAborted;
      return JobProgress::Finished;
    case IPP_JSTATE_CANCELED:
      *outcome = PrintOutcome::JobCanceled;
      return JobProgress::Finished;
    // Held or stopped, the job stays in the queue and prints once the queue
    // or the job is released: CUPS's way, so nothing is said.
    case IPP_JSTATE_HELD:
    case IPP_JSTATE_STOPPED:
      return JobProgress::Held;
    case IPP_JSTATE_PENDING:
      return printerStopped ? JobProgress::Held : JobProgress::Waiting;
    case IPP_JSTATE_PROCESSING:
      return JobProgress::Waiting;
  }
  return JobProgress::Waiting;
}

namespace {

// Where a job stands when it reports.
enum class Stage {
  Refused,     // the page did not reach the server
  HandedOver,  // the server has the page; the job watches it
  Failed,      // the server gave the page up, or contact was lost, later
  Finished,    // the job's last report: its thread ends
};

using Post = std::function<void(Stage, PrintReport)>;

// Watches an accepted job until it ends, is held, or kJobWatchLimit passes.
void WatchJob(http_t* http, ServerWait& wait, int jobId, PrintReport report, const Post& post) {
  const QByteArray jobUri = "ipp://localhost/jobs/" + QByteArray::number(jobId);
  const auto watchEnd = Clock::now() + kJobWatchLimit;
  static const char* const kAttributes[] = {"job-state", "job-state-reasons",
                                            "job-printer-state-message"};
  while (!wait.stop.stop_requested() && Clock::now() < watchEnd) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, jobUri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(kAttributes)), nullptr, kAttributes);
    wait.Restart();
    ipp_t* response = cupsDoRequest(http, request, "/jobs/");
    if (wait.stop.stop_requested()) {
      ippDelete(response);
      return;
    }
    const ipp_status_t status = cupsLastError();
    if (response == nullptr || wait.timedOut || ConnectionBroken(http) ||
        status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
      ippDelete(response);
      report.outcome = PrintOutcome::ContactLost;
      post(Stage::Failed, report);
      return;
    }
    if (status > IPP_STATUS_OK_CONFLICTING) {
      // The server answers but cannot tell (the job is gone from its
      // history): nothing to report.
      ippDelete(response);
      return;
    }
    bool printerStopped = false;
    if (ipp_attribute_t* reasons =
            ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD)) {
      printerStopped = ippContainsString(reasons, "printer-stopped") != 0;
    }
    ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
    ipp_attribute_t* message =
        ippFindAttribute(response, "job-printer-state-message", IPP_TAG_TEXT);
    report.detail = Local8(ippGetString(message, 0, nullptr)).trimmed();
    const int jobState = state != nullptr ? ippGetInteger(state, 0) : IPP_JSTATE_PENDING;
    ippDelete(response);
    PrintOutcome outcome = PrintOutcome::Printed;
    switch (ProgressOfJob(jobState, printerStopped, &outcome)) {
      case JobProgress::Finished:
        if (outcome != PrintOutcome::Printed) {
          report.outcome = outcome;
          post(Stage::Failed, report);
        }
        return;
      case JobProgress::Held:
        return;
      case JobProgress::Waiting:
        break;
    }
    const auto next = Clock::now() + kJobPollInterval;
    while (Clock::now() < next && !wait.stop.stop_requested()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
}

// The whole job on the worker thread: the default destination, its default
// media, the page, Create-Job and Send-Document, then the watch.
void RunJob(const std::stop_token& stop, const QImage& image, const QString& title,
            const Post& post) {
  BlockBrokenPipeSignal();
  ServerWait wait(stop);
  PrintReport report;
  if (!CupsLoaded()) {
    // Without the client library there is no print system to ask.
    report.outcome = PrintOutcome::NoPrinter;
    if (!stop.stop_requested()) {
      post(Stage::Refused, report);
    }
    return;
  }
  const char* server = cupsServer();
  report.server = Local8(server);
  const auto refuse = [&](PrintOutcome outcome, const QString& detail = {}) {
    if (stop.stop_requested()) {
      return;
    }
    report.outcome = outcome;
    report.detail = detail;
    post(Stage::Refused, report);
  };

  wait.Restart();
  http_t* http = httpConnect2(server, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              static_cast<int>(kServerAnswerTimeout.count() * 1000), nullptr);
  if (http == nullptr) {
    // Nothing listens (no print system running): as good as no printer.
    refuse(errno == ETIMEDOUT ? PrintOutcome::ServerNotAnswering : PrintOutcome::NoPrinter);
    return;
  }
  httpSetTimeout(http, kWaitSliceSeconds, KeepWaiting, &wait);
  const auto failedCall = [&](PrintOutcome otherwise) {
    if (wait.timedOut) {
      return PrintOutcome::ServerNotAnswering;
    }
    if (ConnectionBroken(http)) {
      return PrintOutcome::ConnectionLost;
    }
    return otherwise;
  };

  // First, whether the server answers at all, with one request over this
  // connection under the deadline. Where the server does not answer, libcups
  // 2.4.10 (Debian 13) has cupsGetNamedDest go on to enumerate destinations
  // over a connection of its own, which waits a minute for a silent server.
  wait.Restart();
  ipp_t* answer = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
  if (answer == nullptr) {
    refuse(failedCall(PrintOutcome::NoPrinter));
    httpClose(http);
    return;
  }
  ippDelete(answer);

  // lpoptions, LPDEST or PRINTER, then the server's default queue.
  wait.Restart();
  cups_dest_t* dest = cupsGetNamedDest(http, nullptr, nullptr);
  if (dest == nullptr) {
    refuse(failedCall(PrintOutcome::NoPrinter));
    httpClose(http);
    return;
  }
  report.printer = Local8(dest->name);
  if (dest->instance != nullptr) {
    report.printer += u'/' + Local8(dest->instance);
  }

  wait.Restart();
  cups_dinfo_t* info = cupsCopyDestInfo(http, dest);
  if (info == nullptr && (wait.timedOut || ConnectionBroken(http))) {
    refuse(failedCall(PrintOutcome::NoPrinter));
    cupsFreeDests(1, dest);
    httpClose(http);
    return;
  }

  const QByteArray page = RenderPage(image, DefaultPaperMm(http, dest, info), title);
  const auto finish = [&] {
    cupsFreeDestInfo(info);
    cupsFreeDests(1, dest);
    httpClose(http);
  };
  if (page.isEmpty()) {
    refuse(PrintOutcome::NoPage);
    finish();
    return;
  }

  const QByteArray titleText = title.toUtf8();
  int jobId = 0;
  wait.Restart();
  ipp_status_t status =
      cupsCreateDestJob(http, dest, info, &jobId, titleText.constData(), 0, nullptr);
  if (status > IPP_STATUS_OK_CONFLICTING || jobId <= 0) {
    const PrintOutcome outcome = SubmissionOutcome(status, wait.timedOut, ConnectionBroken(http));
    refuse(outcome, Local8(cupsLastErrorString()));
    finish();
    return;
  }
  // A refusal after Create-Job leaves a job without its page: it goes, when
  // the server still answers.
  const auto refuseDocument = [&] {
    const bool timedOut = wait.timedOut;
    const bool broken = ConnectionBroken(http);
    const ipp_status_t refusal = cupsLastError();
    const QString detail = Local8(cupsLastErrorString());
    if (!timedOut && !broken) {
      wait.Restart();
      cupsCancelDestJob(http, dest, jobId);
    }
    refuse(SubmissionOutcome(refusal, timedOut, broken), detail);
    finish();
  };
  wait.Restart();
  if (cupsStartDestDocument(http, dest, info, jobId, titleText.constData(), CUPS_FORMAT_PDF, 0,
                            nullptr, 1) != HTTP_STATUS_CONTINUE) {
    refuseDocument();
    return;
  }
  wait.Restart();
  const bool sent = cupsWriteRequestData(http, page.constData(),
                                         static_cast<size_t>(page.size())) == HTTP_STATUS_CONTINUE;
  if (!sent && (wait.timedOut || ConnectionBroken(http))) {
    refuseDocument();
    return;
  }
  wait.Restart();
  // Reads the server's answer to Send-Document, also when it took only part
  // of the data: the answer says why.
  status = cupsFinishDestDocument(http, dest, info);
  if (!sent || status > IPP_STATUS_OK_CONFLICTING) {
    refuseDocument();
    return;
  }
  post(Stage::HandedOver, report);
  WatchJob(http, wait, jobId, report, post);
  finish();
}

}  // namespace

struct WindowPrinter::Job {
  // The GUI side: at most one message per job, none once the window is gone.
  QPointer<QWidget> area;
  std::function<void(const QString&)> reportFailure;
  bool reported = false;
  // Last, so that it is joined before the rest goes.
  std::jthread thread;
};

WindowPrinter::WindowPrinter() : inbox_(std::make_unique<QObject>()) {}

WindowPrinter::~WindowPrinter() {
  // The jthreads ask their workers to stop and join them; the reports still
  // queued go with the inbox, unread.
  jobs_.clear();
  inbox_.reset();
}

void WindowPrinter::Receive(Job* job, int stage, const PrintReport& report) {
  switch (static_cast<Stage>(stage)) {
    case Stage::HandedOver:
      submitting_ = false;
      return;
    case Stage::Finished:
      // Reports come in the order they were posted, so this is the last.
      jobs_.remove_if([job](const std::unique_ptr<Job>& running) { return running.get() == job; });
      return;
    case Stage::Refused:
      submitting_ = false;
      break;
    case Stage::Failed:
      break;
  }
  if (job->reported || job->area.isNull()) {
    return;
  }
  job->reported = true;
  // A copy: the box's own event loop may see the job end meanwhile.
  const std::function<void(const QString&)> reportFailure = job->reportFailure;
  reportFailure(PrintFailureText(report));
}

bool WindowPrinter::Print(QWidget* clientArea, std::function<void(const QString&)> reportFailure) {
  if (submitting_) {
    return false;
  }
  if (clientArea == nullptr) {
    reportFailure(PrintFailureText({PrintOutcome::NoWindow, {}, {}, {}}));
    return true;
  }
  // The image as shown now; later edits do not reach this page.
  QImage image = clientArea->grab().toImage();
  const QString title = clientArea->window()->windowTitle();

  auto job = std::make_unique<Job>();
  job->area = clientArea;
  job->reportFailure = std::move(reportFailure);
  Job* const jobKey = job.get();
  QObject* const inbox = inbox_.get();
  // The job stays in jobs_ until its Finished report has been received, and
  // the inbox drops what it holds when it goes: jobKey is valid when read.
  Post post = [this, inbox, jobKey](Stage stage, PrintReport report) {
    QMetaObject::invokeMethod(
        inbox,
        [this, jobKey, stage, report = std::move(report)] {
          Receive(jobKey, static_cast<int>(stage), report);
        },
        Qt::QueuedConnection);
  };
  submitting_ = true;
  job->thread = std::jthread(
      [image = std::move(image), title, post = std::move(post)](const std::stop_token& stop) {
        RunJob(stop, image, title, post);
        post(Stage::Finished, {});
      });
  jobs_.push_back(std::move(job));
  return true;
}

}  // namespace wiretools
