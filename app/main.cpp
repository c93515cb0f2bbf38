// Creates the window hidden with all its controls (its Load has run by then),
// shows it with the focus in TxtWireD and runs the event loop, in the
// language of the desktop.
#include <QApplication>
#include <QLoggingCategory>

#include <optional>

#include "app/command_line.h"
#include "window/program.h"

int main(int argc, char* argv[]) {
  if (const std::optional<int> status = wiretools::AnswerCommandLine(argc, argv)) {
    return *status;
  }
  // While the program has one thread; the environment is not written again.
  const QStringList ownVariables = wiretools::PrepareProcessForQt();
  // Standard error stays quiet in a normal run. Off: a plugin's debug lines
  // (qt6ct 0.10 writes one for every palette Qt asks it for), and Qt 6.8's
  // wayland text input warning when a box that had the keyboard closes (its
  // surface is gone before the compositor's leave arrives, so the leave names
  // no surface; nothing is wrong). Qt's other warnings stay, and
  // QT_LOGGING_RULES still overrides these.
  QLoggingCategory::setFilterRules(
      QStringLiteral("default.debug=false\nqt.qpa.wayland.textinput.warning=false"));
  wiretools::PlatformStartWatch platformStart(argc, argv);
  QApplication application(argc, argv);
  platformStart.Started();
  return wiretools::RunProgramWindow(ownVariables);
}
