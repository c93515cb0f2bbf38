// The headless replay player: drives FrmWireTools from a text script of user
// actions and prints what the fields hold and what the model asked of the
// desktop. The command language is described at the top of replay_player.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "panels/desktop.h"
#include "tools/utf8.h"

namespace wiretools {

// The longest line a script may hold, in bytes without its LF. Far beyond any
// text a user types into a field, and small enough that a line that never
// ends (a pipe from /dev/zero) stops the player in bounded memory.
inline constexpr std::size_t kMaxLineBytes = std::size_t{16} << 20;  // 16 MiB

// The most UTF-16 units a typed text leaves in a field: what the window's text
// boxes keep (a QLineEdit's default maxLength). A longer text keeps its first
// units, as the box keeps them of a paste, even when the cut falls between
// the halves of a surrogate pair; reading skips blanks, so a text cut
// elsewhere could read as another number.
inline constexpr std::size_t kFieldMaxUnits = 32767;

// Runs the script read from in: creates and starts the model, then takes one
// command a line. Returns the exit status: 0 at the end of the input or once
// the program has ended, 2 after the first line it cannot take (a line longer
// than maxLineBytes included), which is reported as one line on err; nothing
// is read after that line. The input is read through in's buffer, so an
// exception its buffer throws (a read or write error) passes to the caller.
int RunReplay(std::istream& in, std::ostream& out, std::ostream& err,
              std::size_t maxLineBytes = kMaxLineBytes);

// A desktop without a screen: each request the model makes that a user would
// notice is printed to out as it happens; the clock label is not.
class ReplayDesktop final : public Desktop {
 public:
  explicit ReplayDesktop(std::ostream& out) : out_(out) {}

  void StartTimer() override {}
  std::u16string TimeOfDayText() override;
  void SetClockFontName(std::u16string_view /*family*/) override {}
  void SetClockFontSize(double /*points*/) override {}
  void SetClockCaption(std::u16string_view /*caption*/) override {}
  void MessageBox(std::u16string_view prompt, std::int32_t style,
                  std::u16string_view caption) override;
  void OpenWebAddress(std::u16string_view address) override;
  void PrintWindow() override;
  void EndProgram() override;

  bool Ended() const { return ended_; }

 private:
  std::ostream& out_;
  bool ended_ = false;
};

// One output line: backslash, CR and LF written as \\, \r and \n.
std::string EscapedLine(std::u16string_view text);

}  // namespace wiretools
