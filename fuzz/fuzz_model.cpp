// The calculator model under arbitrary sequences of window events: texts of
// any UTF-16 units typed into any field (CmbWire and Txt1 included), whole or
// a key at a time; key codes (mostly Enter) with any shift state; choices in
// the material list, in range or not; ticks, also delivered while the notice
// box is open, as the toolkit's modal loop does; label clicks, both menu
// commands and the close button.
//
// After every event: each field a handler wrote is empty or a well-formed
// text of its pattern, unless the user typed it since; a handler writes only
// the fields of its own panel; the view is told of every change; keys other
// than Enter change nothing; the desktop sees exactly the requests of the
// event; and once the program has ended nothing happens any more.
#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "formulas/value.h"
#include "fuzz/fuzz_support.h"
#include "panels/desktop.h"
#include "panels/field.h"
#include "panels/frm_wire_tools.h"
#include "panels/vendor_settings.h"

namespace wiretools::fuzz {
namespace {

using FieldBits = std::bitset<kFieldCount>;

FieldBits SetOf(std::initializer_list<Field> fields) {
  return FieldBits(wiretools::FieldSet(fields).Bits());
}

// What the handlers of an event may write: its row of the dispatch table.
FieldBits WritesOf(Field field, Event event) {
  return FieldBits(field_rules::WritesOf(field, event).Bits());
}
using field_rules::IsWellFormed;

// The rows of one kind of control, in table order.
std::vector<const DispatchRow*> RowsOf(Source source) {
  std::vector<const DispatchRow*> rows;
  for (const DispatchRow& row : kDispatchTable) {
    if (row.source == source) {
      rows.push_back(&row);
    }
  }
  return rows;
}

// Equality by length and bytes: after most events most fields are untouched,
// and comparing them unit by unit (as std::u16string's operator== does, with
// every load checked by the address sanitizer) cost more than the event.
bool SameText(const std::u16string& a, const std::u16string& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

std::u16string Decimal(long long n) {
  return Widen(std::to_string(n));
}

enum class Call { FontName, FontSize, Caption, Notice, Farewell, Open, Print, End, Other };

class Harness;

// Answers every box at once, records each request, and delivers ticks from
// inside an open box when asked to.
class RecordingDesktop final : public Desktop {
 public:
  explicit RecordingDesktop(Harness& harness) : harness_(harness) {}

  void StartTimer() override { calls.push_back(Call::Other); }
  std::u16string TimeOfDayText() override { return u"08:15:30"; }
  void SetClockFontName(std::u16string_view family) override {
    Check(family == u"times new roman", "clock font name", family);
    calls.push_back(Call::FontName);
  }
  void SetClockFontSize(double points) override {
    Check(points == 24, "clock font size");
    calls.push_back(Call::FontSize);
  }
  void SetClockCaption(std::u16string_view caption) override {
    Check(caption == u"现在是：08:15:30", "clock caption", caption);
    calls.push_back(Call::Caption);
  }
  void MessageBox(std::u16string_view prompt, std::int32_t style,
                  std::u16string_view caption) override;
  void OpenWebAddress(std::u16string_view address) override {
    Check(address == kVendorWebAddress, "only the vendor address is opened", address);
    calls.push_back(Call::Open);
  }
  void PrintWindow() override { calls.push_back(Call::Print); }
  void EndProgram() override { calls.push_back(Call::End); }

  std::vector<Call> calls;
  int boxDepth = 0;
  int ticksInsideNextNotice = 0;

 private:
  Harness& harness_;
};

class Harness final : public FieldObserver {
 public:
  Harness() : desktop_(*this), model_(desktop_) {
    model_.SetObserver(this);
    model_.Load();
    Check(model_.Items().size() == kMaterials.size(), "the material list after start-up");
    Check(model_.SelectedIndex() == 0 && model_.Text(Field::CmbWire) == kMaterials[0].listText,
          "the first material is selected at start-up");
    for (const FieldRow& row : kFieldTable) {
      const auto i = static_cast<std::size_t>(row.field);
      userOwned_.set(i, !IsWellFormed(row.field, row.initial));
      before_[i] = model_.Text(row.field);
    }
    CheckFields(WritesOf(Field::CmbWire, Event::Click));
  }

  void FieldWritten(Field field) override {
    notified_.set(static_cast<std::size_t>(field));
    // A cascade that does not end shows up here long before the stack runs out.
    Check(++writesThisEvent_ < 256, "a bounded number of writes per event");
  }
  void ListChanged() override {}

  void Run(ByteReader& input) {
    while (!input.AtEnd()) {
      const std::uint8_t op = input.Byte();
      if (op < 64) {
        Type(FieldFrom(input), input.Text(24));
      } else if (op < 96) {  // one key at a time, the way the user types
        const Field field = FieldFrom(input);
        std::u16string text = model_.Text(field);
        const std::uint8_t what = input.Byte();
        if (what < 32 && !text.empty()) {
          text.pop_back();
        } else {
          text += what < 0x80 ? static_cast<char16_t>(what) : static_cast<char16_t>(input.Unit());
        }
        Type(field, text);
      } else if (op < 160) {
        const Field field = FieldFrom(input);
        const std::uint8_t k = input.Byte();
        const std::int16_t keyCode = k < 200 ? kEnterKey : input.Int16();
        const std::int16_t shift = k % 2 == 0 ? static_cast<std::int16_t>(k % 8) : input.Int16();
        Key(field, keyCode, shift);
      } else if (op < 176) {
        Choose(static_cast<int>(input.Byte() % 6) - 1);
      } else if (op < 208) {
        desktop_.ticksInsideNextNotice = input.Byte() % 32;
        // Up to 8 ticks a run, three runs to the first notice: every tick
        // costs a whole recalculation of the counter, and long runs made most
        // of the time of a session. One check for the run: each tick writes
        // only Txt1, and the count and the notices are checked at its end.
        const int ticks = 1 + input.Byte() % 8;
        Begin();
        for (int i = 0; i < ticks; ++i) {
          Tick();
        }
        End(FieldBits(FindRow(kTimerName, Event::Timer)->writes.Bits()), std::nullopt);
      } else if (op < 224) {
        // Any element index: the click reaches the same handler whatever it is.
        static const std::vector<const DispatchRow*> kLabelArrays = RowsOf(Source::LabelArray);
        const DispatchRow& row = *kLabelArrays[op % kLabelArrays.size()];
        const std::int16_t index = input.Int16();
        Begin();
        Check(model_.Click(row.name, index), "a label array takes its click");
        End(FieldBits(row.writes.Bits()), std::vector<Call>{Call::Open});
      } else if (op < 236) {
        Begin();
        Check(model_.Click("P"), "the menu has P");
        End(FieldBits(FindRow("P", Event::Click)->writes.Bits()), std::vector<Call>{Call::Print});
      } else if (op < 248) {
        std::int16_t cancel = input.Int16();
        const std::int16_t given = cancel;
        Begin();
        model_.Unload(cancel);
        End({}, std::vector<Call>{Call::Open});
        Check(cancel == given, "Unload leaves the cancel flag as it came");
      } else if (op == 255 && input.Byte() < 8) {
        Begin();
        Check(model_.Click("OP"), "the menu has OP");
        End(FieldBits(FindRow("OP", Event::Click)->writes.Bits()),
            std::vector<Call>{Call::Open, Call::Farewell, Call::End});
        Check(model_.Ended(), "the program has ended after OP");
      }
    }
  }

  // Called by the desktop when a box opens.
  void NoticeShown() {
    Check(desktop_.boxDepth == 1, "notices never pile up");
    const double count = std::nearbyint(ReadNumber(model_.Text(Field::Txt1)));
    Check(std::fmod(count, 22) == 0, "a notice only at a multiple of 22", model_.Text(Field::Txt1));
    ++notices_;
    // Ticks keep coming while the box is open.
    const int ticks = desktop_.ticksInsideNextNotice;
    desktop_.ticksInsideNextNotice = 0;
    for (int i = 0; i < ticks; ++i) {
      Tick();
    }
  }

 private:
  static Field FieldFrom(ByteReader& input) {
    return static_cast<Field>(input.Byte() % kFieldCount);
  }

  void Type(Field field, const std::u16string& text) {
    Begin();
    model_.SetText(field, text);
    if (ended_) {
      End({});
      return;
    }
    // Only ticks inside a notice that the typed counter brought up may
    // replace what was typed.
    const bool kept = model_.Text(field) == text;
    Check(kept || field == Field::Txt1, "a typed text is kept", text);
    const bool changed = text != before_[static_cast<std::size_t>(field)];
    if (kept) {
      // The user's own edit is no handler write.
      notified_.reset(static_cast<std::size_t>(field));
      before_[static_cast<std::size_t>(field)] = text;
      userOwned_.set(static_cast<std::size_t>(field));
    }
    if (field == Field::Txt1) {
      counterPristine_ = false;
      End(SetOf({Field::Txt1}), std::nullopt);
    } else {
      End(changed ? WritesOf(field, Event::Change) : FieldBits{});
    }
  }

  void Key(Field field, std::int16_t keyCode, std::int16_t shift) {
    Begin();
    model_.KeyDown(field, keyCode, shift);
    End(keyCode == kEnterKey ? WritesOf(field, Event::KeyDown) : FieldBits{});
    if (keyCode == kEnterKey && field == Field::TxtWireD && !ended_) {
      Check(model_.Text(Field::TxtFoilS) == model_.Text(Field::TxtWireS),
            "Enter in the diameter copies the cross-section to the foil");
    }
  }

  void Choose(int index) {
    Begin();
    model_.SelectItem(index);
    const bool valid = index >= 0 && index < static_cast<int>(kMaterials.size());
    if (valid && !ended_) {
      Check(model_.SelectedIndex() == index, "the chosen item is selected");
      Check(model_.Text(Field::CmbWire) == kMaterials[static_cast<std::size_t>(index)].listText,
            "the list shows the chosen material");
      notified_.reset(static_cast<std::size_t>(Field::CmbWire));
      before_[static_cast<std::size_t>(Field::CmbWire)] = model_.Text(Field::CmbWire);
      userOwned_.set(static_cast<std::size_t>(Field::CmbWire));
    }
    End(valid ? WritesOf(Field::CmbWire, Event::Click) : FieldBits{});
  }

  void Tick() {
    const bool due = (ticks_ + 1) % 22 == 0 && desktop_.boxDepth == 0;
    ++ticks_;
    if (due && counterPristine_ && !ended_) {
      ++expectedNotices_;
    }
    const std::size_t firstCall = desktop_.calls.size();
    model_.Tim1Timer();
    if (ended_) {
      return;
    }
    Check(desktop_.calls.size() >= firstCall + 3 && desktop_.calls[firstCall] == Call::FontName &&
              desktop_.calls[firstCall + 1] == Call::FontSize &&
              desktop_.calls[firstCall + 2] == Call::Caption,
          "each tick sets font name, font size, then the caption");
  }

  // before_ already holds the texts: End brings it up to date, and nothing
  // touches the model between events.
  void Begin() {
    notified_.reset();
    writesThisEvent_ = 0;
    desktop_.calls.clear();
  }

  // allowed: what the event's handlers may write; calls: the requests the
  // desktop must have seen, where they are known in advance (a tick, or a
  // typed counter, may bring up the notice; each box is checked as it opens).
  void End(FieldBits allowed, std::optional<std::vector<Call>> calls = std::vector<Call>{}) {
    FieldBits changed;
    for (const FieldRow& row : kFieldTable) {
      const auto i = static_cast<std::size_t>(row.field);
      if (!SameText(model_.Text(row.field), before_[i])) {
        changed.set(i);
        before_[i] = model_.Text(row.field);
      }
    }
    if (ended_) {
      Check(changed.none(), "nothing changes after the end");
      Check(desktop_.calls.empty(), "no requests after the end");
      return;
    }
    Check((changed & ~allowed).none(), "a handler wrote outside its panel");
    Check((changed & ~notified_).none(), "the view is told of every change");
    if (calls) {
      Check(desktop_.calls == *calls, "the desktop requests of the event");
    }
    const FieldBits written = notified_ & allowed;
    userOwned_ &= ~(written | changed);
    CheckFields(written | changed);
    if (counterPristine_) {
      Check(model_.Text(Field::Txt1) == (ticks_ == 0 ? u"" : Decimal(ticks_)),
            "Txt1 counts the ticks", model_.Text(Field::Txt1));
      Check(notices_ == expectedNotices_, "a notice every 22nd tick");
    }
    ended_ = model_.Ended();
  }

  void CheckFields(FieldBits written) {
    for (const FieldRow& row : kFieldTable) {
      const auto i = static_cast<std::size_t>(row.field);
      if (written.test(i) && !userOwned_.test(i)) {
        const std::u16string& text = model_.Text(row.field);
        if (!IsWellFormed(row.field, text)) {
          Fail(row.name.data(), text);
        }
      }
    }
  }

  RecordingDesktop desktop_;
  FrmWireTools model_;
  std::array<std::u16string, kFieldCount> before_;
  FieldBits notified_;
  FieldBits userOwned_;  // typed by the user after the last handler write
  int writesThisEvent_ = 0;
  long long ticks_ = 0;
  long long notices_ = 0;
  long long expectedNotices_ = 0;
  bool counterPristine_ = true;  // Txt1 never typed: it holds the tick count
  bool ended_ = false;
};

void RecordingDesktop::MessageBox(std::u16string_view prompt, std::int32_t style,
                                  std::u16string_view caption) {
  Check(caption == kApplicationTitle, "every box has the application title", caption);
  ++boxDepth;
  if (style == kNoticeStyle) {
    static const std::u16string kNoticePrompt = NoticePrompt();
    Check(prompt == kNoticePrompt, "the notice prompt", prompt);
    calls.push_back(Call::Notice);
    harness_.NoticeShown();
  } else {
    Check(style == 0 && prompt == kFarewellText, "the farewell box", prompt);
    calls.push_back(Call::Farewell);
  }
  --boxDepth;
}

}  // namespace
}  // namespace wiretools::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wiretools::fuzz::ByteReader input(data, size);
  wiretools::fuzz::Harness harness;
  harness.Run(input);
  return 0;
}
