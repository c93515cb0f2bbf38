#include "window/printing/print_job.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <iterator>
#include <mutex>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QSizeF>

#include "window/printing/cups_api.h"
#include "window/printing/print_page.h"

namespace wiretools {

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

using Clock = std::chrono::steady_clock;

// How often libcups comes back to us while it waits for the server: the
// deadline and a stop request are noticed within this.
constexpr double kWaitSliceSeconds = 0.05;
// The page when the destination names no default media it knows the size of.
constexpr const char* kFallbackMedia = "iso_a4_210x297mm";

QString Local8(const char* text) {
  return text == nullptr ? QString() : QString::fromLocal8Bit(text);
}

// A write to a server that has gone raises SIGPIPE in the writing thread,
// which would end the program; blocked here, the write fails with EPIPE.
void BlockBrokenPipeSignal() {
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
}

// libcups reads the cancel flag of httpConnect2 as a plain int on the job's
// thread, after each poll of its connection attempts. So that nothing writes
// it from another thread, a stop request signals the job's thread, and the
// handler raises the job's own flag there. sig_atomic_t is int on Linux, and
// libcups reads the flag after a call (poll) that the compiler cannot see
// through, so the write is seen at the next look.
thread_local int connectCancel = 0;

void RaiseConnectCancel(int /*signal*/) {
  connectCancel = 1;
}

// A real-time signal of its own: no library of the program sends it.
int ConnectCancelSignal() {
  return SIGRTMIN + 3;
}

void InstallConnectCancelHandler() {
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_handler = RaiseConnectCancel;
    sigemptyset(&action.sa_mask);
    // Other calls the signal meets on the job's thread carry on.
    action.sa_flags = SA_RESTART;
    return ::sigaction(ConnectCancelSignal(), &action, nullptr) == 0;
  }();
  static_cast<void>(installed);
}

// Sleeps for interval or until the stop is requested; true when stopped.
bool StoppedWithin(const std::stop_token& stop, std::chrono::milliseconds interval) {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  wake.wait_for(lock, stop, interval, [] { return false; });
  return stop.stop_requested();
}

// The deadline of the request in flight, checked by libcups' timeout callback.
struct ServerWait {
  ServerWait(std::stop_token token, std::chrono::milliseconds limit)
      : stop(std::move(token)), answerTimeout(limit) {}

  void Restart() {
    deadline = Clock::now() + answerTimeout;
    timedOut = false;
  }

  std::stop_token stop;
  std::chrono::milliseconds answerTimeout;
  Clock::time_point deadline = Clock::now() + answerTimeout;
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

// Shuts the connection's socket down from the thread that asks for the stop.
// libcups waits up to a second for the first byte of each answer without
// asking the timeout callback; a socket shut down ends that wait at once. It
// holds its own duplicate of the socket, so that what it shuts down is never
// a descriptor that libcups has closed and the system has handed out again.
class SocketShutter {
 public:
  SocketShutter() = default;
  ~SocketShutter() {
    if (socket_ >= 0) {
      ::close(socket_);
    }
  }
  SocketShutter(const SocketShutter&) = delete;
  SocketShutter& operator=(const SocketShutter&) = delete;

  // On the job's thread, before each request: follows the connection onto
  // a new socket when libcups has reconnected.
  void Follow(int connection) {
    struct stat about {};
    if (connection < 0 || ::fstat(connection, &about) != 0) {
      return;
    }
    std::lock_guard lock(mutex_);
    if (socket_ >= 0 && about.st_ino == inode_) {
      return;
    }
    if (socket_ >= 0) {
      ::close(socket_);
    }
    socket_ = ::fcntl(connection, F_DUPFD_CLOEXEC, 0);
    inode_ = about.st_ino;
    if (stopped_ && socket_ >= 0) {
      ::shutdown(socket_, SHUT_RDWR);
    }
  }

  // From any thread.
  void ShutDown() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    if (socket_ >= 0) {
      ::shutdown(socket_, SHUT_RDWR);
    }
  }

 private:
  std::mutex mutex_;
  int socket_ = -1;
  ino_t inode_ = 0;
  bool stopped_ = false;
};

class IppJob {
 public:
  IppJob(const CupsApi& api, const std::stop_token& stop, const JobTimes& times,
         const JobPost& post)
      : api_(api), stop_(stop), times_(times), post_(post), wait_(stop, times.answerTimeout) {
    report_.answerTimeout = times.answerTimeout;
  }
  ~IppJob() {
    // Waits for a shutdown in progress on the stopping thread.
    onStop_.reset();
    if (info_ != nullptr) {
      api_.freeDestInfo(info_);
    }
    if (dest_ != nullptr) {
      api_.freeDests(1, dest_);
    }
    if (http_ != nullptr) {
      api_.close(http_);
    }
  }
  IppJob(const IppJob&) = delete;
  IppJob& operator=(const IppJob&) = delete;

  void Run(const PageToPrint& page);

 private:
  std::vector<http_addrlist_t> ConnectionAttempts(http_addrlist_t* addresses) const;
  bool Connect();
  bool FindDestination();
  QSizeF DefaultPaperMm();
  void Submit(const QByteArray& document, const QByteArray& title);
  void RefuseDocument(int jobId);
  void Watch(int jobId);
  // Before each request: a new deadline, and the socket to shut down on a stop.
  void Restart() {
    wait_.Restart();
    shutter_.Follow(api_.socketOf(http_));
  }
  void Post(JobStage stage) {
    if (!stop_.stop_requested()) {
      post_(stage, report_);
    }
  }
  void Refuse(PrintOutcome outcome, const QString& detail = {}) {
    report_.outcome = outcome;
    report_.detail = detail;
    Post(JobStage::Refused);
  }
  // The connection broke, or libcups' reconnection found no server.
  bool ConnectionBroken() const {
    const int error = api_.connectionError(http_);
    return error == EPIPE || error == ECONNRESET || error == ENOTCONN || error == ECONNREFUSED ||
           error == ENOENT;
  }
  // Why a call that gave no result failed, when it was not the server's word.
  PrintOutcome FailedCall(PrintOutcome otherwise) const {
    if (wait_.timedOut) {
      return PrintOutcome::ServerNotAnswering;
    }
    if (ConnectionBroken()) {
      return PrintOutcome::ConnectionLost;
    }
    return otherwise;
  }

  const CupsApi& api_;
  const std::stop_token& stop_;
  const JobTimes& times_;
  const JobPost& post_;
  ServerWait wait_;
  PrintReport report_;
  http_t* http_ = nullptr;
  cups_dest_t* dest_ = nullptr;
  cups_dinfo_t* info_ = nullptr;
  SocketShutter shutter_;
  std::optional<std::stop_callback<std::function<void()>>> onStop_;
};

void IppJob::Run(const PageToPrint& page) {
  report_.server = Local8(api_.serverName());
  if (!Connect() || !FindDestination()) {
    return;
  }
  const QByteArray document = RenderPage(page.image, DefaultPaperMm(), page.title);
  if (document.isEmpty()) {
    Refuse(PrintOutcome::NoPage);
    return;
  }
  Submit(document, page.title.toUtf8());
}

// libcups looks at the cancel flag each time it polls its connection
// attempts: every 0.1 s while addresses of its list are still untried, every
// 0.25 s once all are. The list therefore names the server's addresses over
// and over, so that a new attempt starts, and the flag is seen, every 0.1 s
// until the deadline; the earlier attempts stay open, so a slow server is
// still reached by the first.
std::vector<http_addrlist_t> IppJob::ConnectionAttempts(http_addrlist_t* addresses) const {
  constexpr std::chrono::milliseconds kAttemptInterval{100};
  // libcups keeps at most this many attempts open.
  constexpr std::size_t kMostAttempts = 100;
  std::vector<http_addrlist_t> distinct;
  for (http_addrlist_t* address = addresses; address != nullptr; address = address->next) {
    distinct.push_back(*address);
  }
  if (distinct.empty()) {
    return {};
  }
  const auto rounds = static_cast<std::size_t>(std::max<std::int64_t>(
      1,
      (times_.answerTimeout + kAttemptInterval - std::chrono::milliseconds(1)) / kAttemptInterval));
  std::vector<http_addrlist_t> attempts(std::min(kMostAttempts, std::max(rounds, distinct.size())));
  for (std::size_t i = 0; i < attempts.size(); ++i) {
    attempts[i] = distinct[i % distinct.size()];
    attempts[i].next = i + 1 < attempts.size() ? &attempts[i + 1] : nullptr;
  }
  return attempts;
}

bool IppJob::Connect() {
  const char* server = api_.serverName();
  const int port = api_.serverPort();
  const QByteArray service = QByteArray::number(port);
  http_addrlist_t* addresses = api_.addressList(server, AF_UNSPEC, service.constData());
  std::vector<http_addrlist_t> attempts = ConnectionAttempts(addresses);
  api_.freeAddressList(addresses);
  if (attempts.empty()) {
    // A name that does not resolve: no print server to ask.
    Refuse(PrintOutcome::NoPrinter);
    return false;
  }
  // Raised on this thread by a stop request (RaiseConnectCancel).
  InstallConnectCancelHandler();
  connectCancel = 0;
  const pthread_t jobThread = ::pthread_self();
  const std::stop_callback cancelConnect(
      stop_, [jobThread] { ::pthread_kill(jobThread, ConnectCancelSignal()); });
  const auto started = Clock::now();
  http_ = api_.connect(server, port, attempts.data(), AF_UNSPEC, api_.encryption(), 1,
                       static_cast<int>(times_.answerTimeout.count()), &connectCancel);
  if (http_ == nullptr) {
    // libcups' clean-up after a timeout may leave another errno; a refusal
    // comes at once, a timeout only at the deadline.
    const bool timedOut = errno == ETIMEDOUT || Clock::now() - started >= times_.answerTimeout;
    // Nothing listens (no print system running): as good as no printer.
    Refuse(timedOut ? PrintOutcome::ServerNotAnswering : PrintOutcome::NoPrinter);
    return false;
  }
  api_.setTimeout(http_, kWaitSliceSeconds, KeepWaiting, &wait_);
  onStop_.emplace(stop_, [this] { shutter_.ShutDown(); });
  return true;
}

bool IppJob::FindDestination() {
  // First, whether the server answers at all, with one request over this
  // connection under the deadline. Where the server does not answer, libcups
  // 2.4.10 (Debian 13) has cupsGetNamedDest go on to enumerate destinations
  // over a connection of its own, which waits a minute for a silent server.
  Restart();
  ipp_t* answer = api_.doRequest(http_, api_.newRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
  if (answer == nullptr) {
    Refuse(FailedCall(PrintOutcome::NoPrinter));
    return false;
  }
  api_.deleteMessage(answer);

  // lpoptions, LPDEST or PRINTER, then the server's default queue.
  Restart();
  dest_ = api_.namedDest(http_, nullptr, nullptr);
  if (dest_ == nullptr) {
    Refuse(FailedCall(PrintOutcome::NoPrinter));
    return false;
  }
  report_.printer = Local8(dest_->name);
  if (dest_->instance != nullptr) {
    report_.printer += u'/' + Local8(dest_->instance);
  }
  Restart();
  info_ = api_.copyDestInfo(http_, dest_);
  if (info_ == nullptr && (wait_.timedOut || ConnectionBroken())) {
    Refuse(FailedCall(PrintOutcome::NoPrinter));
    return false;
  }
  return true;
}

// The size in millimetres of the destination's default paper, which IPP names
// in PWG form ("iso_a4_210x297mm"); A4 when it names none that is known.
QSizeF IppJob::DefaultPaperMm() {
  const char* name = kFallbackMedia;
  if (info_ != nullptr) {
    if (ipp_attribute_t* media = api_.findDestDefault(http_, dest_, info_, "media")) {
      if (const char* mediaName = api_.stringOf(media, 0, nullptr)) {
        name = mediaName;
      }
    }
  }
  // PWG sizes count in hundredths of a millimetre.
  pwg_media_t* size = api_.mediaForPwgName(name);
  if (size == nullptr || size->width <= 0 || size->length <= 0) {
    size = api_.mediaForPwgName(kFallbackMedia);
  }
  return {size->width / 100.0, size->length / 100.0};
}

void IppJob::Submit(const QByteArray& document, const QByteArray& title) {
  int jobId = 0;
  Restart();
  ipp_status_t status =
      api_.createDestJob(http_, dest_, info_, &jobId, title.constData(), 0, nullptr);
  if (status > IPP_STATUS_OK_CONFLICTING || jobId <= 0) {
    const PrintOutcome outcome = SubmissionOutcome(status, wait_.timedOut, ConnectionBroken());
    Refuse(outcome, Local8(api_.lastErrorString()));
    return;
  }
  Restart();
  if (api_.startDestDocument(http_, dest_, info_, jobId, title.constData(), CUPS_FORMAT_PDF, 0,
                             nullptr, 1) != HTTP_STATUS_CONTINUE) {
    RefuseDocument(jobId);
    return;
  }
  Restart();
  const bool sent =
      api_.writeRequestData(http_, document.constData(), static_cast<size_t>(document.size())) ==
      HTTP_STATUS_CONTINUE;
  if (!sent && (wait_.timedOut || ConnectionBroken())) {
    RefuseDocument(jobId);
    return;
  }
  Restart();
  // Reads the server's answer to Send-Document, also when it took only part
  // of the data: the answer says why.
  status = api_.finishDestDocument(http_, dest_, info_);
  if (!sent || status > IPP_STATUS_OK_CONFLICTING) {
    RefuseDocument(jobId);
    return;
  }
  Post(JobStage::HandedOver);
  Watch(jobId);
}

// A refusal after Create-Job leaves a job without its page: it goes, when the
// server still answers.
void IppJob::RefuseDocument(int jobId) {
  const bool timedOut = wait_.timedOut;
  const bool broken = ConnectionBroken();
  const ipp_status_t refusal = api_.lastError();
  const QString detail = Local8(api_.lastErrorString());
  if (!timedOut && !broken && !stop_.stop_requested()) {
    Restart();
    api_.cancelDestJob(http_, dest_, jobId);
  }
  Refuse(SubmissionOutcome(refusal, timedOut, broken), detail);
}

// Watches an accepted job until it ends, is held, or the watch limit passes.
void IppJob::Watch(int jobId) {
  const QByteArray jobUri = "ipp://localhost/jobs/" + QByteArray::number(jobId);
  const auto watchEnd = Clock::now() + times_.watchLimit;
  static const char* const kAttributes[] = {"job-state", "job-state-reasons",
                                            "job-printer-state-message"};
  while (!stop_.stop_requested() && Clock::now() < watchEnd) {
    ipp_t* request = api_.newRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    api_.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, jobUri.constData());
    api_.addString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                   api_.userName());
    api_.addStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                    static_cast<int>(std::size(kAttributes)), nullptr, kAttributes);
    Restart();
    ipp_t* response = api_.doRequest(http_, request, "/jobs/");
    if (stop_.stop_requested()) {
      api_.deleteMessage(response);
      return;
    }
    const ipp_status_t status = api_.lastError();
    if (response == nullptr || wait_.timedOut || ConnectionBroken() ||
        status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
      api_.deleteMessage(response);
      report_.outcome = PrintOutcome::ContactLost;
      Post(JobStage::Failed);
      return;
    }
    if (status > IPP_STATUS_OK_CONFLICTING) {
      // The server answers but cannot tell (the job is gone from its
      // history): nothing to report.
      api_.deleteMessage(response);
      return;
    }
    bool printerStopped = false;
    if (ipp_attribute_t* reasons =
            api_.findAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD)) {
      printerStopped = api_.containsString(reasons, "printer-stopped") != 0;
    }
    ipp_attribute_t* state = api_.findAttribute(response, "job-state", IPP_TAG_ENUM);
    ipp_attribute_t* message =
        api_.findAttribute(response, "job-printer-state-message", IPP_TAG_TEXT);
    report_.detail =
        message != nullptr ? Local8(api_.stringOf(message, 0, nullptr)).trimmed() : QString();
    const int jobState = state != nullptr ? api_.integerOf(state, 0) : IPP_JSTATE_PENDING;
    api_.deleteMessage(response);
    PrintOutcome outcome = PrintOutcome::Printed;
    switch (ProgressOfJob(jobState, printerStopped, &outcome)) {
      case JobProgress::Finished:
        if (outcome != PrintOutcome::Printed) {
          report_.outcome = outcome;
          Post(JobStage::Failed);
        }
        return;
      case JobProgress::Held:
        return;
      case JobProgress::Waiting:
        break;
    }
    if (StoppedWithin(stop_, times_.pollInterval)) {
      return;
    }
  }
}

}  // namespace

void RunPrintJob(const CupsApi* api, const std::stop_token& stop, const PageToPrint& page,
                 const JobTimes& times, const JobPost& post) {
  BlockBrokenPipeSignal();
  if (api == nullptr) {
    // Without the client library there is no print system to ask.
    if (!stop.stop_requested()) {
      PrintReport report;
      report.outcome = PrintOutcome::NoPrinter;
      report.answerTimeout = times.answerTimeout;
      post(JobStage::Refused, report);
    }
    return;
  }
  IppJob job(*api, stop, times, post);
  job.Run(page);
}

}  // namespace wiretools
