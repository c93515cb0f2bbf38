// The command line, answered before any display is opened, and the start of
// Qt's platform, turned into one line and status 1 when no display answers.
#pragma once

#include <optional>

namespace wiretools {

// --help and --version print their text and give status 0, an argument that
// is neither ours nor one of Qt's standard options a usage error and status
// 2; nullopt when the window is to be opened (Qt's options are left in argv
// for QApplication).
std::optional<int> AnswerCommandLine(int argc, char** argv);

// From construction until Started(), Qt's failure to start its platform
// plugin (a qFatal, which would abort) prints one line on the real standard
// error and ends the program with status 1. What is written to standard
// error meanwhile (Qt's warnings, libwayland's own) is held back: it is
// dropped on that failure and passed on by Started().
class PlatformStartWatch {
 public:
  PlatformStartWatch(int argc, char** argv);
  ~PlatformStartWatch();
  PlatformStartWatch(const PlatformStartWatch&) = delete;
  PlatformStartWatch& operator=(const PlatformStartWatch&) = delete;

  void Started();
};

}  // namespace wiretools
