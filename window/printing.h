// Printing the window's image to the default CUPS destination without holding
// the event loop: the image is taken on the GUI thread, and a worker thread
// asks the print server, renders the page and sends it, each request with a
// deadline. What became of the page comes back to the GUI thread.
#pragma once

#include <chrono>
#include <functional>
#include <list>
#include <memory>

#include <QObject>
#include <QString>

class QWidget;

namespace wiretools {

// How a page sent to the print server ended, as far as the user must hear of it.
enum class PrintOutcome {
  Printed,             // accepted and printed, or held in a queue that is paused
  NoWindow,            // nothing to take the image of
  NoPrinter,           // no print server listening, or no default destination
  ServerNotAnswering,  // a request got no answer within kServerAnswerTimeout
  QueueRejecting,      // the queue refuses new jobs (cupsreject)
  NotAccepted,         // another refusal of the job or its document
  ConnectionLost,      // the server went away before it had the whole page
  JobAborted,          // the server or printer gave the job up
  JobCanceled,         // someone cancelled the job
  ContactLost,         // the server went away after it took the page
  NoPage,              // the page could not be rendered
};

struct PrintReport {
  PrintOutcome outcome = PrintOutcome::Printed;
  QString printer;  // the destination's name
  QString server;   // the print server as the CUPS client names it (host or socket)
  QString detail;   // the server's own words, where it gave any
};

// A request that gets no answer for this long counts as a server that does
// not answer.
inline constexpr std::chrono::seconds kServerAnswerTimeout{5};

// The message for the user (the window puts "打印失败：" in front); empty for
// Printed.
QString PrintFailureText(const PrintReport& report);

// The outcome of a refused Create-Job or Send-Document, from the IPP status
// code that CUPS gave (its ipp_status_t). timedOut: the request went
// unanswered; connectionLost: the connection broke during the request.
PrintOutcome SubmissionOutcome(int ippStatus, bool timedOut, bool connectionLost);

// What a job's state (its ipp_jstate_t) tells once the job was accepted:
// Finished, with Printed, JobAborted or JobCanceled in *outcome; Held, when
// the job or its paused queue (printerStopped) keeps it until released, which
// is CUPS's way and nothing to report; or Waiting, while it is on its way.
enum class JobProgress { Waiting, Finished, Held };
JobProgress ProgressOfJob(int jobState, bool printerStopped, PrintOutcome* outcome);

// Runs the print jobs. Owned by the desktop services and used on the GUI
// thread only.
class WindowPrinter {
 public:
  WindowPrinter();
  // Stops every job at its next wait (within about 0.1 s) and joins it.
  ~WindowPrinter();
  WindowPrinter(const WindowPrinter&) = delete;
  WindowPrinter& operator=(const WindowPrinter&) = delete;

  // Takes the image of clientArea as shown and starts a job for it; returns
  // at once. A failure, found at once or later, reaches reportFailure on the
  // GUI thread, at most once per job and never after clientArea is gone.
  // While an earlier page has not yet reached the print server, the request
  // is dropped and false is returned: no second job, nothing shown.
  bool Print(QWidget* clientArea, std::function<void(const QString&)> reportFailure);

 private:
  struct Job;
  // A report of a job's worker, on the GUI thread; stage is the worker's.
  void Receive(Job* job, int stage, const PrintReport& report);

  // Lives on the GUI thread; the workers post their reports to it.
  std::unique_ptr<QObject> inbox_;
  std::list<std::unique_ptr<Job>> jobs_;
  // A page is on its way to the print server.
  bool submitting_ = false;
};

}  // namespace wiretools
