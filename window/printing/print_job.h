// One print job on a worker thread: the default destination, its default
// paper, the page, Create-Job and Send-Document, then a watch on the job
// until it ends. Every request has a deadline, and a stop request ends the
// job at its next wait.
#pragma once

#include <chrono>
#include <functional>
#include <stop_token>

#include <QImage>
#include <QString>

#include "window/printing/print_report.h"

namespace wiretools {

// The libcups functions (window/printing/cups_api.h).
struct CupsApi;

// libcups opened and its functions resolved, once per process and from any
// thread; null when the library or one of the functions is missing.
const CupsApi* LoadCupsApi();

// Where a job stands when it reports.
enum class JobStage {
  Refused,     // the page did not reach the server
  HandedOver,  // the server has the page; the job watches it
  Failed,      // the server gave the page up, or contact was lost, later
  Finished,    // the job's last report: its thread ends
};

struct JobTimes {
  // A request without an answer for this long is given up.
  std::chrono::milliseconds answerTimeout = kServerAnswerTimeout;
  // After the page is handed over, the job's state is asked this often, for
  // at most watchLimit; a job still waiting then (a busy printer) is left to
  // the print system, which keeps it.
  std::chrono::milliseconds pollInterval{250};
  std::chrono::milliseconds watchLimit{std::chrono::minutes(2)};
};

// The image as shown when 打印 was chosen, and the job's name.
struct PageToPrint {
  QImage image;
  QString title;
};

// Called on the worker thread; Refused and Failed carry what the user is told.
using JobPost = std::function<void(JobStage, const PrintReport&)>;

// Runs the job to its end, a refusal, or the stop. api null: no print system
// to ask. Posts nothing once the stop is requested, and never Finished (the
// caller does, when this returns).
void RunPrintJob(const CupsApi* api, const std::stop_token& stop, const PageToPrint& page,
                 const JobTimes& times, const JobPost& post);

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

}  // namespace wiretools
