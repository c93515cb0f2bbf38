#include "app/command_line.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifndef WIRETOOLS_VERSION
#error "WIRETOOLS_VERSION comes from the project version (app/CMakeLists.txt)"
#endif

namespace wiretools {
namespace {

constexpr std::string_view kUsage =
    "Usage: wiretools [QT-OPTION]...\n"
    "Open the wiretools window: a calculator for enamelled, Litz and foil\n"
    "winding conductors and the skin depth of copper.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and licence and exit\n"
    "\n"
    "Qt's standard options are passed to Qt, for example -platform NAME,\n"
    "-display DISPLAY or -style NAME; man wiretools lists them.\n"
    "\n"
    "Exit status: 0 when the window was closed; 1 when no display could be\n"
    "opened; 2 on an argument that is not one of these.\n";

constexpr std::string_view kVersion =
    "wiretools " WIRETOOLS_VERSION
    "\n"
    "Copyright (c) 2026 The wiretools developers\n"
    "MIT License; the fonts in the window keep their own licences\n"
    "(/usr/share/doc/wiretools/copyright).\n";

// Qt's standard options, as QGuiApplication, QApplication and the xcb plugin
// take them, each with one dash or two.
struct QtOption {
  std::string_view name;
  bool takesValue;
};
// takesValue must match what Qt does: it decides whether the next argument is skipped as a value
// or read as an option of its own.
constexpr std::array kQtOptions{
    QtOption{"platform", true},
    QtOption{"platformpluginpath", true},
    QtOption{"platformtheme", true},
    QtOption{"plugin", true},
    QtOption{"qwindowgeometry", true},
    QtOption{"qwindowicon", true},
    QtOption{"qwindowtitle", true},
    QtOption{"session", true},
    QtOption{"display", true},
    QtOption{"geometry", true},
    QtOption{"title", true},
    QtOption{"icon", true},
    QtOption{"name", true},
    QtOption{"style", true},
    QtOption{"stylesheet", true},
    QtOption{"reverse", false},
    QtOption{"widgetcount", false},
    QtOption{"nograb", false},
    QtOption{"dograb", false},
};
// The options Qt also takes as "-name=value".
constexpr std::array<std::string_view, 3> kQtJoinedOptions{"style", "stylesheet", "qmljsdebugger"};

// What the arguments ask for, and the display they name for Qt.
struct Arguments {
  // A view is enough here, since it points at kUsage or kVersion, which live as long as the
  // program.
  std::optional<std::string_view> answer;  // text for standard output
  std::string error;                       // a usage error, when not empty
  std::string platform;                    // -platform's value
  std::string display;                     // -display's value
};

const QtOption* FindQtOption(std::string_view name) {
  for (const QtOption& option : kQtOptions) {
    if (option.name == name) {
      return &option;
    }
  }
  return nullptr;
}

// A text shown inside the one line of a message: control characters as '?'.
std::string Shown(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    // The cast keeps UTF-8 text intact: where char is signed, bytes from 0x80 up are negative and
    // would compare below 0x20.
    shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  }
  return shown;
}

std::string Quoted(std::string_view text) {
  return "'" + Shown(text) + "'";
}

// Reads from left to right and stops at the first argument that settles the outcome, so "--help
// --bogus" prints the help while "--bogus --help" is an error. A return with neither answer nor
// error means the window is to open.
Arguments ReadArguments(int argc, char** argv) {
  Arguments arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      arguments.answer = kUsage;
      return arguments;
    }
    if (arg == "--version") {
      arguments.answer = kVersion;
      return arguments;
    }
    // "-style" and "--style" both give the name "style". "-" and "--" leave an empty name and
    // "---x" leaves "-x"; the next test rejects these as unknown options.
    const std::size_t dashes = arg.starts_with("--") ? 2 : arg.starts_with('-') ? 1 : 0;
    const std::string_view name = arg.substr(dashes);
    if (dashes == 0 || name.empty() || name.starts_with('-')) {
      arguments.error = (dashes == 0 ? "unexpected argument " : "unknown option ") + Quoted(arg);
      return arguments;
    }
    // "-style=fusion" passes because "style" is a joined option; "-platform=xcb" is refused,
    // although "-platform xcb" is accepted.
    if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
      bool known = false;
      for (const std::string_view joined : kQtJoinedOptions) {
        known = known || name.substr(0, equals) == joined;
      }
      if (!known) {
        arguments.error = "unknown option " + Quoted(arg);
        return arguments;
      }
      continue;
    }
    const QtOption* option = FindQtOption(name);
    if (option == nullptr) {
      arguments.error = "unknown option " + Quoted(arg);
      return arguments;
    }
    if (!option->takesValue) {
      continue;
    }
    if (i + 1 >= argc) {
      arguments.error = "option " + Quoted(arg) + " needs a value";
      return arguments;
    }
    // Steps over the value, so in "-title --help" the second word is a title and not a request for
    // help. When an option is repeated, the last value stays.
    ++i;
    if (name == "platform") {
      arguments.platform = argv[i];
    } else if (name == "display") {
      arguments.display = argv[i];
    }
  }
  return arguments;
}

// write() may take only part of the text, so the rest is offered again until none is left. An
// interrupted call is retried; a result of 0 counts as failure, which keeps the loop from
// spinning.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0 && errno == EINTR) {
      continue;
    }
    if (put <= 0) {
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// An unset variable and an empty one both come back as an empty string, which NoDisplayLine leaves
// out.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The one line for a platform that did not start: what Qt was pointed at.
std::string NoDisplayLine(const Arguments& arguments) {
  std::vector<std::string> named;
  const auto add = [&named](std::string_view label, const std::string& value) {
    if (!value.empty()) {
      named.push_back(std::string(label) + Shown(value));
    }
  };
  add("-platform ", arguments.platform);
  // -platform overrides the variable in Qt, so the variable is named only when the option is
  // absent.
  if (arguments.platform.empty()) {
    add("QT_QPA_PLATFORM=", Environment("QT_QPA_PLATFORM"));
  }
  add("-display ", arguments.display);
  add("WAYLAND_DISPLAY=", Environment("WAYLAND_DISPLAY"));
  add("DISPLAY=", Environment("DISPLAY"));
  if (named.empty()) {
    return "wiretools: no display: neither DISPLAY nor WAYLAND_DISPLAY is set\n";
  }
  // With -platform xcb and DISPLAY=:0 the brackets hold "-platform xcb, DISPLAY=:0".
  std::string line = "wiretools: cannot open the window: no display answers (";
  for (std::size_t i = 0; i < named.size(); ++i) {
    line += (i == 0 ? "" : ", ") + named[i];
  }
  return line + ")\n";
}

// The state of the one watch: Qt's message handler is a plain function, and
// Qt calls it on whichever thread logs. Everything but active is written
// before the handler is installed and read by the one that claims the end of
// the watch (active from true to false): the handler on the platform's
// failure, or Started(), never both.
struct WatchState {
  std::atomic<bool> active = false;
  int realStderr = -1;  // the caller's standard error while fd 2 is held back
  int heldBack = -1;    // what was written to fd 2 meanwhile
  std::string noDisplayLine;
  std::atomic<QtMessageHandler> previous = nullptr;
};
WatchState watch;

void RestoreStderr() {
  if (watch.realStderr < 0) {
    return;
  }
  // Flushed while fd 2 is still the held-back file, so buffered text joins the other held messages
  // instead of reaching the caller.
  std::fflush(stderr);
  ::dup2(watch.realStderr, STDERR_FILENO);
  ::close(watch.realStderr);
  watch.realStderr = -1;
}

void WatchMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && watch.active.exchange(false)) {
    // The platform plugin could not be created; Qt would abort next.
    RestoreStderr();
    WriteAll(STDERR_FILENO, watch.noDisplayLine);
    ::_exit(1);
  }
  if (const QtMessageHandler previous = watch.previous.load(); previous != nullptr) {
    previous(type, context, message);
  } else {
    WriteAll(STDERR_FILENO, qFormatLogMessage(type, context, message).toStdString() + '\n');
  }
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv) {
  const Arguments arguments = ReadArguments(argc, argv);
  if (arguments.answer) {
    if (!WriteAll(STDOUT_FILENO, *arguments.answer)) {
      WriteAll(STDERR_FILENO, "wiretools: cannot write to standard output\n");
      return 2;
    }
    return 0;
  }
  if (!arguments.error.empty()) {
    WriteAll(STDERR_FILENO, "wiretools: " + arguments.error + " (try 'wiretools --help')\n");
    return 2;
  }
  return std::nullopt;
}

PlatformStartWatch::PlatformStartWatch(int argc, char** argv) {
  watch.noDisplayLine = NoDisplayLine(ReadArguments(argc, argv));
  // Text buffered before the watch belongs to the caller's standard error, so it goes out before
  // fd 2 is redirected.
  std::fflush(stderr);
  // With standard error closed there is nothing to hold back.
  const bool hasStderr = ::fcntl(STDERR_FILENO, F_GETFD) >= 0;
  const int heldBack = hasStderr ? ::memfd_create("wiretools-start", MFD_CLOEXEC) : -1;
  // The minimum of 3 keeps the copy off the standard descriptors, and close-on-exec keeps it out
  // of programs started meanwhile.
  const int realStderr = heldBack < 0 ? -1 : ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (realStderr >= 0 && ::dup2(heldBack, STDERR_FILENO) >= 0) {
    watch.heldBack = heldBack;
    watch.realStderr = realStderr;
  } else {
    // Without a place to hold them, the messages go out as they come.
    if (heldBack >= 0) {
      ::close(heldBack);
    }
    if (realStderr >= 0) {
      ::close(realStderr);
    }
  }
  // Set even when nothing could be held back: a fatal message is still replaced by the one line.
  watch.active = true;
  // A message logged on another thread before the store goes the default
  // way, as it would with no handler before this one.
  watch.previous = qInstallMessageHandler(WatchMessages);
}

// Covers a scope left without Started(); after an explicit call it has no effect.
PlatformStartWatch::~PlatformStartWatch() {
  Started();
}

void PlatformStartWatch::Started() {
  if (!watch.active.exchange(false)) {
    return;
  }
  qInstallMessageHandler(watch.previous.load());
  RestoreStderr();
  if (watch.heldBack >= 0) {
    std::array<char, 4096> buffer{};
    ::lseek(watch.heldBack, 0, SEEK_SET);
    ssize_t got = 0;
    while ((got = ::read(watch.heldBack, buffer.data(), buffer.size())) > 0) {
      WriteAll(STDERR_FILENO, std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
    ::close(watch.heldBack);
    watch.heldBack = -1;
  }
}

}  // namespace wiretools
