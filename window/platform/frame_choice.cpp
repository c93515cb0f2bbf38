/*
 * Recognises Wayland by Qt's platform name, and turns Qt's decorations off through the process
 * environment.
 */
#include "window/platform/frame_choice.h"

#include <QByteArray>
#include <QGuiApplication>

namespace wiretools {

bool ProgramDrawsFrame() {
  // A prefix match, so "wayland-egl" counts too.
  return QGuiApplication::platformName().startsWith(u"wayland");
}

namespace {

constexpr char kNoDecorationsVariable[] = "QT_WAYLAND_DISABLE_WINDOWDECORATION";

}  // namespace

QStringList LeaveOutQtDecorations() {
  // A variable set to an empty value also counts as set and is left alone.
  if (qEnvironmentVariableIsSet(kNoDecorationsVariable)) {
    return {};
  }
  qputenv(kNoDecorationsVariable, "1");
  return {QString::fromLatin1(kNoDecorationsVariable)};
}

}  // namespace wiretools
