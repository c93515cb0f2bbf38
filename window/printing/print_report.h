// What became of a page sent to the print server, as the user must hear of it.
#pragma once

#include <chrono>

#include <QString>

namespace wiretools {

enum class PrintOutcome {
  Printed,             // accepted and printed, or held in a queue that is paused
  NoWindow,            // nothing to take the image of
  NoPrinter,           // no print server listening, or no default destination
  ServerNotAnswering,  // a request got no answer within the job's answer timeout
  QueueRejecting,      // the queue refuses new jobs (cupsreject)
  NotAccepted,         // another refusal of the job or its document
  ConnectionLost,      // the server went away before it had the whole page
  JobAborted,          // the server or printer gave the job up
  JobCanceled,         // someone cancelled the job
  ContactLost,         // the server went away after it took the page
  NoPage,              // the page could not be rendered
  NotSentAtEnd,        // the program ended before the page reached the server
};

// A request that gets no answer for this long counts as a server that does
// not answer.
inline constexpr std::chrono::milliseconds kServerAnswerTimeout{5000};

struct PrintReport {
  PrintOutcome outcome = PrintOutcome::Printed;
  QString printer;  // the destination's name
  QString server;   // the print server as the CUPS client names it (host or socket)
  QString detail;   // the server's own words, where it gave any
  // How long the job waited for an answer before it gave up.
  std::chrono::milliseconds answerTimeout = kServerAnswerTimeout;
};

}  // namespace wiretools
