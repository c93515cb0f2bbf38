// Replay scripts: one command a line, UTF-8, lines end at LF or CR LF (a script
// saved on Windows plays as its LF twin: the CR never reaches a field; a CR
// anywhere else stays part of the line). Lines holding only blanks (spaces,
// tabs) and comments, whose first character after any blanks is '#', are
// skipped.
//
//   type NAME TEXT        the user makes field NAME hold TEXT (CmbWire: its edit part),
//                         cut to its first kFieldMaxUnits UTF-16 units as the window's are
//   key NAME CODE SHIFT   KeyDown of field NAME
//   enter NAME            the same as key NAME 13 0
//   choose INDEX          the user chooses item INDEX of CmbWire
//   tick                  one Timer event of Tim1
//   click LABELS INDEX    element INDEX of a label array: Label5 0 to 1, Label6 0 to 6
//   menu COMMAND          a menu command: P or OP
//   close                 the window's close button: Unload with cancel 0, then the end
//   show [NAME]           every field (table order) or one, as NAME=TEXT
//
// Words are separated by exactly one space; a leading, trailing or doubled
// space makes an empty word, and every command takes exactly its words, so
// either is an error. TEXT is everything after the one space that follows
// NAME, kept byte for byte before decoding: it may be empty, hold blanks or
// end in them; "type NAME" without that space is an error. NAME is any row of
// the field table, CmbWire and Txt1 included, for type, key, enter and show.
// Numbers are decimal: an optional '-' and at least one ASCII digit, nothing
// else, within the signed 16-bit range (-32768 to 32767), as the window's
// event arguments are. Indices must also lie within their list or array.
//
// Invalid UTF-8 in a typed text becomes U+FFFD, one per maximal invalid
// subsequence. Output is UTF-8 with LF line ends; an unpaired surrogate that a
// field holds is written as U+FFFD.
//
// What the model asks of the desktop is printed as it happens: "open TEXT";
// a message box as "box STYLE", its caption and its prompt, one line each;
// "print"; "end", after which nothing more is read. In the texts of those
// requests backslash, CR and LF are written as \\, \r and \n, so that each
// stays on its own line. The clock label is not printed, and the time of day
// is a fixed text. The first line that cannot be taken, a line longer than
// kMaxLineBytes included, ends the run with "wiretools-replay: line N: REASON"
// on the error stream and status 2.
#include "tools/replay_player.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "panels/field.h"
#include "panels/frm_wire_tools.h"

namespace wiretools {

std::u16string ReplayDesktop::TimeOfDayText() {
  // Any fixed time will do: the clock caption is never printed.
  return u"12:00:00";
}

void ReplayDesktop::MessageBox(std::u16string_view prompt, std::int32_t style,
                               std::u16string_view caption) {
  out_ << "box " << style << '\n' << EscapedLine(caption) << '\n' << EscapedLine(prompt) << '\n';
}

void ReplayDesktop::OpenWebAddress(std::u16string_view address) {
  out_ << "open " << EscapedLine(address) << '\n';
}

void ReplayDesktop::PrintWindow() {
  out_ << "print\n";
}

void ReplayDesktop::EndProgram() {
  if (!ended_) {
    ended_ = true;
    out_ << "end\n";
  }
}

std::string EscapedLine(std::u16string_view text) {
  std::u16string escaped;
  escaped.reserve(text.size());
  for (const char16_t c : text) {
    switch (c) {
      case u'\\':
        escaped += u"\\\\";
        break;
      case u'\r':
        escaped += u"\\r";
        break;
      case u'\n':
        escaped += u"\\n";
        break;
      default:
        escaped.push_back(c);
    }
  }
  std::string line;
  AppendUtf8(line, escaped);
  return line;
}

namespace {

// A script word as it may appear in a message: printable ASCII as it is,
// every other byte as \xNN, long words cut short.
std::string Quoted(std::string_view word) {
  constexpr std::size_t kShown = 40;
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string quoted = "'";
  for (std::size_t i = 0; i < word.size() && i < kShown; ++i) {
    const auto b = static_cast<unsigned char>(word[i]);
    if (b >= 0x20 && b < 0x7F && b != '\\' && b != '\'') {
      quoted.push_back(static_cast<char>(b));
    } else {
      quoted += "\\x";
      quoted.push_back(kHex[b >> 4]);
      quoted.push_back(kHex[b & 0x0F]);
    }
  }
  if (word.size() > kShown) {
    quoted += "...";
  }
  quoted += "'";
  return quoted;
}

std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (;;) {
    const std::size_t space = line.find(' ', start);
    if (space == std::string_view::npos) {
      words.push_back(line.substr(start));
      return words;
    }
    words.push_back(line.substr(start, space - start));
    start = space + 1;
  }
}

// Decimal, optional '-', within the 16-bit range; anything else is nullopt.
std::optional<std::int16_t> ParseInt16(std::string_view word) {
  const bool negative = !word.empty() && word.front() == '-';
  std::string_view digits = negative ? word.substr(1) : word;
  if (digits.empty()) {
    return std::nullopt;
  }
  std::int32_t magnitude = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > 32768) {
      return std::nullopt;
    }
  }
  const std::int32_t value = negative ? -magnitude : magnitude;
  if (value > 32767) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(value);
}

// The names of the table's controls of that kind, as "Label5|Label6".
std::string Alternatives(Source source) {
  std::string names;
  for (const DispatchRow& row : kDispatchTable) {
    if (row.source == source) {
      names += names.empty() ? "" : "|";
      names += row.name;
    }
  }
  return names;
}

class ReplayError {
 public:
  explicit ReplayError(std::string reason) : reason_(std::move(reason)) {}
  const std::string& Reason() const { return reason_; }

 private:
  std::string reason_;
};

class Player {
 public:
  explicit Player(std::ostream& out) : out_(out), desktop_(out), form_(desktop_) { form_.Load(); }

  bool Ended() const { return desktop_.Ended(); }

  // Runs one line; the error, if the line cannot be taken.
  std::optional<ReplayError> Run(std::string_view line);

 private:
  static std::optional<ReplayError> Usage(const std::string& usage) {
    return ReplayError("expected '" + usage + "'");
  }
  static ReplayError UnknownField(std::string_view name) {
    return ReplayError("unknown field " + Quoted(name));
  }
  static ReplayError NotANumber(std::string_view word) {
    return ReplayError(Quoted(word) + " is not a decimal 16-bit integer");
  }

  std::optional<ReplayError> Type(std::string_view rest);
  std::optional<ReplayError> Key(const std::vector<std::string_view>& words);
  std::optional<ReplayError> Choose(const std::vector<std::string_view>& words);
  std::optional<ReplayError> Click(const std::vector<std::string_view>& words);
  std::optional<ReplayError> Menu(const std::vector<std::string_view>& words);
  std::optional<ReplayError> Show(const std::vector<std::string_view>& words);
  void ShowField(Field field);

  std::ostream& out_;
  ReplayDesktop desktop_;
  FrmWireTools form_;
  std::string lineBuffer_;
};

std::optional<ReplayError> Player::Run(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos || line[first] == '#') {
    return std::nullopt;
  }
  constexpr std::string_view kType = "type ";
  if (line.substr(0, kType.size()) == kType) {
    // Only the field name is split off: the text is taken as it stands.
    return Type(line.substr(kType.size()));
  }
  const std::vector<std::string_view> words = SplitWords(line);
  const std::string_view command = words.front();
  if (command == "type") {
    return Usage("type NAME TEXT");
  }
  if (command == "key" || command == "enter") {
    return Key(words);
  }
  if (command == "choose") {
    return Choose(words);
  }
  if (command == "tick") {
    if (words.size() != 1) {
      return Usage("tick");
    }
    form_.Tim1Timer();
    return std::nullopt;
  }
  if (command == "click") {
    return Click(words);
  }
  if (command == "menu") {
    return Menu(words);
  }
  if (command == "close") {
    if (words.size() != 1) {
      return Usage("close");
    }
    std::int16_t cancel = 0;
    form_.Unload(cancel);
    // The closing goes on: the only window is gone, and the program with it.
    desktop_.EndProgram();
    return std::nullopt;
  }
  if (command == "show") {
    return Show(words);
  }
  return ReplayError("unknown command " + Quoted(command));
}

std::optional<ReplayError> Player::Type(std::string_view rest) {
  const std::size_t space = rest.find(' ');
  if (space == std::string_view::npos) {
    return Usage("type NAME TEXT");
  }
  const std::string_view name = rest.substr(0, space);
  const std::optional<Field> field = FieldNamed(name);
  if (!field) {
    return UnknownField(name);
  }
  std::u16string text = DecodeUtf8(rest.substr(space + 1));
  if (text.size() > kFieldMaxUnits) {
    text.resize(kFieldMaxUnits);
  }
  form_.SetText(*field, std::move(text));
  return std::nullopt;
}

std::optional<ReplayError> Player::Key(const std::vector<std::string_view>& words) {
  const bool enter = words.front() == "enter";
  if (words.size() != (enter ? 2u : 4u)) {
    return Usage(enter ? "enter NAME" : "key NAME CODE SHIFT");
  }
  const std::optional<Field> field = FieldNamed(words[1]);
  if (!field) {
    return UnknownField(words[1]);
  }
  std::int16_t keyCode = kEnterKey;
  std::int16_t shift = 0;
  if (!enter) {
    const std::optional<std::int16_t> code = ParseInt16(words[2]);
    if (!code) {
      return NotANumber(words[2]);
    }
    const std::optional<std::int16_t> shiftState = ParseInt16(words[3]);
    if (!shiftState) {
      return NotANumber(words[3]);
    }
    keyCode = *code;
    shift = *shiftState;
  }
  form_.KeyDown(*field, keyCode, shift);
  return std::nullopt;
}

std::optional<ReplayError> Player::Choose(const std::vector<std::string_view>& words) {
  if (words.size() != 2) {
    return Usage("choose INDEX");
  }
  const std::optional<std::int16_t> index = ParseInt16(words[1]);
  if (!index) {
    return NotANumber(words[1]);
  }
  const auto count = static_cast<int>(form_.Items().size());
  if (*index < 0 || *index >= count) {
    return ReplayError("choose: index " + std::to_string(*index) + " is not an item of CmbWire (" +
                       std::to_string(count) + " items)");
  }
  form_.SelectItem(*index);
  return std::nullopt;
}

std::optional<ReplayError> Player::Click(const std::vector<std::string_view>& words) {
  if (words.size() != 3) {
    return Usage("click " + Alternatives(Source::LabelArray) + " INDEX");
  }
  const DispatchRow* row = FindRow(words[1], Event::Click);
  if (row == nullptr || row->source != Source::LabelArray) {
    return ReplayError("click: unknown label " + Quoted(words[1]));
  }
  const std::optional<std::int16_t> index = ParseInt16(words[2]);
  if (!index) {
    return NotANumber(words[2]);
  }
  if (*index < 0 || *index >= row->elements) {
    return ReplayError("click: " + std::string(words[1]) + " has no element " +
                       std::to_string(*index));
  }
  form_.Click(row->name, *index);
  return std::nullopt;
}

std::optional<ReplayError> Player::Menu(const std::vector<std::string_view>& words) {
  if (words.size() != 2) {
    return Usage("menu " + Alternatives(Source::Menu));
  }
  const DispatchRow* row = FindRow(words[1], Event::Click);
  if (row == nullptr || row->source != Source::Menu) {
    return ReplayError("menu: unknown command " + Quoted(words[1]));
  }
  form_.Click(row->name);
  return std::nullopt;
}

std::optional<ReplayError> Player::Show(const std::vector<std::string_view>& words) {
  if (words.size() > 2) {
    return Usage("show [NAME]");
  }
  if (words.size() == 1) {
    for (const FieldRow& row : kFieldTable) {
      ShowField(row.field);
    }
    return std::nullopt;
  }
  const std::optional<Field> field = FieldNamed(words[1]);
  if (!field) {
    return UnknownField(words[1]);
  }
  ShowField(*field);
  return std::nullopt;
}

void Player::ShowField(Field field) {
  lineBuffer_.assign(NameOf(field));
  lineBuffer_.push_back('=');
  AppendUtf8(lineBuffer_, form_.Text(field));
  lineBuffer_.push_back('\n');
  out_ << lineBuffer_;
}

}  // namespace

namespace {

enum class LineRead { Line, End, TooLong };

// std::getline without its unbounded growth: at most maxBytes are kept, and
// the byte after them, unless it ends the line, is the last one read. A CR
// right before the LF is part of the line end, not of the line.
LineRead ReadLine(std::streambuf& source, std::string& line, std::size_t maxBytes) {
  using Traits = std::streambuf::traits_type;
  line.clear();
  for (Traits::int_type c = source.sbumpc();; c = source.sbumpc()) {
    if (Traits::eq_int_type(c, Traits::eof())) {
      return line.empty() ? LineRead::End : LineRead::Line;
    }
    const char byte = Traits::to_char_type(c);
    if (byte == '\n') {
      return LineRead::Line;
    }
    if (byte == '\r' && Traits::eq_int_type(source.sgetc(), Traits::to_int_type('\n'))) {
      source.sbumpc();
      return LineRead::Line;
    }
    if (line.size() == maxBytes) {
      return LineRead::TooLong;
    }
    line.push_back(byte);
  }
}

}  // namespace

int RunReplay(std::istream& in, std::ostream& out, std::ostream& err, std::size_t maxLineBytes) {
  Player player(out);
  std::string line;
  std::uintmax_t lineNumber = 0;
  auto fail = [&](const std::string& reason) {
    out.flush();
    err << "wiretools-replay: line " << lineNumber << ": " << reason << '\n';
    err.flush();
    return 2;
  };
  while (!player.Ended()) {
    const LineRead read = ReadLine(*in.rdbuf(), line, maxLineBytes);
    if (read == LineRead::End) {
      break;
    }
    ++lineNumber;
    if (read == LineRead::TooLong) {
      return fail("line too long");
    }
    if (const std::optional<ReplayError> error = player.Run(line)) {
      return fail(error->Reason());
    }
  }
  out.flush();
  return 0;
}

}  // namespace wiretools
