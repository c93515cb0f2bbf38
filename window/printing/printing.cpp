#include "window/printing/printing.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace wiretools {

struct WindowPrinter::Job {
  // The GUI side: at most one message per job, none once the window is gone.
  QPointer<QWidget> area;
  std::function<void(const QString&)> reportFailure;
  bool reported = false;
  // Last, so that it is joined before the rest goes.
  std::jthread thread;
};

// The pages whose jobs have neither handed them over nor given up; counted
// by the workers, waited for on the GUI thread.
struct WindowPrinter::PagesOnTheirWay {
  std::mutex mutex;
  std::condition_variable arrived;
  int count = 0;

  void Left() {
    const std::lock_guard lock(mutex);
    ++count;
  }
  void Arrived() {
    {
      const std::lock_guard lock(mutex);
      --count;
    }
    arrived.notify_all();
  }
};

WindowPrinter::WindowPrinter(CupsApiSource cups, JobTimes times)
    : cups_(cups),
      times_(times),
      inbox_(std::make_unique<QObject>()),
      onTheirWay_(std::make_shared<PagesOnTheirWay>()) {}

void WindowPrinter::StopJobs() {
  jobs_.clear();
  // The posts still queued go with the inbox they were posted to.
  inbox_ = std::make_unique<QObject>();
  submitting_ = false;
}

bool WindowPrinter::AwaitPagesSent(std::chrono::milliseconds limit) {
  std::unique_lock lock(onTheirWay_->mutex);
  return onTheirWay_->arrived.wait_for(lock, limit, [this] { return onTheirWay_->count == 0; });
}

WindowPrinter::~WindowPrinter() {
  // The jthreads ask their workers to stop and join them; the reports still
  // queued go with the inbox, unread.
  jobs_.clear();
  inbox_.reset();
}

void WindowPrinter::Receive(Job* job, JobStage stage, const PrintReport& report) {
  switch (stage) {
    case JobStage::HandedOver:
      submitting_ = false;
      return;
    case JobStage::Finished:
      // Reports come in the order they were posted, so this is the last.
      jobs_.remove_if([job](const std::unique_ptr<Job>& running) { return running.get() == job; });
      return;
    case JobStage::Refused:
      submitting_ = false;
      break;
    case JobStage::Failed:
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
    PrintReport report;
    report.outcome = PrintOutcome::NoWindow;
    reportFailure(PrintFailureText(report));
    return true;
  }
  // The image as shown now; later edits do not reach this page.
  PageToPrint page{clientArea->grab().toImage(), clientArea->window()->windowTitle()};

  auto job = std::make_unique<Job>();
  job->area = clientArea;
  job->reportFailure = std::move(reportFailure);
  Job* const jobKey = job.get();
  QObject* const inbox = inbox_.get();
  // The job stays in jobs_ until its Finished report has been received, and
  // the inbox drops what it holds when it goes: jobKey is valid when read.
  JobPost post = [this, inbox, jobKey](JobStage stage, const PrintReport& report) {
    QMetaObject::invokeMethod(
        inbox, [this, jobKey, stage, report] { Receive(jobKey, stage, report); },
        Qt::QueuedConnection);
  };
  submitting_ = true;
  onTheirWay_->Left();
  job->thread =
      std::jthread([cups = cups_, times = times_, page = std::move(page), post = std::move(post),
                    onTheirWay = onTheirWay_](const std::stop_token& stop) {
        bool onItsWay = true;
        const auto arrived = [&onItsWay, &onTheirWay] {
          if (onItsWay) {
            onItsWay = false;
            onTheirWay->Arrived();
          }
        };
        RunPrintJob(cups(), stop, page, times,
                    [&post, &arrived](JobStage stage, const PrintReport& report) {
                      if (stage == JobStage::HandedOver || stage == JobStage::Refused) {
                        arrived();
                      }
                      post(stage, report);
                    });
        arrived();
        post(JobStage::Finished, {});
      });
  jobs_.push_back(std::move(job));
  return true;
}

}  // namespace wiretools
