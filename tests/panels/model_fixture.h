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
#include "tests/support/recording_desktop.h"
#include "tools/utf8.h"  // Utf8(), for failure messages: gtest shows u16strings as escapes

namespace wiretools {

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
