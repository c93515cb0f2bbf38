// What a golden replay cannot show: the errors (status, the one line on
// standard error, and that the rest of the input stays unread), the decoding
// of invalid UTF-8, very long lines, the escaping of message-box texts, and
// the program's command line and its read and write errors.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/replay_player.h"

namespace wiretools {
namespace {

// What one run left behind, whether it ran in process through RunScript or as a child process
// through ReplayCommandTest::Run. The latter leaves unread empty, since what a child took from its
// descriptor is not looked at.
struct RunResult {
  int status;
  std::string out;
  std::string err;
  std::string unread;  // what RunReplay left in the input stream
};

// Plays a script through RunReplay on string streams, with no process or file involved. The
// default cap is the program's own; a test of the cap passes a small one so that its script stays
// readable.
RunResult RunScript(const std::string& script, std::size_t maxLineBytes = kMaxLineBytes) {
  std::istringstream in(script);
  std::ostringstream out;
  std::ostringstream err;
  RunResult result;
  result.status = RunReplay(in, out, err, maxLineBytes);
  result.out = out.str();
  result.err = err.str();
  in.clear();
  // The iterators read the stream's buffer from the first byte RunReplay did not extract, so a
  // player that read ahead would show up here as missing text. After a run to the end of input the
  // result is empty.
  result.unread.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return result;
}

// UTF-8 for U+FFFD: EF BF BD carries the bits F, 3F and 3D, which join to FFFD. It is written as
// bytes so that a failing comparison cannot be blamed on how the source file is encoded.
const std::string kReplacement = "\xEF\xBF\xBD";

// The promotional notice as the player prints it: its paragraph breaks are
// LF CR LF CR.
const std::string kNoticeBox =
    "box 768\n导线换算程序\n"
    "让您提升10倍工作效率的好帮手！Vorlani专家系统----真正省时、省事、省人的变压器专家系统！"
    "\\n\\r\\n\\r"
    "让使用者工作更轻松，让经营者经营更省心更放心-----是我们Grelk人不断追求的目标！"
    "\\n\\r\\n\\r"
    " 24小时咨询手机:000-5550-0100 电话:0000-5550101,0000-5550102 传真:0000-5550109\n";

// ---- lines the player cannot take

struct BadLine {
  // Without its line end: the test adds the LF. A row that ends in "\r\r" therefore reaches the
  // player as CR CR LF, where the last CR belongs to the line end and the first stays in the word.
  std::string line;
  std::string reason;  // after "wiretools-replay: line 2: "
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of BadLine.
// PrintToString quotes the line and escapes its control bytes, which would otherwise garble the
// failure message.
void PrintTo(const BadLine& bad, std::ostream* os) {
  *os << testing::PrintToString(bad.line);
}

class ReplayErrorTest : public testing::TestWithParam<BadLine> {};

// Line 1 shows that earlier output stays; the bad line is line 2; line 3 must
// stay unread.
TEST_P(ReplayErrorTest, StopsWithExitStatus2AndOneLineOnStandardError) {
  const BadLine& bad = GetParam();
  const RunResult result = RunScript("show TxtWireLeng\n" + bad.line + "\nshow TxtFoilLeng\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "TxtWireLeng=1\n");
  EXPECT_EQ(result.err, "wiretools-replay: line 2: " + bad.reason + "\n");
  EXPECT_EQ(result.unread, "show TxtFoilLeng\n");
}

// One blank separates two words, so an extra blank makes an empty word: " show" has the empty
// command '', "type  1" the empty field '', and "key TxtWireD 13  0" one word too many. Numbers
// are checked for form and 16-bit range before their meaning: "choose 40000" is no integer here,
// while "choose 3" is one but names no item. The row with a NUL passes its length, 4, because the
// literal alone would end at the NUL. Rows have no names, so gtest numbers them, and a row
// inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReplayErrorTest,
    testing::Values(
        BadLine{"frobnicate", "unknown command 'frobnicate'"},
        BadLine{"Show", "unknown command 'Show'"},
        // A CR ends a line only before its LF; anywhere else it belongs to the word.
        BadLine{"show\rTxtF", "unknown command 'show\\x0DTxtF'"},
        BadLine{"show\r\r", "unknown command 'show\\x0D'"},
        BadLine{" show", "unknown command ''"}, BadLine{"\tshow", "unknown command '\\x09show'"},
        BadLine{"\xE6\x98\xBE", "unknown command '\\xE6\\x98\\xBE'"},
        BadLine{"tick ", "expected 'tick'"}, BadLine{"tick 2", "expected 'tick'"},
        BadLine{"type", "expected 'type NAME TEXT'"},
        BadLine{"type TxtWireD", "expected 'type NAME TEXT'"},
        BadLine{"type  1", "unknown field ''"},
        BadLine{"type TxtWired 1", "unknown field 'TxtWired'"},
        BadLine{"type Lbt 1", "unknown field 'Lbt'"},
        BadLine{"key TxtWireD 13", "expected 'key NAME CODE SHIFT'"},
        BadLine{"key TxtWireD 13 0 0", "expected 'key NAME CODE SHIFT'"},
        BadLine{"key TxtWireD 13  0", "expected 'key NAME CODE SHIFT'"},
        BadLine{"key TxtWireD 13 0 ", "expected 'key NAME CODE SHIFT'"},
        BadLine{"key Tim1 13 0", "unknown field 'Tim1'"},
        BadLine{"key TxtWireD x 0", "'x' is not a decimal 16-bit integer"},
        BadLine{"key TxtWireD 32768 0", "'32768' is not a decimal 16-bit integer"},
        BadLine{"key TxtWireD 13 -32769", "'-32769' is not a decimal 16-bit integer"},
        BadLine{"key TxtWireD 99999999999999999999 0",
                "'99999999999999999999' is not a decimal 16-bit integer"},
        BadLine{"key TxtWireD +13 0", "'+13' is not a decimal 16-bit integer"},
        BadLine{"key TxtWireD - 0", "'-' is not a decimal 16-bit integer"},
        BadLine{"key TxtWireD 13.0 0", "'13.0' is not a decimal 16-bit integer"},
        BadLine{"key TxtWireD 0x0D 0", "'0x0D' is not a decimal 16-bit integer"},
        BadLine{"key TxtWireD 13 0\r\r", "'0\\x0D' is not a decimal 16-bit integer"},
        BadLine{"enter", "expected 'enter NAME'"},
        BadLine{"enter TxtWireD 13", "expected 'enter NAME'"},
        BadLine{"enter txtwired", "unknown field 'txtwired'"},
        BadLine{"choose", "expected 'choose INDEX'"},
        BadLine{"choose 1 2", "expected 'choose INDEX'"},
        BadLine{"choose 3", "choose: index 3 is not an item of CmbWire (3 items)"},
        BadLine{"choose -1", "choose: index -1 is not an item of CmbWire (3 items)"},
        BadLine{"choose 40000", "'40000' is not a decimal 16-bit integer"},
        BadLine{"click Label5", "expected 'click Label5|Label6 INDEX'"},
        BadLine{"click Label5 2", "click: Label5 has no element 2"},
        BadLine{"click Label5 -1", "click: Label5 has no element -1"},
        BadLine{"click Label6 7", "click: Label6 has no element 7"},
        BadLine{"click Label7 0", "click: unknown label 'Label7'"},
        BadLine{"click Lbt 0", "click: unknown label 'Lbt'"},
        BadLine{"click Label6 x", "'x' is not a decimal 16-bit integer"},
        BadLine{"menu", "expected 'menu P|OP'"}, BadLine{"menu X", "menu: unknown command 'X'"},
        BadLine{"menu op", "menu: unknown command 'op'"},
        BadLine{"menu P P", "expected 'menu P|OP'"}, BadLine{"close 0", "expected 'close'"},
        BadLine{"show TxtWireD TxtWireS", "expected 'show [NAME]'"},
        BadLine{"show ", "unknown field ''"}, BadLine{"show Tim1", "unknown field 'Tim1'"},
        // Words in a message are cut short and never carry raw control bytes.
        BadLine{"show " + std::string(100, 'A'), "unknown field '" + std::string(40, 'A') + "...'"},
        BadLine{std::string("sh\0w", 4), "unknown command 'sh\\x00w'"}));

TEST(ReplayErrorLineTest, CountsCommentsAndEmptyLines) {
  const RunResult result =
      RunScript("# a comment\n\n#\n  # indented\n\t# after a tab\n \t \nshow TxtF\r\n\r\n"
                "bogus\r\ntick\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "TxtF=\n");
  EXPECT_EQ(result.err, "wiretools-replay: line 9: unknown command 'bogus'\n");
  EXPECT_EQ(result.unread, "tick\n");
}

// A script saved with CR LF line ends plays exactly as its LF twin: no CR
// reaches a field, a comment or a command's last word.
TEST(ReplayLineEndTest, CrLfScriptPlaysAsItsLfTwin) {
  // A stray CR would show in several places: "铜线" followed by a CR matches no material, "TxtWireD"
  // followed by one names no field, and "0" followed by one is no integer. The final show prints
  // the fields, so a difference in a text reaches the comparison.
  const std::string lf =
      "# diameter, then the material\n  # an indented note\ntype TxtWireD 1\nenter TxtWireD\n"
      "choose 2\ntype CmbWire 铜线\nkey TxtWireLeng 13 0\ntype TxtF 100\nenter TxtF\n"
      "click Label6 3\nmenu P\nshow\n";
  std::string crlf;
  // Going byte by byte is correct for the Chinese text as well: in UTF-8 the byte 0A occurs only
  // as a line feed, never inside a longer sequence.
  for (const char c : lf) {
    if (c == '\n') {
      crlf += '\r';
    }
    crlf += c;
  }
  const RunResult fromLf = RunScript(lf);
  const RunResult fromCrLf = RunScript(crlf);
  EXPECT_EQ(fromLf.status, 0);
  EXPECT_EQ(fromCrLf.status, 0);
  EXPECT_EQ(fromCrLf.err, "");
  // Two runs that both printed nothing would also be equal. This shows that the script had its
  // effect: diameter 1 gives the area 3.1415 / 4, shown as 0.785.
  EXPECT_NE(fromLf.out.find("TxtWireD=1\nTxtWireS=0.785\n"), std::string::npos);
  EXPECT_EQ(fromCrLf.out.find('\r'), std::string::npos);
  EXPECT_EQ(fromCrLf.out, fromLf.out);
}

// The line limit counts the line's own bytes: its CR LF is not among them.
TEST(ReplayLineEndTest, CrLfDoesNotCountTowardsTheLimit) {
  // "show TxtF" is 9 bytes, exactly the limit, though 11 bytes stand in the stream up to and
  // including the LF.
  const RunResult fits = RunScript("show TxtF\r\nshow TxtF\r\n", 9);
  EXPECT_EQ(fits.status, 0);
  EXPECT_EQ(fits.out, "TxtF=\nTxtF=\n");
  const RunResult tooLong = RunScript("show TxtF\r\r\n", 9);
  EXPECT_EQ(tooLong.status, 2);
  EXPECT_EQ(tooLong.err, "wiretools-replay: line 1: line too long\n");
}

// ---- lines it does take

struct GoodScript {
  // Becomes part of the test's name through the lambda at the end of the instantiation. gtest
  // accepts letters, digits and underscores there and requires the names within one instantiation
  // to differ; the other named row types below follow the same rule.
  std::string name;
  std::string script;
  std::string out;
};

// The name alone, because a script spans several lines and would break up the test listing and the
// failure message.
void PrintTo(const GoodScript& good, std::ostream* os) {
  *os << good.name;
}

class ReplayAcceptTest : public testing::TestWithParam<GoodScript> {};

// Status 0 and an empty error text belong together here: a script that is merely cut short by an
// error would still have printed its first lines correctly.
TEST_P(ReplayAcceptTest, RunsToTheEndOfInput) {
  const RunResult result = RunScript(GetParam().script);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, GetParam().out);
  EXPECT_EQ(result.err, "");
}

// "00013" is read as decimal 13 and so is Enter, which gives 2.090 for 1 kHz; -32768 and -0 are
// valid key codes but not Enter, so the second show prints the same depth. After "type NAME" one
// blank belongs to the command and the rest to the text: "type TxtF  1 " types " 1 ", and "type
// TxtHfT " types the empty text, whereas the same line without its last blank is an error.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ReplayAcceptTest,
    testing::Values(
        GoodScript{"EmptyInput", "", ""},
        GoodScript{"LastLineWithoutLineFeed", "show TxtWireLeng", "TxtWireLeng=1\n"},
        GoodScript{"LeadingZerosAndSignedRangeEnds",
                   "type TxtF 1\nkey TxtF 00013 -32768\nshow TxtHfT\nkey TxtF -32768 32767\n"
                   "key TxtF -0 0\nchoose 0002\nclick Label6 -0\nshow TxtHfT\n",
                   "TxtHfT=2.090\nopen www.grelk.example\nTxtHfT=2.090\n"},
        GoodScript{"TypedTextKeepsBlanksNotTheLineEnd",
                   "type TxtF  1 \r\nshow TxtF\ntype TxtHfT \nshow TxtHfT\ntype TxtF 1\r\r\n"
                   "show TxtF\n",
                   "TxtF= 1 \nTxtHfT=\nTxtF=1\r\n"},
        GoodScript{"TypedTextMayHoldHash", "type TxtF #1\nshow TxtF\n#show TxtF\n", "TxtF=#1\n"},
        // Typing into the hidden counter runs its Change handler like a tick.
        GoodScript{"TypedCounterRaisesNotice",
                   "type Txt1 21\ntype Txt1 22\ntype Txt1 22\ntype Txt1 -44\nshow Txt1\n",
                   kNoticeBox + kNoticeBox + "Txt1=-44\n"},
        GoodScript{"NonEnterKeyChangesNothing", "type TxtF 100\nkey TxtF 10 0\nshow TxtHfT\n",
                   "TxtHfT=\n"},
        GoodScript{"KeyOnFieldWithoutKeyDownRow",
                   "key CmbWire 13 0\nenter Txt1\nenter TxtWireS\nshow TxtWireS\n",
                   "TxtWireS=0.000\n"}),
    [](const testing::TestParamInfo<GoodScript>& row) { return row.param.name; });

// ---- the two ends: nothing is read after the end

struct Ending {
  // The line that ends the session; the test adds two more lines that must not be played.
  std::string command;
  std::string out;
};

void PrintTo(const Ending& ending, std::ostream* os) {
  *os << ending.command;
}

class ReplayEndTest : public testing::TestWithParam<Ending> {};

// The "bogus" line is a second guard. If the player went on after the end, it would print a TxtF
// line and then stop with status 2.
TEST_P(ReplayEndTest, PrintsEndAndReadsNothingMore) {
  const RunResult result = RunScript(GetParam().command + "\nshow TxtF\nbogus\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, GetParam().out);
  EXPECT_EQ(result.err, "");
  // Both following lines are still in the stream, so the ending command stops the reading itself
  // and not just the output.
  EXPECT_EQ(result.unread, "show TxtF\nbogus\n");
}

// Both ways out open the page before "end" is printed. The menu command also shows a farewell box
// between the two, and "close" does not, so the order of the requests is fixed by these texts.
INSTANTIATE_TEST_SUITE_P(Paths, ReplayEndTest,
                         testing::Values(Ending{"menu OP",
                                                "open www.grelk.example\nbox 0\n"
                                                "导线换算程序\n"
                                                "祝您工作更轻松！谢谢您的使用！再见！\nend\n"},
                                         Ending{"close", "open www.grelk.example\nend\n"}));

// ---- UTF-8 in, UTF-8 out

struct Utf8Case {
  std::string name;
  std::string typed;  // bytes after "type TxtF "
  std::string shown;  // bytes after "TxtF="
};

void PrintTo(const Utf8Case& utf8, std::ostream* os) {
  *os << utf8.name;
}

class ReplayUtf8Test : public testing::TestWithParam<Utf8Case> {};

// Typing decodes UTF-8 into the field's UTF-16 text, and show encodes it again. Valid input must
// come back byte for byte. std::string carries a NUL through the concatenation, so the row with
// one is tested like the others.
TEST_P(ReplayUtf8Test, TypedBytesShowAsDecodedText) {
  const RunResult result = RunScript("type TxtF " + GetParam().typed + "\nshow TxtF\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "TxtF=" + GetParam().shown + "\n");
}

// Each byte that cannot continue a valid sequence gives its own U+FFFD. E0 must be followed by A0
// to BF, so in E0 80 AF the first byte fails alone and the two continuation bytes after it are
// stray: three replacements. F0 9F 98 is a correct beginning that just stops, hence one. Some
// literals are split because an escape would swallow the digit after it: "\0" followed by 2 in one
// literal is a single octal escape, and "\xBD" followed by 1 is one hexadecimal number.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ReplayUtf8Test,
    testing::Values(
        Utf8Case{"Cjk", "铜包铝线 10A 10H", "铜包铝线 10A 10H"},
        Utf8Case{"TwoByte", "\xC2\xB5m", "\xC2\xB5m"},
        Utf8Case{"OutsideBmp", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        Utf8Case{"Nul",
                 std::string("1\0"
                             "2",
                             3),
                 std::string("1\0"
                             "2",
                             3)},
        Utf8Case{"LoneContinuation", "a\x80z", "a" + kReplacement + "z"},
        Utf8Case{"ImpossibleBytes", "\xFE\xFF\xC0\xC1\xF5",
                 kReplacement + kReplacement + kReplacement + kReplacement + kReplacement},
        // An overlong form: C0 can never start a sequence, so both bytes count.
        Utf8Case{"OverlongTwoByte", "\xC0\xAF", kReplacement + kReplacement},
        Utf8Case{"OverlongThreeByte", "\xE0\x80\xAF", kReplacement + kReplacement + kReplacement},
        Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
        Utf8Case{"AboveUnicode", "\xF4\x90\x80\x80",
                 kReplacement + kReplacement + kReplacement + kReplacement},
        // A truncated sequence is one invalid subsequence, and the byte that
        // cut it short is read afresh.
        Utf8Case{"TruncatedBeforeAscii",
                 "\xE4\xBD"
                 "1",
                 kReplacement + "1"},
        Utf8Case{"TruncatedBeforeLead", "\xF0\x9F\x98\xE9\x93\x9C", kReplacement + "铜"},
        Utf8Case{"TruncatedAtEndOfLine", "\xF0\x9F\x98", kReplacement},
        Utf8Case{"LeadAtEndOfLine", "1\xC3", "1" + kReplacement}),
    [](const testing::TestParamInfo<Utf8Case>& row) { return row.param.name; });

// Calls AppendUtf8 directly, because typed UTF-8 cannot bring in a lone surrogate: an encoded one
// is already replaced while decoding. In a field one arises when the length limit cuts a pair in
// two.
TEST(Utf8EncodeTest, UnpairedSurrogatesAreWrittenAsReplacementCharacter) {
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  // D83D DE00 is a proper pair: 10000 + 3D * 400 + 200, in hexadecimal, is 1F600. The same kind of
  // units in reverse order, low before high, are two unpaired halves and give two replacements. In
  // the last row the leading DE00 is replaced alone and must not disturb the pair that follows it.
  const Case cases[] = {
      {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
      {std::u16string{u'a', char16_t{0xD800}, u'b'}, "a" + kReplacement + "b"},
      {std::u16string{char16_t{0xDC00}, char16_t{0xD800}}, kReplacement + kReplacement},
      {std::u16string{u'1', char16_t{0xDBFF}}, "1" + kReplacement},
      {std::u16string{char16_t{0xDE00}, char16_t{0xD83D}, char16_t{0xDE00}},
       kReplacement + "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    // A new string for each row, since AppendUtf8 adds to what is already there.
    std::string bytes;
    AppendUtf8(bytes, c.text);
    EXPECT_EQ(bytes, c.bytes);
  }
}

// ---- long lines

TEST(ReplayLongLineTest, HundredThousandCharacterTextKeepsWhatAFieldHolds) {
  // 100,000 CJK characters, a 300 KB line: the field keeps the first
  // kFieldMaxUnits of them, one UTF-16 unit each.
  std::string text;
  // Each of these characters is three bytes in UTF-8 but one unit in UTF-16, which keeps the limit
  // on a field apart from the limit on a line's bytes.
  for (int i = 0; i < 100000; ++i) {
    text += "铜";
  }
  const RunResult result = RunScript("type TxtF " + text + "\nshow TxtF\nshow TxtHfT\n");
  EXPECT_EQ(result.status, 0);
  // Three bytes for each unit kept, so the expected text ends on a character boundary. TxtHfT
  // stays empty because no Enter was pressed; typing alone calculates nothing in this panel.
  EXPECT_EQ(result.out, "TxtF=" + text.substr(0, 3 * kFieldMaxUnits) + "\nTxtHfT=\n");
}

// Where the cut falls: on the limit, one past it, inside a surrogate pair,
// and before a digit that the blanks would have joined to the number.
struct CutCase {
  std::string name;
  std::string typed;
  std::string shown;
  // Shows which number was read from the text that was kept, so a cut that was only applied to the
  // displayed text would be noticed.
  std::string area;  // TxtWireS after Enter in TxtWireD
};

void PrintTo(const CutCase& c, std::ostream* os) {
  *os << c.name;
}

class ReplayFieldLimitTest : public testing::TestWithParam<CutCase> {};

// The first show proves what the field holds, the second what the Enter handler made of it.
// Pressing Enter leaves the text of TxtWireD itself unchanged.
TEST_P(ReplayFieldLimitTest, KeepsTheFirstUnits) {
  const CutCase& c = GetParam();
  const RunResult result = RunScript("type TxtWireD " + c.typed +
                                     "\nenter TxtWireD\nshow TxtWireD\nshow TxtWireS\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "TxtWireD=" + c.shown + "\nTxtWireS=" + c.area + "\n");
}

// One less than the limit, so that "1" in front of it fills a field exactly. Dropping one blank
// with substr(1) makes room for one more unit.
const std::string kBlanksToTheLimit(kFieldMaxUnits - 1, ' ');

// In "OneShort" the 5 is the last unit that fits. Blanks are skipped when a number is read, so the
// diameter is 15 and the area 3.1415 * 225 / 4 = 176.709. In "OnePast" the 5 comes one unit later
// and is cut off, which leaves diameter 1 and area 0.785. The half pair in the last row is no
// digit, so the number there is 1 as well.
INSTANTIATE_TEST_SUITE_P(
    Cuts, ReplayFieldLimitTest,
    testing::Values(
        CutCase{"AtTheLimit", "1" + kBlanksToTheLimit, "1" + kBlanksToTheLimit, "0.785"},
        CutCase{"OnePast", "1" + kBlanksToTheLimit + "5", "1" + kBlanksToTheLimit, "0.785"},
        CutCase{"OneShort", "1" + kBlanksToTheLimit.substr(1) + "5",
                "1" + kBlanksToTheLimit.substr(1) + "5", "176.709"},
        // U+1F600 is two units; its first half is the last one kept, and an
        // unpaired half shows as U+FFFD.
        CutCase{"InsideASurrogatePair", "1" + kBlanksToTheLimit.substr(1) + "\xF0\x9F\x98\x80",
                "1" + kBlanksToTheLimit.substr(1) + "\xEF\xBF\xBD", "0.785"}),
    [](const testing::TestParamInfo<CutCase>& row) { return row.param.name; });

TEST(ReplayLongLineTest, LongTextWithANumberInFrontIsCalculated) {
  // Blanks are dropped when the depth is read: 100,000 characters read as 0.2.
  const std::string depth = "0.2" + std::string(99997, ' ');
  const RunResult result =
      RunScript("type TxtHfT " + depth + "\nenter TxtHfT\nshow TxtF\nshow TxtHftMax\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "TxtF=109.2\nTxtHftMax=0.400\n");
}

// Unlike numbers, a material is compared as a whole, so the blanks count and the text matches no
// row. Typing in CmbWire recalculates without Enter: the resistance drops to 0.000000, while the
// area, which does not depend on the material, keeps its 0.785.
TEST(ReplayLongLineTest, LongMaterialTextMatchesNoMaterial) {
  const RunResult result =
      RunScript("type TxtWireD 1\nenter TxtWireD\ntype CmbWire 铜线" + std::string(100000, ' ') +
                "\nshow TxtWireOM\nshow TxtWireS\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "TxtWireOM=0.000000\nTxtWireS=0.785\n");
}

// The cap counts the bytes before the LF: a line of exactly the cap is taken
// whole, one byte more stops the run there, and nothing after is read.
TEST(ReplayLongLineTest, LineBeyondTheCapStopsTheRun) {
  const std::size_t cap = 16;
  // "type TxtF " is 10 bytes, so six sevens bring the line to exactly 16.
  const std::string atCap = "type TxtF " + std::string(cap - 10, '7');
  const RunResult kept = RunScript(atCap + "\nshow TxtF\n", cap);
  EXPECT_EQ(kept.status, 0);
  EXPECT_EQ(kept.out, "TxtF=777777\n");

  const RunResult stopped = RunScript("show TxtF\n" + atCap + "7\nshow TxtF\n", cap);
  EXPECT_EQ(stopped.status, 2);
  EXPECT_EQ(stopped.out, "TxtF=\n");
  EXPECT_EQ(stopped.err, "wiretools-replay: line 2: line too long\n");
  // The leading LF is still there: the player gave up at the 17th byte without looking for the end
  // of the line. An endless line therefore costs no more than the cap to refuse.
  EXPECT_EQ(stopped.unread, "\nshow TxtF\n");
}

// ---- one line for each text a desktop request carries

TEST(EscapedLineTest, BackslashCarriageReturnAndLineFeedAreWrittenOut) {
  // Text in UTF-16 as the model hands it to the desktop, and the UTF-8 line expected for it.
  struct Case {
    std::u16string text;
    std::string line;
  };
  const Case cases[] = {
      {u"", ""},
      {u"a\\b", "a\\\\b"},
      // A literal backslash-n must stay apart from a line feed.
      {u"\\n", "\\\\n"},
      {u"\n", "\\n"},
      {u"\n\r\n\r", "\\n\\r\\n\\r"},
      {u"\r\\\r", "\\r\\\\\\r"},
      {u"tab\tstays", "tab\tstays"},
      {u"再见！", "再见！"},
  };
  for (const Case& c : cases) {
    // The line feed and carriage return must not reach the output raw, because each text takes one
    // output line. Other characters, a tab included, pass through and are only encoded as UTF-8.
    EXPECT_EQ(EscapedLine(c.text), c.line);
  }
}

// ---- the program: options, file arguments, read and write errors

// Where the program's standard input comes from and its output goes.
enum class Input { File, Directory, Closed, WriteOnly };
// ReaderGone: a pipe whose read end is closed before the program starts, so
// its first write fails with EPIPE (SIGPIPE in its default state).
enum class Output { Captured, Full, Closed, ReaderGone };

// One start of the real program. The name also serves as the stem of the row's .stdin, .out and
// .err files, so two rows with one name would overwrite each other's results.
struct CommandCase {
  std::string name;
  std::vector<std::string> args;  // "@NAME" is the path of script file NAME
  Input input;
  std::string stdinScript;  // Input::File: its content
  Output output;
  // The exit status, or 128 plus the signal number if a signal ended the program. A program killed
  // by SIGPIPE would thus show as a nonzero status and not as the quiet 0 that the rows with a
  // departed reader expect.
  int status;
  // A trailing "..." means that the output only has to begin with the text before it. For the
  // other kinds of output nothing is collected, and the row leaves this empty.
  std::string out;  // Output::Captured: all of it
  // Compared in full, with the work directory and its final slash shown as "@".
  std::string err;
};

void PrintTo(const CommandCase& c, std::ostream* os) {
  *os << c.name;
}

// Script files the rows name; the second has no final LF, the way cat joins.
const std::vector<std::pair<std::string, std::string>> kScriptFiles = {
    {"typed", "type TxtF 1"},
    {"enter", "00\nenter TxtF\nshow TxtHfT\n"},
    {"depth", "type TxtF 100\nenter TxtF\nshow TxtHfT\n"},
    {"bad", "show TxtF\nbogus\nshow TxtF\n"},
    // One byte beyond the program's own cap, so the figure itself is checked.
    {"overlong", "show TxtF\n" + std::string(kMaxLineBytes + 1, 'x') + "\nshow TxtF\n"},
};

// Binary mode and stream buffer iterators keep each byte, blanks and line ends included. A file
// that cannot be opened reads as an empty string.
std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs each row in a child process, because closed descriptors, a full device and exit statuses
// cannot be tried on RunReplay through string streams. The rows share one directory, created
// before the first of them and removed after the last.
class ReplayCommandTest : public testing::TestWithParam<CommandCase> {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test programs that run side by side out of each other's files. The
    // final slash is needed because file names are simply appended, and because it must vanish
    // together with the directory when a path is shortened to "@".
    workDir = testing::TempDir() + "replay_command_" + std::to_string(::getpid()) + "/";
    // mkdir also fails when the directory already exists, so the tests do not start among files
    // left by something else.
    ASSERT_EQ(::mkdir(workDir.c_str(), 0700), 0);
    for (const auto& [name, content] : kScriptFiles) {
      // The temporary stream closes at the end of this statement, which puts the content in the
      // file before any child can open it.
      std::ofstream(workDir + name + ".replay", std::ios::binary) << content;
    }
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(workDir); }

  // Runs the real program with the row's descriptors; out and err land in files.
  static RunResult Run(const CommandCase& c) {
    // The program's path comes first and is used twice: as the file to execute and as the
    // program's own argv[0].
    std::vector<std::string> args{WIRETOOLS_REPLAY_PLAYER};
    for (const std::string& arg : c.args) {
      // "@typed" becomes the path of typed.replay in the work directory. Options and "-" go
      // through as they are. "@missing" is also turned into a path, but kScriptFiles has no such
      // entry, which is how that row gets a file that does not exist.
      args.push_back(arg.starts_with('@') ? workDir + arg.substr(1) + ".replay" : arg);
    }
    const std::string stdinPath = workDir + c.name + ".stdin";
    // Written for each row, even one with no use for it, so that Input::WriteOnly has a file to
    // open as well.
    std::ofstream(stdinPath, std::ios::binary) << c.stdinScript;
    const std::string outPath = workDir + c.name + ".out";
    const std::string errPath = workDir + c.name + ".err";

    // The child must never return into gtest, or the remaining tests would run twice. It leaves
    // through execv or, if that fails, through _exit with status 127, which no row expects.
    const pid_t child = ::fork();
    if (child == 0) {
      // A value of -1 stands for a closed descriptor: nothing is moved to 0 later, and the program
      // starts without a standard input.
      int in = -1;
      switch (c.input) {
        case Input::File:
          in = ::open(stdinPath.c_str(), O_RDONLY);
          break;
        // Opening a directory for reading succeeds; it is the first read that fails, with EISDIR.
        // The error therefore has to be noticed while reading and must not pass for an empty
        // input.
        case Input::Directory:
          in = ::open(workDir.c_str(), O_RDONLY | O_DIRECTORY);
          break;
        // Here descriptor 0 is open but cannot be read. The read fails with EBADF, just as it does
        // for a closed descriptor, so both rows expect the same message.
        case Input::WriteOnly:
          in = ::open(stdinPath.c_str(), O_WRONLY);
          break;
        case Input::Closed:
          break;
      }
      int out = -1;
      switch (c.output) {
        case Output::Captured:
          out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
          break;
        // A Linux device on which each write fails with ENOSPC, like a disk without free space.
        case Output::Full:
          out = ::open("/dev/full", O_WRONLY);
          break;
        // With the read end closed, a write to the pipe raises SIGPIPE. The signal is set back to
        // its default after this switch because an ignored signal stays ignored across execv, and
        // the result would then depend on how the test itself was started. Status 126 marks a pipe
        // that could not be made.
        case Output::ReaderGone: {
          int ends[2];
          if (::pipe(ends) != 0) {
            ::_exit(126);
          }
          ::close(ends[0]);
          out = ends[1];
          break;
        }
        case Output::Closed:
          break;
      }
      ::signal(SIGPIPE, SIG_DFL);
      // Standard error always goes to a file, also where standard output is closed or full, since
      // that is where the program has to report it.
      const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      // Every descriptor above 2 first, so that none lands on 0 or 1 by chance.
      if (in >= 0) {
        ::dup2(in, 10);
        ::close(in);
      }
      // Descriptors 10 and 11 are only parking places. They keep input and output out of the way
      // while 0 and 1 are closed, and each is closed again once its copy is in place.
      if (out >= 0) {
        ::dup2(out, 11);
        ::close(out);
      }
      ::dup2(err, 2);
      ::close(err);
      ::close(0);
      ::close(1);
      // dup2 names its target, so a closed input really leaves 0 free. A plain open or dup at this
      // point would take the lowest free number and could hand the output file to the program as
      // its input.
      if (in >= 0) {
        ::dup2(10, 0);
        ::close(10);
      }
      if (out >= 0) {
        ::dup2(11, 1);
        ::close(11);
      }
      // execv wants an array of pointers to NUL-terminated strings. These pointers lead into args,
      // which must not change from here on.
      std::vector<char*> argv;
      argv.reserve(args.size() + 1);
      for (std::string& arg : args) {
        argv.push_back(arg.data());
      }
      // execv finds the end of the arguments by this null pointer; the extra place was reserved
      // for it.
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    // Waiting comes before the files are read: once the child has ended, its output is complete.
    int status = 0;
    ::waitpid(child, &status, 0);
    RunResult result;
    // A normal exit gives its own status; otherwise the signal number is added to 128, the way a
    // shell reports it.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // The .out file is created for captured output alone, so there is nothing to read for the
    // other kinds.
    result.out = c.output == Output::Captured ? ReadWhole(outPath) : "";
    result.err = ReadWhole(errPath);
    return result;
  }

  // Static because the suite's setup fills it once for all rows. The rows themselves are written
  // without knowing the path, which is why they use "@NAME".
  static std::string workDir;
};

std::string ReplayCommandTest::workDir;

TEST_P(ReplayCommandTest, ExitStatusOutputAndOneLineOnError) {
  const CommandCase& c = GetParam();
  const RunResult result = Run(c);
  EXPECT_EQ(result.status, c.status);
  // The help row gives its first line and "...", so its other lines may be reworded without
  // touching this test. On a mismatch the whole output is printed, as EXPECT_TRUE alone would show
  // just "false".
  if (c.out.ends_with("...")) {
    EXPECT_TRUE(result.out.starts_with(c.out.substr(0, c.out.size() - 3))) << result.out;
  } else {
    EXPECT_EQ(result.out, c.out);
  }
  std::string err = result.err;
  // Paths of the script files show as @NAME.
  for (std::size_t at = err.find(workDir); at != std::string::npos; at = err.find(workDir)) {
    err.replace(at, workDir.size(), "@");
  }
  EXPECT_EQ(err, c.err);
}

// The depth for 100 kHz. A frequency of 1, as "@typed" holds on its own, would give 2.090, so this
// text also proves that the two parts of the number were joined.
const std::string kDepth100 = "TxtHfT=0.209\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayCommandTest,
    testing::Values(CommandCase{"DirectoryAsInput",
                                {},
                                Input::Directory,
                                "",
                                Output::Captured,
                                2,
                                "",
                                "wiretools-replay: standard input: Is a directory\n"},
                    CommandCase{"ClosedInput",
                                {},
                                Input::Closed,
                                "",
                                Output::Captured,
                                2,
                                "",
                                "wiretools-replay: standard input: Bad file descriptor\n"},
                    CommandCase{"WriteOnlyInput",
                                {},
                                Input::WriteOnly,
                                "",
                                Output::Captured,
                                2,
                                "",
                                "wiretools-replay: standard input: Bad file descriptor\n"},
                    CommandCase{"FullOutput",
                                {},
                                Input::File,
                                "show\n",
                                Output::Full,
                                2,
                                "",
                                "wiretools-replay: standard output: No space left on device\n"},
                    // A reader that has gone (as "| head -1" leaves it) ends
                    // the run quietly: no message and status 0.
                    CommandCase{"ReaderGone",
                                {},
                                Input::File,
                                "show\n",
                                Output::ReaderGone,
                                0,
                                "",
                                ""},
                    CommandCase{"HelpToAReaderGone",
                                {"--help"},
                                Input::Closed,
                                "",
                                Output::ReaderGone,
                                0,
                                "",
                                ""},
                    CommandCase{"ClosedOutput",
                                {},
                                Input::File,
                                "show TxtF\n",
                                Output::Closed,
                                2,
                                "",
                                "wiretools-replay: standard output: Bad file descriptor\n"},
                    CommandCase{"LineBeyondTheCap",
                                {"@overlong"},
                                Input::Closed,
                                "",
                                Output::Captured,
                                2,
                                "TxtF=\n",
                                "wiretools-replay: line 2: line too long\n"},
                    CommandCase{"Help",
                                {"--help"},
                                Input::Closed,
                                "",
                                Output::Captured,
                                0,
                                "Usage: wiretools-replay [FILE]...\n...",
                                ""},
                    CommandCase{"HelpToFullOutput",
                                {"--help"},
                                Input::Closed,
                                "",
                                Output::Full,
                                2,
                                "",
                                "wiretools-replay: standard output: No space left on device\n"},
                    CommandCase{"Version",
                                {"--version"},
                                Input::Closed,
                                "",
                                Output::Captured,
                                0,
                                "wiretools-replay " WIRETOOLS_VERSION "\n",
                                ""},
                    // The files are one input, joined as cat joins them.
                    CommandCase{"FileArguments",
                                {"@typed", "@enter"},
                                Input::Closed,
                                "",
                                Output::Captured,
                                0,
                                kDepth100,
                                ""},
                    CommandCase{"DashIsStandardInput",
                                {"@typed", "-"},
                                Input::File,
                                "00\nenter TxtF\nshow TxtHfT\n",
                                Output::Captured,
                                0,
                                kDepth100,
                                ""},
                    CommandCase{"NoArgumentsReadStandardInput",
                                {},
                                Input::File,
                                "type TxtF 100\nenter TxtF\nshow TxtHfT\n",
                                Output::Captured,
                                0,
                                kDepth100,
                                ""},
                    // Lines count through all the files.
                    CommandCase{"BadLineInTheSecondFile",
                                {"@depth", "@bad"},
                                Input::Closed,
                                "",
                                Output::Captured,
                                2,
                                kDepth100 + "TxtF=100\n",
                                "wiretools-replay: line 5: unknown command 'bogus'\n"},
                    CommandCase{"MissingFileAfterAGoodOne",
                                {"@depth", "@missing", "@bad"},
                                Input::Closed,
                                "",
                                Output::Captured,
                                2,
                                kDepth100,
                                "wiretools-replay: @missing.replay: No such file or directory\n"},
                    CommandCase{"UnknownOption",
                                {"--frobnicate", "@bad"},
                                Input::Closed,
                                "",
                                Output::Captured,
                                2,
                                "",
                                "wiretools-replay: unknown option '--frobnicate'\n"
                                "Try 'wiretools-replay --help' for more.\n"},
                    CommandCase{"ShortUnknownOption",
                                {"-h"},
                                Input::Closed,
                                "",
                                Output::Captured,
                                2,
                                "",
                                "wiretools-replay: unknown option '-h'\n"
                                "Try 'wiretools-replay --help' for more.\n"},
                    CommandCase{"DoubleDashEndsOptions",
                                {"--", "--help"},
                                Input::Closed,
                                "",
                                Output::Captured,
                                2,
                                "",
                                "wiretools-replay: --help: No such file or directory\n"}),
    [](const testing::TestParamInfo<CommandCase>& row) { return row.param.name; });

}  // namespace
}  // namespace wiretools
