// What the calculator model asks of the desktop. The Qt window implements it;
// tests and the replay player implement it too and record what was asked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wiretools {

// Why this is not the window's DesktopServices (window/desktop_services.h):
// the two sit on either side of the window. Desktop is what the model needs,
// in the model's terms (UTF-16, no toolkit), and includes the window's own
// parts, the timer and the clock label. The Qt window implements it with its
// widgets and adds what the model leaves to it (the web scheme in front of the
// bare host, the box that reports a failed print); only what leaves the
// program (the time of day, boxes, the opener, printing, ending the process)
// goes on to DesktopServices, in Qt's terms. Tests of the real window replace
// DesktopServices alone, so the window's own Desktop code is what they test;
// one interface could not keep that apart.
class Desktop {
 public:
  virtual ~Desktop() = default;

  // Switches the one-second timer Tim1 on.
  virtual void StartTimer() = 0;

  // The local time of day in the desktop's regional long-time format, no date.
  virtual std::u16string TimeOfDayText() = 0;

  // The clock label Lbt: font name, font size in points and caption, set in
  // that order on every tick; the label resizes to its text at once.
  virtual void SetClockFontName(std::u16string_view family) = 0;
  virtual void SetClockFontSize(double points) = 0;
  virtual void SetClockCaption(std::u16string_view caption) = 0;

  // Modal box with a single OK button and no icon; returns when it is closed.
  // style is the Windows message-box style value the box was asked with.
  virtual void MessageBox(std::u16string_view prompt, std::int32_t style,
                          std::u16string_view caption) = 0;

  // Hands the address to the desktop's opener; does not wait, reports nothing.
  virtual void OpenWebAddress(std::u16string_view address) = 0;

  // Prints the image of the window's client area and ends the document.
  virtual void PrintWindow() = 0;

  // Ends the program at once, without Unload or any other window event.
  virtual void EndProgram() = 0;
};

}  // namespace wiretools
