/*
 * Holds the window's layout as tables in twips (labels, panels, connecting lines and menu
 * commands) and works out from them which controls bound the clock. Each table is a function-local
 * static handed out as a span, so callers may keep pointers into it while the program runs. Row
 * and the helpers around it join a label's own text with its vendor line in the form that is not
 * English; VendorLineText gives the English forms on request. Captions are only marked for the
 * catalogue here, and whoever shows them has to translate them.
 */
#include "window/layout_tables.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <QString>

#include "panels/vendor_settings.h"

namespace wiretools {

namespace {

// "Http://...": the scheme's first letter in capitals, as the web line shows it.
std::u16string WebLineText() {
  std::u16string text(kVendorWebUrl);
  // The empty test comes first because front() needs a character. Only a small ASCII letter is
  // changed: a capital, a digit or any other sign stays as it is.
  if (!text.empty() && text.front() >= u'a' && text.front() <= u'z') {
    text.front() = static_cast<char16_t>(text.front() - u'a' + u'A');
  }
  return text;
}

// The tables' own texts are valid UTF-8 literals.
std::u16string Utf16(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU16String();
}

// Every label row is made here. The values are given by position, so they must keep the order of
// LabelRow's members. The last one is the full text: for Label6_3 the telephone caption followed
// directly by both numbers, for Label6_5 the web address alone, as its own text is empty.
LabelRow Row(std::string_view name, LabelArray array, int index, std::string_view ownText,
             VendorLine vendor, TwipRect rect, LabelLook look, bool autoSize) {
  return {name,    array,    index,
          ownText, vendor,   rect,
          look,    autoSize, Utf16(ownText) + VendorLineText(vendor, false)};
}

// A label outside any control array carries LabelArray::None and the index -1.
LabelRow Caption(std::string_view name, std::string_view text, TwipRect rect) {
  return Row(name, LabelArray::None, -1, text, VendorLine::None, rect, LabelLook::Caption, true);
}

LabelRow ArrayCaption(std::string_view name, LabelArray array, int index, std::string_view text,
                      TwipRect rect) {
  return Row(name, array, index, text, VendorLine::None, rect, LabelLook::Caption, true);
}

// The contact lines share the array Label6 with a caption inside Frame1: index 1 is used there, 0
// and 2 to 6 in WindowLabels. A new line needs an index that neither uses.
LabelRow Contact(std::string_view name, int index, std::string_view ownText, VendorLine vendor,
                 TwipRect rect, LabelLook look = LabelLook::Contact) {
  return Row(name, LabelArray::Label6, index, ownText, vendor, rect, look, true);
}

}  // namespace

// englishForms changes the company name, the postal address and the break between the two
// telephone numbers (", " instead of a blank); the other lines are the same in both forms. The
// e-mail line ends with a blank either way.
std::u16string VendorLineText(VendorLine line, bool englishForms) {
  switch (line) {
    case VendorLine::None:
      return {};
    case VendorLine::CompanyName:
      return std::u16string(englishForms ? kVendorCompanyNameEnglish : kVendorCompanyName);
    case VendorLine::PostalAddress:
      return std::u16string(englishForms ? kVendorPostalAddressEnglish : kVendorPostalAddress);
    case VendorLine::Telephones:
      return std::u16string(kVendorTelephoneNumbers[0]) + (englishForms ? u", " : u" ") +
             std::u16string(kVendorTelephoneNumbers[1]);
    case VendorLine::Mobile:
      return std::u16string(kVendorMobileNumber);
    case VendorLine::WebUrl:
      return WebLineText();
    case VendorLine::Email:
      return std::u16string(kVendorEmailAddress) + u" ";
  }
  return {};
}

// Finds the nearest control to the right of the clock, then the nearest one below it in the width
// that leaves. With the present tables the clock covers 480 to 570 across and 120 to 300 down.
// Frame4, at left 4680 and top 120, bounds it on the right; Label24 and Label5_1, both at top 720,
// are the nearest below, and Label24 is named because it stands first in the table.
ClockNeighbours ClockNeighboursInTables() {
  struct Placed {
    std::string_view name;
    TwipRect rect;
  };
  std::vector<Placed> controls;
  const LabelRow* clock = nullptr;
  for (const LabelRow& row : WindowLabels()) {
    if (row.look == LabelLook::Clock) {
      clock = &row;
    } else {
      controls.push_back({row.name, row.rect});
    }
  }
  // Only the panels' boxes take part. The rows inside have rectangles measured from their panel's
  // corner, which cannot be compared with the clock's.
  for (const PanelTable& panel : Panels()) {
    controls.push_back({panel.box.name, panel.box.rect});
  }
  ClockNeighbours neighbours;
  // With no clock row there is nothing to measure from, and the neighbours are returned as they
  // were constructed.
  if (clock == nullptr) {
    return neighbours;
  }
  const TwipRect& at = clock->rect;
  // The largest int stands for no control found yet. If it stays, the search below has no limit on
  // the right.
  int right = std::numeric_limits<int>::max();
  for (const Placed& control : controls) {
    // A control is on the row when it covers the clock's top line. One that ends exactly there is
    // not, nor is one that starts lower, even if it overlaps the clock's lower part.
    const bool onItsRow =
        control.rect.top <= at.top && control.rect.top + control.rect.height > at.top;
    if (onItsRow && control.rect.left >= at.left + at.width && control.rect.left < right) {
      right = control.rect.left;
      neighbours.right = control.name;
    }
  }
  int below = std::numeric_limits<int>::max();
  for (const Placed& control : controls) {
    // Uses right from the loop above, so that loop must run first. Frame4 begins at right itself
    // and is therefore left out here.
    const bool withinItsWidth =
        control.rect.left < right && control.rect.left + control.rect.width > at.left;
    // The strict comparison keeps the earlier of two controls at the same height, so the order of
    // the rows decides a tie.
    if (withinItsWidth && control.rect.top >= at.top + at.height && control.rect.top < below) {
      below = control.rect.top;
      neighbours.below = control.name;
    }
  }
  return neighbours;
}

// Rounds to the nearest pixel, halves away from zero. With 1440 twips to the inch, 120 twips are 8
// pixels at 96 dpi, and 810 twips at 120 dpi give 67.5, so 68. The product is a double, so it
// cannot overflow an int.
int TwipsToPixels(int twips, double logicalDpi) {
  return static_cast<int>(std::lround(twips * logicalDpi / kTwipsPerInch));
}

std::span<const LabelRow> WindowLabels() {
  // Built at the first call rather than at compile time, since each row holds a string joined at
  // run time.
  static const auto kRows = std::to_array<LabelRow>({
      Row("Lbt", LabelArray::None, -1, "", VendorLine::None, {480, 120, 90, 180}, LabelLook::Clock,
          true),
      Row("Label24", LabelArray::None, -1, "TM", VendorLine::None, {4320, 720, 270, 240},
          LabelLook::Trademark, true),
      Contact("Label6_6", 6, QT_TRANSLATE_NOOP("FrmWireTools", "Email:"), VendorLine::Email,
              {1200, 7560, 2700, 240}),
      Contact("Label6_5", 5, "", VendorLine::WebUrl, {840, 7080, 3510, 240}),
      Contact("Label6_4", 4, QT_TRANSLATE_NOOP("FrmWireTools", "手机:(0)"), VendorLine::Mobile,
              {1200, 6600, 2535, 240}),
      Contact("Label6_3", 3, QT_TRANSLATE_NOOP("FrmWireTools", "电话:"), VendorLine::Telephones,
              {600, 6120, 3855, 225}, LabelLook::ContactSmall),
      Contact("Label6_2", 2, QT_TRANSLATE_NOOP("FrmWireTools", "公司地址:"),
              VendorLine::PostalAddress, {120, 8040, 6420, 240}),
      Contact("Label6_0", 0, "", VendorLine::CompanyName, {480, 5640, 3960, 240}),
      // The brand's lettering, the same in every language.
      Row("Label5_1", LabelArray::Label5, 1, "Grelk Vorlani", VendorLine::None,
          {240, 720, 4125, 825}, LabelLook::Logo, true),
  });
  return kRows;
}

std::span<const PanelTable> Panels() {
  // Rows stand 360 twips apart and most fields are 270 high, which leaves 90 between them. The
  // widest captions end at 1200, short of the fields at 1320. Label4 goes through Row directly
  // because it alone is not sized to its text; its field starts further left, at 720.
  static const auto kFrame1 = std::to_array<PanelRow>({
      {Caption("Label1", QT_TRANSLATE_NOOP("FrmWireTools", "线径mm ф"), {120, 360, 810, 180}),
       Field::TxtWireD,
       {1320, 360, 1215, 270},
       2},
      {Caption("Label2", QT_TRANSLATE_NOOP("FrmWireTools", "截面积S(mm2)"), {120, 720, 1080, 180}),
       Field::TxtWireS,
       {1320, 720, 1215, 270},
       4},
      {Row("Label4", LabelArray::None, -1, QT_TRANSLATE_NOOP("FrmWireTools", "线材"),
           VendorLine::None, {120, 1080, 495, 255}, LabelLook::Caption, false),
       Field::CmbWire,
       {720, 1080, 1815, 300},
       8},
      {Caption("Label3", QT_TRANSLATE_NOOP("FrmWireTools", "导体电阻Ω.M"), {120, 1440, 1080, 180}),
       Field::TxtWireOM,
       {1320, 1440, 1215, 270},
       6},
      {ArrayCaption("Label5_0", LabelArray::Label5, 0,
                    QT_TRANSLATE_NOOP("FrmWireTools", "长度L(M)"), {120, 1800, 720, 180}),
       Field::TxtWireLeng,
       {1320, 1800, 1215, 270},
       9},
      {ArrayCaption("Label6_1", LabelArray::Label6, 1,
                    QT_TRANSLATE_NOOP("FrmWireTools", "重量We(g)"), {120, 2160, 810, 180}),
       Field::TxtWireWeig,
       {1320, 2160, 1215, 270},
       11},
      {Caption("Label7", QT_TRANSLATE_NOOP("FrmWireTools", "电阻R(Ω)"), {120, 2520, 810, 180}),
       Field::TxtWireDCR,
       {1320, 2520, 1215, 270},
       13},
      {Caption("Label23", QT_TRANSLATE_NOOP("FrmWireTools", "AWG"), {120, 2880, 270, 180}),
       Field::TxtAwg,
       {1320, 2880, 1215, 270},
       48},
  });
  static const auto kFrame2 = std::to_array<PanelRow>({
      {Caption("Label8", QT_TRANSLATE_NOOP("FrmWireTools", "线径mm ф"), {120, 240, 810, 180}),
       Field::TxtLitzD,
       {1320, 240, 1215, 270},
       17},
      {Caption("Label12", QT_TRANSLATE_NOOP("FrmWireTools", "股数 P"), {120, 600, 540, 180}),
       Field::TxtLitzP,
       {1320, 600, 1215, 270},
       26},
      {Caption("Label13", QT_TRANSLATE_NOOP("FrmWireTools", "截面积S(mm2)"), {120, 960, 1080, 180}),
       Field::TxtLitzS,
       {1320, 960, 1215, 270},
       28},
      {Caption("Label14", QT_TRANSLATE_NOOP("FrmWireTools", "长度L(M)"), {120, 1320, 720, 180}),
       Field::TxtLitzLeng,
       {1320, 1320, 1215, 270},
       30},
      {Caption("Label16", QT_TRANSLATE_NOOP("FrmWireTools", "重量We(g)"), {120, 1680, 810, 180}),
       Field::TxtLitzWeig,
       {1320, 1680, 1215, 270},
       33},
      {Caption("Label15", QT_TRANSLATE_NOOP("FrmWireTools", "电阻R(Ω)"), {120, 2040, 810, 180}),
       Field::TxtLitzDCR,
       {1320, 2040, 1215, 270},
       32},
  });
  // The rows stand at the same heights as in Frame2, so a change to the spacing of one panel
  // usually belongs in both.
  static const auto kFrame3 = std::to_array<PanelRow>({
      {Caption("Label17", QT_TRANSLATE_NOOP("FrmWireTools", "厚度(mm)"), {120, 240, 720, 180}),
       Field::TxtFoilTh,
       {1320, 240, 1215, 270},
       36},
      {Caption("Label18", QT_TRANSLATE_NOOP("FrmWireTools", "宽度(mm)"), {120, 600, 720, 180}),
       Field::TxtFoilWd,
       {1320, 600, 1215, 270},
       38},
      {Caption("Label22", QT_TRANSLATE_NOOP("FrmWireTools", "截面积S(mm2)"), {120, 960, 1080, 180}),
       Field::TxtFoilS,
       {1320, 960, 1215, 270},
       43},
      {Caption("Label21", QT_TRANSLATE_NOOP("FrmWireTools", "长度L(M)"), {120, 1320, 720, 180}),
       Field::TxtFoilLeng,
       {1320, 1320, 1215, 270},
       42},
      {Caption("Label19", QT_TRANSLATE_NOOP("FrmWireTools", "重量We(g)"), {120, 1680, 810, 180}),
       Field::TxtFoilWeig,
       {1320, 1680, 1215, 270},
       40},
      {Caption("Label20", QT_TRANSLATE_NOOP("FrmWireTools", "电阻R(Ω)"), {120, 2040, 810, 180}),
       Field::TxtFoilDCR,
       {1320, 2040, 1215, 270},
       41},
  });
  // The fields start at 1440 here, 120 further right than in the other panels, because the caption
  // of Label11 reaches to 1380. The box is wider by the same 120.
  static const auto kFrame4 = std::to_array<PanelRow>({
      {Caption("Label9", QT_TRANSLATE_NOOP("FrmWireTools", "频率KHz"), {120, 240, 630, 180}),
       Field::TxtF,
       {1440, 240, 1215, 270},
       20},
      {Caption("Label10", QT_TRANSLATE_NOOP("FrmWireTools", "趋表深度mm"), {120, 600, 900, 180}),
       Field::TxtHfT,
       {1440, 600, 1215, 270},
       22},
      {Caption("Label11", QT_TRANSLATE_NOOP("FrmWireTools", "最大线径及厚度"),
               {120, 960, 1260, 180}),
       Field::TxtHftMax,
       {1440, 960, 1215, 270},
       24},
  });
  // Must follow the four row arrays it refers to. The boxes are measured from the window's corner,
  // like the rows of WindowLabels.
  static const auto kPanels = std::to_array<PanelTable>({
      {{"Frame4", QT_TRANSLATE_NOOP("FrmWireTools", "趋表效应"), {4680, 120, 2775, 1335}}, kFrame4},
      {{"Frame3", QT_TRANSLATE_NOOP("FrmWireTools", "Foil"), {4680, 5400, 2655, 2415}}, kFrame3},
      {{"Frame2", QT_TRANSLATE_NOOP("FrmWireTools", "Litz线"), {4680, 2160, 2655, 2535}}, kFrame2},
      {{"Frame1", QT_TRANSLATE_NOOP("FrmWireTools", "漆包线"), {240, 1920, 2655, 3255}}, kFrame1},
  });
  return kPanels;
}

std::span<const LineRow> Lines() {
  // Each line runs from its right end to its left one. Line2 and Line4 end at 2880, just inside
  // the right edge of Frame1 at 2895, so moving a panel means moving its line too.
  static constexpr auto kRows = std::to_array<LineRow>({
      {"Line4", {4680, 5520}, {2880, 5160}},
      {"Line3", {4560, 3360}, {3000, 3360}},
      {"Line2", {4680, 1440}, {2880, 2040}},
  });
  return kRows;
}

std::span<const MenuRow> MenuCommands() {
  static constexpr auto kRows = std::to_array<MenuRow>({
      {"P", QT_TRANSLATE_NOOP("FrmWireTools", "打印")},
      {"OP", QT_TRANSLATE_NOOP("FrmWireTools", "关闭")},
  });
  return kRows;
}

// Gives the untranslated caption. The name must match exactly, capitals included; an unknown one
// gives an empty view.
std::string_view MenuCaption(std::string_view name) {
  for (const MenuRow& row : MenuCommands()) {
    if (row.name == name) {
      return row.caption;
    }
  }
  return {};
}

}  // namespace wiretools
