// What a golden replay cannot show: the errors (status, the one line on
// standard error, and that the rest of the input stays unread), the decoding
// of invalid UTF-8, very long lines and the escaping of message-box texts.
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/replay_player.h"

namespace wiretools {
namespace {

struct RunResult {
  int status;
  std::string out;
  std::string err;
  std::string unread;  // what RunReplay left in the input stream
};

RunResult RunScript(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out;
  std::ostringstream err;
  RunResult result;
  result.status = RunReplay(in, out, err);
  result.out = out.str();
  result.err = err.str();
  in.clear();
  result.unread.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return result;
}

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
  std::string line;
  std::string reason;  // after "wiretools-replay: line 2: "
};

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

INSTANTIATE_TEST_SUITE_P(
    Lines, ReplayErrorTest,
    testing::Values(
        BadLine{"frobnicate", "unknown command 'frobnicate'"},
        BadLine{"Show", "unknown command 'Show'"},
        // Lines end at LF only: the CR belongs to the word.
        BadLine{"show\r", "unknown command 'show\\x0D'"}, BadLine{" show", "unknown command ''"},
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
        BadLine{"key TxtWireD 13 0\r", "'0\\x0D' is not a decimal 16-bit integer"},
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
  const RunResult result = RunScript("# a comment\n\n#\nshow TxtF\n\nbogus\ntick\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "TxtF=\n");
  EXPECT_EQ(result.err, "wiretools-replay: line 6: unknown command 'bogus'\n");
  EXPECT_EQ(result.unread, "tick\n");
}

// ---- lines it does take

struct GoodScript {
  std::string name;
  std::string script;
  std::string out;
};

void PrintTo(const GoodScript& good, std::ostream* os) {
  *os << good.name;
}

class ReplayAcceptTest : public testing::TestWithParam<GoodScript> {};

TEST_P(ReplayAcceptTest, RunsToTheEndOfInput) {
  const RunResult result = RunScript(GetParam().script);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, GetParam().out);
  EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ReplayAcceptTest,
    testing::Values(
        GoodScript{"EmptyInput", "", ""},
        GoodScript{"LastLineWithoutLineFeed", "show TxtWireLeng", "TxtWireLeng=1\n"},
        GoodScript{"LeadingZerosAndSignedRangeEnds",
                   "type TxtF 1\nkey TxtF 00013 -32768\nshow TxtHfT\nkey TxtF -32768 32767\n"
                   "key TxtF -0 0\nchoose 0002\nclick Label6 -0\nshow TxtHfT\n",
                   "TxtHfT=2.090\nopen www.grelk.example\nTxtHfT=2.090\n"},
        GoodScript{"TypedTextKeepsBlanksAndCarriageReturn",
                   "type TxtF  1 \r\nshow TxtF\ntype TxtHfT \nshow TxtHfT\n",
                   "TxtF= 1 \r\nTxtHfT=\n"},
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
  std::string command;
  std::string out;
};

void PrintTo(const Ending& ending, std::ostream* os) {
  *os << ending.command;
}

class ReplayEndTest : public testing::TestWithParam<Ending> {};

TEST_P(ReplayEndTest, PrintsEndAndReadsNothingMore) {
  const RunResult result = RunScript(GetParam().command + "\nshow TxtF\nbogus\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, GetParam().out);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.unread, "show TxtF\nbogus\n");
}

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

TEST_P(ReplayUtf8Test, TypedBytesShowAsDecodedText) {
  const RunResult result = RunScript("type TxtF " + GetParam().typed + "\nshow TxtF\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "TxtF=" + GetParam().shown + "\n");
}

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

TEST(Utf8EncodeTest, UnpairedSurrogatesAreWrittenAsReplacementCharacter) {
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  const Case cases[] = {
      {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
      {std::u16string{u'a', char16_t{0xD800}, u'b'}, "a" + kReplacement + "b"},
      {std::u16string{char16_t{0xDC00}, char16_t{0xD800}}, kReplacement + kReplacement},
      {std::u16string{u'1', char16_t{0xDBFF}}, "1" + kReplacement},
      {std::u16string{char16_t{0xDE00}, char16_t{0xD83D}, char16_t{0xDE00}},
       kReplacement + "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    std::string bytes;
    AppendUtf8(bytes, c.text);
    EXPECT_EQ(bytes, c.bytes);
  }
}

// ---- long lines

TEST(ReplayLongLineTest, HundredThousandCharacterTextIsKeptWhole) {
  // 100,000 CJK characters: a 300 KB line, and as many UTF-16 code units.
  std::string text;
  for (int i = 0; i < 100000; ++i) {
    text += "铜";
  }
  const RunResult result = RunScript("type TxtF " + text + "\nshow TxtF\nshow TxtHfT\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "TxtF=" + text + "\nTxtHfT=\n");
}

TEST(ReplayLongLineTest, LongTextWithANumberInFrontIsCalculated) {
  // Blanks are dropped when the depth is read: 100,000 characters read as 0.2.
  const std::string depth = "0.2" + std::string(99997, ' ');
  const RunResult result =
      RunScript("type TxtHfT " + depth + "\nenter TxtHfT\nshow TxtF\nshow TxtHftMax\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "TxtF=109.2\nTxtHftMax=0.400\n");
}

TEST(ReplayLongLineTest, LongMaterialTextMatchesNoMaterial) {
  const RunResult result =
      RunScript("type TxtWireD 1\nenter TxtWireD\ntype CmbWire 铜线" + std::string(100000, ' ') +
                "\nshow TxtWireOM\nshow TxtWireS\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "TxtWireOM=0.000000\nTxtWireS=0.785\n");
}

// ---- one line for each text a desktop request carries

TEST(EscapedLineTest, BackslashCarriageReturnAndLineFeedAreWrittenOut) {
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
    EXPECT_EQ(EscapedLine(c.text), c.line);
  }
}

}  // namespace
}  // namespace wiretools
