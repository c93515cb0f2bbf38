// The model's own texts, each written once, here: the boxes' caption, the
// farewell, the clock's prefix, the parts of the promotional notice and the
// material names. The window shows them in its language by finding each of
// them in what the model hands over (window/shown_texts.cpp). Each is marked
// for the English catalogue where it stands: lupdate reads
// WIRETOOLS_MODEL_TEXT as QT_TR_NOOP, in the context WIRETOOLS_TEXT_CONTEXT
// names (the options of the update_catalogue target). A new text is one
// enumerator and its row; either without the other does not compile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

// The UTF-16 literal of a narrow one: lupdate reads narrow literals only.
#define WIRETOOLS_MODEL_TEXT(text) u"" text
// Names the catalogue's context of the texts marked in the enclosing class.
#define WIRETOOLS_TEXT_CONTEXT(context)

namespace wiretools {

enum class ModelText : std::uint8_t {
  ApplicationTitle,
  Farewell,
  ClockPrefix,
  NoticeFirst,
  NoticeSecond,
  NoticeMobile,
  NoticeTelephone,
  NoticeFax,
  NoticeNumberBreak,
  CopperWire,
  CopperCladAluminium10,
  CopperCladAluminium15,
  Count,  // not a text: how many there are
};

struct ModelTextRow {
  ModelText id;
  std::u16string_view text;
};

struct ModelTexts {
  WIRETOOLS_TEXT_CONTEXT(FrmWireTools)
  // In the order of the enumerators. A plain array: lupdate loses the
  // context at a qualified type such as std::array.
  static constexpr ModelTextRow kRows[]{
      {ModelText::ApplicationTitle, WIRETOOLS_MODEL_TEXT("导线换算程序")},
      {ModelText::Farewell, WIRETOOLS_MODEL_TEXT("祝您工作更轻松！谢谢您的使用！再见！")},
      {ModelText::ClockPrefix, WIRETOOLS_MODEL_TEXT("现在是：")},
      // Each literal whole, as lupdate and the catalogue's test read them.
      {ModelText::NoticeFirst, WIRETOOLS_MODEL_TEXT(
          "让您提升10倍工作效率的好帮手！Vorlani专家系统----真正省时、省事、省人的变压器专家系统！")},
      {ModelText::NoticeSecond, WIRETOOLS_MODEL_TEXT(
          "让使用者工作更轻松，让经营者经营更省心更放心-----是我们Grelk人不断追求的目标！")},
      // The contact line's parts each with the blank before it, and the comma
      // between the two telephone numbers: a language punctuates them its own
      // way. No other text the model hands over holds an ASCII comma.
      {ModelText::NoticeMobile, WIRETOOLS_MODEL_TEXT(" 24小时咨询手机:")},
      {ModelText::NoticeTelephone, WIRETOOLS_MODEL_TEXT(" 电话:")},
      {ModelText::NoticeFax, WIRETOOLS_MODEL_TEXT(" 传真:")},
      {ModelText::NoticeNumberBreak, WIRETOOLS_MODEL_TEXT(",")},
      {ModelText::CopperWire, WIRETOOLS_MODEL_TEXT("铜线")},
      {ModelText::CopperCladAluminium10, WIRETOOLS_MODEL_TEXT("铜包铝线 10A 10H")},
      {ModelText::CopperCladAluminium15, WIRETOOLS_MODEL_TEXT("铜包铝线 15A 15H")},
  };
};

namespace model_text_checks {

// Row i holds the text of enumerator i, and every enumerator has its row: an
// enumerator added without its row, or a row out of order, fails here.
constexpr bool RowsFollowTheEnumerators() {
  for (std::size_t i = 0; i < std::size(ModelTexts::kRows); ++i) {
    if (static_cast<std::size_t>(ModelTexts::kRows[i].id) != i ||
        ModelTexts::kRows[i].text.empty()) {
      return false;
    }
  }
  return true;
}
static_assert(RowsFollowTheEnumerators());
static_assert(std::size(ModelTexts::kRows) == static_cast<std::size_t>(ModelText::Count),
              "every model text has its row");

}  // namespace model_text_checks

constexpr std::u16string_view TextOf(ModelText id) {
  return ModelTexts::kRows[static_cast<std::size_t>(id)].text;
}

inline constexpr std::u16string_view kFarewellText = TextOf(ModelText::Farewell);

// The promotional notice's prompt, exactly as the box shows it.
std::u16string NoticePrompt();
inline constexpr std::int32_t kNoticeStyle = 768;

}  // namespace wiretools
