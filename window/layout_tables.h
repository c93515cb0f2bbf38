// Places, sizes, the fields' tab order, texts and fonts of every control of the window,
// in twips: one table per container. The window builds its widgets from these
// tables and the tests check the widgets against them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include <QtGlobal>

#include "panels/field.h"

namespace wiretools {

// Twips: 1440 to the inch, so 15 to the pixel at 96 dots per inch.
inline constexpr int kTwipsPerInch = 1440;

int TwipsToPixels(int twips, double logicalDpi);

struct TwipRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct TwipPoint {
  int x = 0;
  int y = 0;
};

// The window's own texts are UTF-8 here, marked for the translation catalogue
// (context "FrmWireTools").
inline constexpr char kWindowCaption[] =
    QT_TRANSLATE_NOOP("FrmWireTools", "导线换算程序 作者：Zanderpol");
inline constexpr int kClientWidthTwips = 7530;
inline constexpr int kClientHeightTwips = 8640;

// The label arrays whose one Click reaction receives the element index.
enum class LabelArray { None, Label5, Label6 };

// The array's name, as its row of the dispatch table spells it.
constexpr std::string_view ArrayName(LabelArray array) {
  switch (array) {
    case LabelArray::Label5:
      return "Label5";
    case LabelArray::Label6:
      return "Label6";
    case LabelArray::None:
      break;
  }
  return {};
}

enum class LabelLook {
  Caption,       // window font and colours, no tooltip
  Clock,         // Lbt: window font until the first tick
  Trademark,     // "TM": Song 12 pt bold on light grey
  Logo,          // brand lettering: Times 36 pt italic, tooltip
  Contact,       // vendor line: Song 12 pt bold, pure blue, tooltip
  ContactSmall,  // the telephone line: the same at 11.25 pt
};

// The vendor setting that ends a contact line.
enum class VendorLine { None, CompanyName, PostalAddress, Telephones, Mobile, WebUrl, Email };

// The setting's text as the line shows it; the company name and the postal
// address have English forms, and the two telephone numbers are joined by a
// comma in English.
std::u16string VendorLineText(VendorLine line, bool englishForms);

struct LabelRow {
  std::string_view name;  // object name; array elements are "Label6_3"
  LabelArray array;
  int index;                 // element index within its array, -1 for a plain label
  std::string_view ownText;  // UTF-8, the part before the vendor setting
  VendorLine vendor;
  TwipRect rect;
  LabelLook look;
  bool autoSize;
  std::u16string text;  // as the Chinese window shows it
};

struct GroupBoxRow {
  std::string_view name;
  std::string_view caption;  // UTF-8
  TwipRect rect;
};

// A caption label and the field (or the material list) it names.
struct PanelRow {
  LabelRow caption;
  Field field;
  TwipRect fieldRect;
  int fieldTabIndex;  // the fields' tab order; labels and boxes take no focus
};

struct PanelTable {
  GroupBoxRow box;
  std::span<const PanelRow> rows;
};

struct LineRow {
  std::string_view name;
  TwipPoint from;
  TwipPoint to;
};

// At 96 dots per inch; the lines grow with the logical resolution like the
// rest of the layout.
inline constexpr int kLineWidthPixels = 3;

// The hidden seconds counter.
inline constexpr TwipRect kTxt1Rect{720, 1080, 975, 270};

inline constexpr int kTimerIntervalMs = 1000;

// Labels that stand directly on the window, in creation order.
std::span<const LabelRow> WindowLabels();
// The four group boxes with their captions and fields: Frame4, Frame3, Frame2,
// Frame1, in creation order.
std::span<const PanelTable> Panels();
std::span<const LineRow> Lines();

// The controls that bound the room of the clock Lbt, as the tables place
// them: the first whose left edge lies right of the clock on its row, and the
// first whose top lies below the clock within that width (empty names where
// there is none: the window's edge).
struct ClockNeighbours {
  std::string_view right;
  std::string_view below;
};
ClockNeighbours ClockNeighboursInTables();

// The menu bar's top-level commands, in order.
struct MenuRow {
  std::string_view name;
  std::string_view caption;  // UTF-8
};
std::span<const MenuRow> MenuCommands();
// The caption (UTF-8) of the menu command of that name; empty if there is none.
std::string_view MenuCaption(std::string_view name);

}  // namespace wiretools
