// A desktop for the calculator model that records every request, in order,
// as one line of text each; the model's tests compare those lines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "panels/desktop.h"

namespace wiretools {

// Records each request as one line: "timer", "font NAME", "size",
// "caption TEXT", "box CAPTION", "open ADDRESS", "print", "end". The font
// sizes, the boxes' styles and their prompts are kept apart, as they came.
class RecordingDesktop : public Desktop {
 public:
  std::vector<std::u16string> calls;
  std::vector<std::u16string> prompts;
  std::vector<double> fontSizes;
  std::vector<std::int32_t> boxStyles;
  std::u16string timeOfDay = u"10:20:30";
  // Runs inside MessageBox, as the toolkit's modal loop would run timers.
  std::function<void()> whileBoxOpen;

  void StartTimer() override { calls.emplace_back(u"timer"); }
  std::u16string TimeOfDayText() override { return timeOfDay; }
  void SetClockFontName(std::u16string_view family) override {
    calls.push_back(u"font " + std::u16string(family));
  }
  void SetClockFontSize(double points) override {
    calls.emplace_back(u"size");
    fontSizes.push_back(points);
  }
  void SetClockCaption(std::u16string_view caption) override {
    calls.push_back(u"caption " + std::u16string(caption));
  }
  void MessageBox(std::u16string_view prompt, std::int32_t style,
                  std::u16string_view caption) override {
    calls.push_back(u"box " + std::u16string(caption));
    prompts.emplace_back(prompt);
    boxStyles.push_back(style);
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
};

}  // namespace wiretools
