// The one-second tick: the clock label, the seconds counter Txt1 and the
// promotional notice every 22nd count.
#include <cmath>
#include <cstdint>
#include <limits>

#include "panels/frm_wire_tools.h"
#include "panels/vendor_settings.h"

namespace wiretools {

namespace {

constexpr std::int32_t kNoticeEvery = 22;  // ticks

// Line feed before carriage return, twice: the order the notice was written with.
constexpr std::u16string_view kParagraphBreak = u"\n\r\n\r";

// Clears the open-notice mark however the box returns.
class NoticeOpenMark {
 public:
  explicit NoticeOpenMark(bool& mark) : mark_(mark) { mark_ = true; }
  NoticeOpenMark(const NoticeOpenMark&) = delete;
  NoticeOpenMark& operator=(const NoticeOpenMark&) = delete;
  ~NoticeOpenMark() { mark_ = false; }

 private:
  bool& mark_;
};

}  // namespace

std::u16string NoticePrompt() {
  std::u16string prompt(TextOf(ModelText::NoticeFirst));
  prompt += kParagraphBreak;
  prompt += TextOf(ModelText::NoticeSecond);
  prompt += kParagraphBreak;
  prompt += TextOf(ModelText::NoticeMobile);
  prompt += kVendorMobileNumber;
  prompt += TextOf(ModelText::NoticeTelephone);
  prompt += kVendorTelephoneNumbers[0];
  prompt += TextOf(ModelText::NoticeNumberBreak);
  prompt += kVendorTelephoneNumbers[1];
  prompt += TextOf(ModelText::NoticeFax);
  prompt += kVendorFaxNumber;
  return prompt;
}

void FrmWireTools::ClockTick() {
  // Font before caption on every tick, so the label sizes itself to the new text.
  desktop_.SetClockFontName(u"times new roman");
  desktop_.SetClockFontSize(24);
  desktop_.SetClockCaption(std::u16string(TextOf(ModelText::ClockPrefix)) +
                           desktop_.TimeOfDayText());
  // The write raises Txt1's Change, so a due notice is shown inside this tick.
  SetText(Field::Txt1, NumberText(ReadNumber(Field::Txt1) + 1));
}

void FrmWireTools::NoticeCheck() {
  // Rounded half to even, as the counter is compared as a 32-bit integer.
  const double count = std::nearbyint(ReadNumber(Field::Txt1));
  // A counter beyond the 32-bit range (or typed as such) brings no notice.
  if (!(count >= std::numeric_limits<std::int32_t>::min() &&
        count <= std::numeric_limits<std::int32_t>::max())) {
    return;
  }
  if (static_cast<std::int32_t>(count) % kNoticeEvery != 0) {
    return;
  }
  // Ticks keep arriving while the box is open (the toolkit's modal loop runs
  // timers); a notice falling due then is dropped, so boxes never pile up.
  if (noticeOpen_) {
    return;
  }
  const NoticeOpenMark mark(noticeOpen_);
  // Built once: it never changes, and the counter brings it up again and again.
  static const std::u16string kPrompt = NoticePrompt();
  desktop_.MessageBox(kPrompt, kNoticeStyle, kApplicationTitle);
}

}  // namespace wiretools
