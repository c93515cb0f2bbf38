// A desktop for the calculator model that answers every request at once and
// keeps nothing but counts, so that long runs and benchmarks keep the same
// memory however many requests come.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "panels/desktop.h"
#include "panels/frm_wire_tools.h"

namespace wiretools {

class CountingDesktop final : public Desktop {
 public:
  void StartTimer() override { ++timerStarts; }
  std::u16string TimeOfDayText() override { return u"23:59:59"; }
  void SetClockFontName(std::u16string_view /*family*/) override {}
  void SetClockFontSize(double /*points*/) override {}
  void SetClockCaption(std::u16string_view /*caption*/) override {}
  void MessageBox(std::u16string_view /*prompt*/, std::int32_t style,
                  std::u16string_view /*caption*/) override {
    ++boxes;
    if (style == kNoticeStyle) {
      ++notices;
    }
  }
  void OpenWebAddress(std::u16string_view /*address*/) override { ++opened; }
  void PrintWindow() override { ++printed; }
  void EndProgram() override { ++ended; }

  long timerStarts = 0;
  long boxes = 0;
  long notices = 0;
  long opened = 0;
  long printed = 0;
  long ended = 0;
};

}  // namespace wiretools
