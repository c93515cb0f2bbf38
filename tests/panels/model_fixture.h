// A started calculator model on a desktop that records every request, and the
// table-of-cases runner the panel tests share.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "panels/desktop.h"
#include "panels/field.h"
#include "panels/frm_wire_tools.h"
#include "panels/utf8.h"  // Utf8(), for failure messages: gtest shows u16strings as escapes

namespace wiretools {

// Records each request as one line: "timer", "font NAME", "size 24",
// "caption TEXT", "box STYLE CAPTION", "open ADDRESS", "print", "end".
// The prompts of the boxes are kept apart, they are long.
class RecordingDesktop : public Desktop {
 public:
  std::vector<std::u16string> calls;
  std::vector<std::u16string> prompts;
  std::u16string timeOfDay = u"10:20:30";
  // Runs inside MessageBox, as the toolkit's modal loop would run timers.
  std::function<void()> whileBoxOpen;

  void StartTimer() override { calls.emplace_back(u"timer"); }
  std::u16string TimeOfDayText() override { return timeOfDay; }
  void SetClockFontName(std::u16string_view family) override {
    calls.push_back(u"font " + std::u16string(family));
  }
  void SetClockFontSize(double points) override {
    calls.push_back(u"size " + Ascii(std::to_string(points)));
  }
  void SetClockCaption(std::u16string_view caption) override {
    calls.push_back(u"caption " + std::u16string(caption));
  }
  void MessageBox(std::u16string_view prompt, std::int32_t style,
                  std::u16string_view caption) override {
    calls.push_back(u"box " + Ascii(std::to_string(style)) + u" " + std::u16string(caption));
    prompts.emplace_back(prompt);
    if (whileBoxOpen) {
      whileBoxOpen();
    }
  }
  void OpenWebAddress(std::u16string_view address) override {
    calls.push_back(u"open " + std::u16string(address));
  }
  void PrintWindow() override { calls.emplace_back(u"print"); }
  void EndProgram() override { calls.emplace_back(u"end"); }

  int Count(std::u16string_view prefix) const {
    int n = 0;
    for (const std::u16string& call : calls) {
      n += call.starts_with(prefix) ? 1 : 0;
    }
    return n;
  }

 private:
  static std::u16string Ascii(const std::string& text) { return {text.begin(), text.end()}; }
};

// Counts and orders what the model writes.
class RecordingObserver : public FieldObserver {
 public:
  std::vector<Field> written;
  int listChanges = 0;
  void FieldWritten(Field field) override { written.push_back(field); }
  void ListChanged() override { ++listChanges; }
};

using FieldTexts = std::array<std::u16string, kFieldCount>;

inline FieldTexts Snapshot(const FrmWireTools& model) {
  FieldTexts texts;
  for (const FieldRow& row : kFieldTable) {
    texts[static_cast<std::size_t>(row.field)] = model.Text(row.field);
  }
  return texts;
}

// One user action before the event under test: typing a text or pressing Enter.
struct Step {
  Field field;
  std::optional<std::u16string> typed;  // none: Enter
};
inline Step Type(Field field, std::u16string text) {
  return {field, std::move(text)};
}
inline Step Press(Field field) {
  return {field, std::nullopt};
}

struct Shown {
  Field field;
  std::u16string text;
};

// Arrange the fields, press Enter in one field, then every listed field holds
// its text and every other field is as it was before the Enter.
struct EnterCase {
  std::string name;
  std::vector<Step> arrange;
  Field enter;
  std::vector<Shown> expected;
};

inline void PrintTo(const EnterCase& c, std::ostream* os) {
  *os << c.name;
}
inline std::string CaseName(const ::testing::TestParamInfo<EnterCase>& info) {
  return info.param.name;
}

class StartedModel : public ::testing::Test {
 protected:
  StartedModel() {
    model.Load();
    desktop.calls.clear();
  }

  void Run(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      if (step.typed) {
        model.SetText(step.field, *step.typed);
      } else {
        model.KeyDown(step.field, kEnterKey, 0);
      }
    }
  }

  void Enter(Field field, std::int16_t shift = 0) { model.KeyDown(field, kEnterKey, shift); }
  const std::u16string& Text(Field field) const { return model.Text(field); }

  void ExpectShown(const std::vector<Shown>& expected, const FieldTexts& before) {
    FieldTexts wanted = before;
    for (const Shown& shown : expected) {
      wanted[static_cast<std::size_t>(shown.field)] = shown.text;
    }
    for (const FieldRow& row : kFieldTable) {
      EXPECT_EQ(Utf8(model.Text(row.field)), Utf8(wanted[static_cast<std::size_t>(row.field)]))
          << row.name;
    }
  }

  void RunEnterCase(const EnterCase& c) {
    Run(c.arrange);
    const FieldTexts before = Snapshot(model);
    Enter(c.enter);
    ExpectShown(c.expected, before);
    EXPECT_TRUE(desktop.calls.empty()) << "a panel handler asked the desktop for something";
  }

  RecordingDesktop desktop;
  FrmWireTools model{desktop};
};

class EnterCaseTest : public StartedModel, public ::testing::WithParamInterface<EnterCase> {};

}  // namespace wiretools
