// Printing the window's image to the default CUPS destination without holding
// the event loop: the image is taken on the GUI thread, and a worker thread
// runs the print job (print_job.h). What became of the page comes back
// to the GUI thread.
#pragma once

#include <chrono>
#include <functional>
#include <list>
#include <memory>

#include <QObject>
#include <QString>

#include "window/printing/print_job.h"
#include "window/printing/print_report.h"
#include "window/printing/print_texts.h"

class QWidget;

namespace wiretools {

// Gives the libcups functions to a job, on the job's thread; null when there
// is no print system to ask.
using CupsApiSource = const CupsApi* (*)();

// Runs the print jobs. Owned by the desktop services and used on the GUI
// thread only.
class WindowPrinter {
 public:
  explicit WindowPrinter(CupsApiSource cups = LoadCupsApi, JobTimes times = {});
  // Stops every job at its next wait (within 0.1 s) and joins it.
  ~WindowPrinter();
  WindowPrinter(const WindowPrinter&) = delete;
  WindowPrinter& operator=(const WindowPrinter&) = delete;

  // Takes the image of clientArea as shown and starts a job for it; returns
  // at once. A failure, found at once or later, reaches reportFailure on the
  // GUI thread, at most once per job and never after clientArea is gone.
  // While an earlier page has not yet reached the print server, the request
  // is dropped and false is returned: no second job, nothing shown.
  bool Print(QWidget* clientArea, std::function<void(const QString&)> reportFailure);

  // Waits until no page is still on its way to the print server (handed
  // over or refused), for at most limit, and returns whether none is. For
  // the end of the program, so that a page the user asked for just before is
  // not dropped without a word; the GUI thread's events wait meanwhile.
  bool AwaitPagesSent(std::chrono::milliseconds limit);

  // Stops every job as the destructor does, and drops what they reported
  // and was not yet received.
  void StopJobs();

 private:
  struct Job;
  // A report of a job's worker, on the GUI thread.
  void Receive(Job* job, JobStage stage, const PrintReport& report);

  CupsApiSource cups_;
  JobTimes times_;
  // Lives on the GUI thread; the workers post their reports to it.
  std::unique_ptr<QObject> inbox_;
  std::list<std::unique_ptr<Job>> jobs_;
  // A page is on its way to the print server.
  bool submitting_ = false;
  // The same as the workers see it, for AwaitPagesSent.
  struct PagesOnTheirWay;
  std::shared_ptr<PagesOnTheirWay> onTheirWay_;
};

}  // namespace wiretools
