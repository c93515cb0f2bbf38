// A million events through the calculator model, directly and through the
// replay player, must not grow the peak resident memory beyond a small fixed
// bound once the first hundred thousand have warmed up the allocator: nothing
// may pile up per event (recorded requests, list items, open notices, output).
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "formulas/value.h"
#include "panels/desktop.h"
#include "panels/field.h"
#include "panels/frm_wire_tools.h"
#include "tests/robust/peak_memory.h"
#include "tests/support/counting_desktop.h"
#include "tools/replay_player.h"

namespace wiretools {
namespace {

constexpr long kWarmUpEvents = 100'000;
constexpr long kEvents = 1'000'000;
constexpr long kAllowedGrowthKiB = 2L * 1024;

// Short decimal texts that change from event to event: 0.01 to 9.99 and back.
std::u16string Hundredths(long i) {
  return NumberText(static_cast<double>(1 + i % 999) / 100);
}

// One event of a user who keeps every panel busy; ticks come every 12th event.
void Deliver(FrmWireTools& model, long i) {
  const long round = i / 12;
  switch (i % 12) {
    case 0:
      model.SetText(Field::TxtWireD, Hundredths(i));
      break;
    case 1:
      model.KeyDown(Field::TxtWireD, kEnterKey, 0);
      break;
    case 2:
      model.SetText(Field::TxtLitzD, Hundredths(i / 7) + u"0");  // each edit runs the Litz panel
      break;
    case 3:
      model.SetText(Field::TxtLitzP, NumberText(static_cast<double>(i % 400)));
      model.KeyDown(Field::TxtLitzP, kEnterKey, 1);
      break;
    case 4:
      if (round % 2 == 0) {
        model.SelectItem(static_cast<int>(round % 3));
      } else {
        model.SetText(Field::CmbWire, round % 3 == 0 ? u"铜线 " : u"铜线");
      }
      break;
    case 5:
      model.SetText(Field::TxtFoilTh, Hundredths(i / 3));
      model.KeyDown(Field::TxtFoilTh, kEnterKey, 0);
      break;
    case 6:
      model.KeyDown(Field::TxtFoilLeng, kEnterKey, 2);
      break;
    case 7:
      model.SetText(Field::TxtF, Hundredths(i) + u"00");
      model.KeyDown(Field::TxtF, kEnterKey, 0);
      break;
    case 8:
      model.KeyDown(Field::TxtHfT, kEnterKey, 4);
      break;
    case 9:
      model.Tim1Timer();
      break;
    case 10:
      if (round % 2 == 0) {
        model.Click("Label5", static_cast<std::int16_t>(round % 4 / 2));
      } else {
        model.Click("P");
      }
      break;
    default:
      model.SetText(Field::TxtAwg, Hundredths(i) + u"# ");
      model.KeyDown(Field::TxtAwg, static_cast<std::int16_t>(round % 2 == 0 ? kEnterKey : 65), 0);
      break;
  }
}

TEST(LongRunMemory, MillionEventsThroughTheModel) {
  if (kUnderAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer's quarantine and padding distort the resident size";
  }
  CountingDesktop desktop;
  FrmWireTools model(desktop);
  model.Load();
  long i = 0;
  for (; i < kWarmUpEvents; ++i) {
    Deliver(model, i);
  }
  const long warmKiB = PeakResidentKiB();
  ASSERT_GT(warmKiB, 0) << "no VmHWM in /proc/self/status";
  for (; i < kWarmUpEvents + kEvents; ++i) {
    Deliver(model, i);
  }
  const long finalKiB = PeakResidentKiB();

  EXPECT_LE(finalKiB - warmKiB, kAllowedGrowthKiB)
      << "peak resident memory after warm-up " << warmKiB << " KiB, after a million events "
      << finalKiB << " KiB";
  // Every event took effect: the counter holds the ticks, and the notices came.
  const long ticks = (kWarmUpEvents + kEvents + 2) / 12;
  EXPECT_EQ(model.Text(Field::Txt1), NumberText(static_cast<double>(ticks)));
  EXPECT_EQ(desktop.notices, ticks / 22);
  EXPECT_EQ(desktop.opened + desktop.printed, (kWarmUpEvents + kEvents + 1) / 12);
  EXPECT_EQ(model.Items().size(), kMaterials.size());
  EXPECT_EQ(desktop.ended, 0);
}

// A replay script of `lines` lines, made up as it is read, so that the
// script itself takes no memory.
class GeneratedScript final : public std::streambuf {
 public:
  explicit GeneratedScript(long lines) : lines_(lines) {}

 protected:
  int_type underflow() override {
    if (gptr() != nullptr && gptr() < egptr()) {
      return traits_type::to_int_type(*gptr());
    }
    if (next_ == lines_) {
      return traits_type::eof();
    }
    line_ = next_ + 1 == lines_ ? std::string("show Txt1") : LineAt(next_);
    line_ += '\n';
    ++next_;
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  static std::string LineAt(long i) {
    const long round = i / 12;
    const std::string hundredths = std::to_string(1 + i % 999) + "e-2";
    switch (i % 12) {
      case 0:
        return "type TxtWireD " + hundredths;
      case 1:
        return "enter TxtWireD";
      case 2:
        return "type TxtLitzD 0." + std::to_string(1 + i % 97);
      case 3:
        return "type TxtLitzP " + std::to_string(i % 400);
      case 4:
        return "enter TxtLitzP";
      case 5:
        return "choose " + std::to_string(round % 3);
      case 6:
        return "type TxtFoilTh " + hundredths;
      case 7:
        return "enter TxtFoilLeng";
      case 8:
        return "type TxtF " + std::to_string(i % 5000);
      case 9:
        return "tick";
      case 10:
        return round % 2 == 0 ? "click Label6 " + std::to_string(round % 7) : "menu P";
      default:
        return round % 3 == 0 ? "show" : "key TxtAwg 65 1";
    }
  }

  long lines_;
  long next_ = 0;
  std::string line_;
};

// Counts what is written and keeps only the last line.
class LastLineSink final : public std::streambuf {
 public:
  long long bytes = 0;
  std::string lastLine;

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) {
      ++bytes;
      if (c == '\n') {
        finished_ = true;
      } else {
        if (finished_) {
          lastLine.clear();
          finished_ = false;
        }
        lastLine += traits_type::to_char_type(c);
      }
    }
    return c;
  }

 private:
  bool finished_ = false;
};

struct ReplayRun {
  int status;
  std::string error;
  std::string lastLine;
};

ReplayRun Replay(long lines) {
  GeneratedScript script(lines);
  std::istream in(&script);
  LastLineSink sink;
  std::ostream out(&sink);
  std::ostringstream err;
  const int status = RunReplay(in, out, err);
  return {status, err.str(), sink.lastLine};
}

TEST(LongRunMemory, MillionLinesThroughTheReplayPlayer) {
  if (kUnderAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer's quarantine and padding distort the resident size";
  }
  const ReplayRun warmUp = Replay(kWarmUpEvents);
  ASSERT_EQ(warmUp.status, 0) << warmUp.error;
  const long warmKiB = PeakResidentKiB();
  ASSERT_GT(warmKiB, 0) << "no VmHWM in /proc/self/status";

  const ReplayRun run = Replay(kEvents);
  const long finalKiB = PeakResidentKiB();

  ASSERT_EQ(run.status, 0) << run.error;
  EXPECT_EQ(run.error, "");
  // Ticks are every 12th line of the million, the last line excepted.
  EXPECT_EQ(run.lastLine, "Txt1=" + std::to_string((kEvents - 1 + 2) / 12));
  EXPECT_LE(finalKiB - warmKiB, kAllowedGrowthKiB)
      << "peak resident memory after " << kWarmUpEvents << " lines " << warmKiB
      << " KiB, after a million " << finalKiB << " KiB";
}

}  // namespace
}  // namespace wiretools
