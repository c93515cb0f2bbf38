#include "window/layout_tables.h"

#include <array>
#include <cmath>

#include "panels/vendor_settings.h"

namespace wiretools {

namespace {

std::u16string Joined(std::u16string_view head, std::u16string_view tail) {
  std::u16string text(head);
  text += tail;
  return text;
}

// "Http://...": the scheme's first letter in capitals, as the web line shows it.
std::u16string WebLineText() {
  std::u16string text(kVendorWebUrl);
  if (!text.empty() && text.front() >= u'a' && text.front() <= u'z') {
    text.front() = static_cast<char16_t>(text.front() - u'a' + u'A');
  }
  return text;
}

LabelRow Caption(std::string_view name, std::u16string_view text, TwipRect rect) {
  return {name, LabelArray::None, -1, std::u16string(text), rect, LabelLook::Caption, true};
}

LabelRow ArrayCaption(std::string_view name, LabelArray array, int index, std::u16string_view text,
                      TwipRect rect) {
  return {name, array, index, std::u16string(text), rect, LabelLook::Caption, true};
}

LabelRow Contact(std::string_view name, int index, std::u16string text, TwipRect rect,
                 LabelLook look = LabelLook::Contact) {
  return {name, LabelArray::Label6, index, std::move(text), rect, look, true};
}

}  // namespace

int TwipsToPixels(int twips, double logicalDpi) {
  return static_cast<int>(std::lround(twips * logicalDpi / kTwipsPerInch));
}

std::span<const LabelRow> WindowLabels() {
  static const std::array<LabelRow, 9> kRows{{
      {"Lbt", LabelArray::None, -1, u"", {480, 120, 90, 180}, LabelLook::Clock, true},
      {"Label24", LabelArray::None, -1, u"TM", {4320, 720, 270, 240}, LabelLook::Trademark, true},
      Contact("Label6_6", 6, Joined(Joined(u"Email:", kVendorEmailAddress), u" "),
              {1200, 7560, 2700, 240}),
      Contact("Label6_5", 5, WebLineText(), {840, 7080, 3510, 240}),
      Contact("Label6_4", 4, Joined(u"手机:(0)", kVendorMobileNumber), {1200, 6600, 2535, 240}),
      Contact("Label6_3", 3,
              Joined(Joined(Joined(u"电话:", kVendorTelephoneNumbers[0]), u" "),
                     kVendorTelephoneNumbers[1]),
              {600, 6120, 3855, 225}, LabelLook::ContactSmall),
      Contact("Label6_2", 2, Joined(u"公司地址:", kVendorPostalAddress), {120, 8040, 6420, 240}),
      Contact("Label6_0", 0, std::u16string(kVendorCompanyName), {480, 5640, 3960, 240}),
      {"Label5_1",
       LabelArray::Label5,
       1,
       u"Grelk Vorlani",
       {240, 720, 4125, 825},
       LabelLook::Logo,
       true},
  }};
  return kRows;
}

std::span<const PanelTable> Panels() {
  static const std::array<PanelRow, 8> kFrame1{{
      {Caption("Label1", u"线径mm ф", {120, 360, 810, 180}),
       Field::TxtWireD,
       {1320, 360, 1215, 270},
       2},
      {Caption("Label2", u"截面积S(mm2)", {120, 720, 1080, 180}),
       Field::TxtWireS,
       {1320, 720, 1215, 270},
       4},
      {{"Label4", LabelArray::None, -1, u"线材", {120, 1080, 495, 255}, LabelLook::Caption, false},
       Field::CmbWire,
       {720, 1080, 1815, 300},
       8},
      {Caption("Label3", u"导体电阻Ω.M", {120, 1440, 1080, 180}),
       Field::TxtWireOM,
       {1320, 1440, 1215, 270},
       6},
      {ArrayCaption("Label5_0", LabelArray::Label5, 0, u"长度L(M)", {120, 1800, 720, 180}),
       Field::TxtWireLeng,
       {1320, 1800, 1215, 270},
       9},
      {ArrayCaption("Label6_1", LabelArray::Label6, 1, u"重量We(g)", {120, 2160, 810, 180}),
       Field::TxtWireWeig,
       {1320, 2160, 1215, 270},
       11},
      {Caption("Label7", u"电阻R(Ω)", {120, 2520, 810, 180}),
       Field::TxtWireDCR,
       {1320, 2520, 1215, 270},
       13},
      {Caption("Label23", u"AWG", {120, 2880, 270, 180}),
       Field::TxtAwg,
       {1320, 2880, 1215, 270},
       48},
  }};
  static const std::array<PanelRow, 6> kFrame2{{
      {Caption("Label8", u"线径mm ф", {120, 240, 810, 180}),
       Field::TxtLitzD,
       {1320, 240, 1215, 270},
       17},
      {Caption("Label12", u"股数 P", {120, 600, 540, 180}),
       Field::TxtLitzP,
       {1320, 600, 1215, 270},
       26},
      {Caption("Label13", u"截面积S(mm2)", {120, 960, 1080, 180}),
       Field::TxtLitzS,
       {1320, 960, 1215, 270},
       28},
      {Caption("Label14", u"长度L(M)", {120, 1320, 720, 180}),
       Field::TxtLitzLeng,
       {1320, 1320, 1215, 270},
       30},
      {Caption("Label16", u"重量We(g)", {120, 1680, 810, 180}),
       Field::TxtLitzWeig,
       {1320, 1680, 1215, 270},
       33},
      {Caption("Label15", u"电阻R(Ω)", {120, 2040, 810, 180}),
       Field::TxtLitzDCR,
       {1320, 2040, 1215, 270},
       32},
  }};
  static const std::array<PanelRow, 6> kFrame3{{
      {Caption("Label17", u"厚度(mm)", {120, 240, 720, 180}),
       Field::TxtFoilTh,
       {1320, 240, 1215, 270},
       36},
      {Caption("Label18", u"宽度(mm)", {120, 600, 720, 180}),
       Field::TxtFoilWd,
       {1320, 600, 1215, 270},
       38},
      {Caption("Label22", u"截面积S(mm2)", {120, 960, 1080, 180}),
       Field::TxtFoilS,
       {1320, 960, 1215, 270},
       43},
      {Caption("Label21", u"长度L(M)", {120, 1320, 720, 180}),
       Field::TxtFoilLeng,
       {1320, 1320, 1215, 270},
       42},
      {Caption("Label19", u"重量We(g)", {120, 1680, 810, 180}),
       Field::TxtFoilWeig,
       {1320, 1680, 1215, 270},
       40},
      {Caption("Label20", u"电阻R(Ω)", {120, 2040, 810, 180}),
       Field::TxtFoilDCR,
       {1320, 2040, 1215, 270},
       41},
  }};
  static const std::array<PanelRow, 3> kFrame4{{
      {Caption("Label9", u"频率KHz", {120, 240, 630, 180}),
       Field::TxtF,
       {1440, 240, 1215, 270},
       20},
      {Caption("Label10", u"趋表深度mm", {120, 600, 900, 180}),
       Field::TxtHfT,
       {1440, 600, 1215, 270},
       22},
      {Caption("Label11", u"最大线径及厚度", {120, 960, 1260, 180}),
       Field::TxtHftMax,
       {1440, 960, 1215, 270},
       24},
  }};
  static const std::array<PanelTable, 4> kPanels{{
      {{"Frame4", u"趋表效应", {4680, 120, 2775, 1335}}, kFrame4},
      {{"Frame3", u"Foil", {4680, 5400, 2655, 2415}}, kFrame3},
      {{"Frame2", u"Litz线", {4680, 2160, 2655, 2535}}, kFrame2},
      {{"Frame1", u"漆包线", {240, 1920, 2655, 3255}}, kFrame1},
  }};
  return kPanels;
}

std::span<const LineRow> Lines() {
  static constexpr std::array<LineRow, 3> kRows{{
      {"Line4", {4680, 5520}, {2880, 5160}},
      {"Line3", {4560, 3360}, {3000, 3360}},
      {"Line2", {4680, 1440}, {2880, 2040}},
  }};
  return kRows;
}

std::span<const MenuRow> MenuCommands() {
  static constexpr std::array<MenuRow, 2> kRows{{{"P", u"打印"}, {"OP", u"关闭"}}};
  return kRows;
}

std::u16string_view MenuCaption(std::string_view name) {
  for (const MenuRow& row : MenuCommands()) {
    if (row.name == name) {
      return row.caption;
    }
  }
  return {};
}

}  // namespace wiretools
