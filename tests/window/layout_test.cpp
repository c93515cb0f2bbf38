// Where the window puts its controls, what they say and how a reader finds
// them. The widgets stand where the layout tables say; the tables themselves
// are held to what the window's design keeps: the twip grid, the rows of each
// panel, containment, and no overlap.
#include <algorithm>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "panels/field.h"
#include "panels/frm_wire_tools.h"
#include "tests/window/window_fixture.h"
#include "window/layout_tables.h"

namespace wiretools {

// Builds a window for a test function, compares it with the layout tables and with literal
// expectations, and destroys it again. Qt Test runs init and cleanup around each data row as well,
// so a row that edits a field or resizes the window leaves nothing for the next one. A function
// ending in _data runs once, before init, while no window exists, so it may read the tables but
// not window_. The test of the same name then fetches the columns of one row. Some tests check
// only the tables, so that the widgets are compared with places that are themselves held to the
// design.
class WindowLayoutTest : public QObject, protected WindowFixture {
  Q_OBJECT

 private slots:
  void init() { CreateWindow(); }
  void cleanup() { DestroyWindow(); }

  void windowFrameAndClientSize();
  void twipsToPixels_data();
  void twipsToPixels();
  void controlsStandWhereTheirRowsSay_data();
  void controlsStandWhereTheirRowsSay();
  void placesLieOnTheTwipGrid();
  void panelRowsLineUp();
  void boxesAndContactLinesInColumns();
  void panelsReadTopToBottom_data();
  void panelsReadTopToBottom();
  void controlsInsideTheirContainers();
  void autoSizedLabelsFitTheirText_data();
  void autoSizedLabelsFitTheirText();
  void initialTexts_data();
  void initialTexts();
  void materialListAfterStartUp();
  void fieldsAreCentredAndReachable();
  void hiddenCounter();
  void labelTexts_data();
  void labelTexts();
  void tooltips_data();
  void tooltips();
  void accessibleNames_data();
  void accessibleNames();
  void linesUnderTheGroupBoxes();
  void menuCommands();
};

void WindowLayoutTest::windowFrameAndClientSize() {
  QCOMPARE(window_->windowTitle(), QStringLiteral("导线换算程序 作者：Zanderpol"));
  const Qt::WindowFlags flags = window_->windowFlags();
  // Qt::Dialog contains the Qt::Window bit, so a plain flag test would pass for a dialog too.
  // Masking out the type bits and comparing the whole value accepts an ordinary window only.
  QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  // CreateWindow has to leave the window hidden. Tests that depend on visibility or on active
  // colours call ShowActive themselves.
  QVERIFY(window_->isHidden());

  ShowActive();
  QWidget* client = window_->ClientAreaWidget();
  QCOMPARE(client->size(), QSize(Px(kClientWidthTwips), PxY(kClientHeightTwips)));
  // The literal size holds only at 96 dpi, where 7530 / 15 = 502 and 8640 / 15 = 576. At other
  // resolutions the comparison above, which goes through Px and PxY, stands alone.
  if (window_->logicalDpiX() == 96 && window_->logicalDpiY() == 96) {
    QCOMPARE(client->size(), QSize(502, 576));
  }
  // The client area starts right below the menu bar and fills the window.
  const QMenuBar* bar = window_->menuBar();
  // QRect::bottom() is the last row inside the rectangle, top + height - 1. A bar at 0 that is 22
  // pixels high has its bottom at 21, so the client area has to begin at 22.
  QCOMPARE(client->geometry().top(), bar->geometry().bottom() + 1);
  QCOMPARE(window_->width(), client->width());
  QCOMPARE(window_->height(), bar->height() + client->height());
  QCOMPARE(window_->minimumSize(), window_->maximumSize());
  // Equal minimum and maximum sizes fix the window, so Qt clamps this request and the size stays
  // as it was.
  window_->resize(800, 900);
  QCOMPARE(window_->size(), window_->minimumSize());

  const QIcon icon = window_->windowIcon();
  QVERIFY(!icon.isNull());
  QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
}

void WindowLayoutTest::twipsToPixels_data() {
  // 1440 twips to the inch; lround of half a pixel goes up.
  QTest::addColumn<int>("twips");
  // The column is a double, so the rows have to stream 96.0 and not 96: Qt Test checks the type of
  // each value against its column.
  QTest::addColumn<double>("dpi");
  QTest::addColumn<int>("pixels");
  QTest::newRow("an inch at 96 dpi") << 1440 << 96.0 << 96;
  QTest::newRow("15 twips, one pixel") << 15 << 96.0 << 1;
  // 7 * 96 / 1440 is 0.47 and rounds to 0, while the 8 twips of the next row give 0.53 and round
  // to 1. Together they pin the rounding point.
  QTest::newRow("7 twips, under half a pixel") << 7 << 96.0 << 0;
  QTest::newRow("8 twips, over half a pixel") << 8 << 96.0 << 1;
  QTest::newRow("client width") << 7530 << 96.0 << 502;
  QTest::newRow("client height") << 8640 << 96.0 << 576;
  QTest::newRow("an inch at 144 dpi") << 1440 << 144.0 << 144;
  // 75 * 144 / 1440 is exactly 7.5. Cutting off the fraction would give 7, so this row shows that
  // the conversion rounds.
  QTest::newRow("7.5 pixels at 144 dpi") << 75 << 144.0 << 8;
}

void WindowLayoutTest::twipsToPixels() {
  QFETCH(int, twips);
  QFETCH(double, dpi);
  QFETCH(int, pixels);
  QCOMPARE(TwipsToPixels(twips, dpi), pixels);
}

// Gives each label, box, caption and field a row with its expected parent and place. Labels, Txt1
// and the boxes belong to the client area, captions and fields to their box. A new entry in the
// tables is tested without any change here.
void WindowLayoutTest::controlsStandWhereTheirRowsSay_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("container");
  QTest::addColumn<QRect>("twips");
  QTest::addColumn<bool>("autoSize");
  const QString client = QStringLiteral("ClientArea");
  for (const LabelRow& row : WindowLabels()) {
    QTest::newRow(row.name.data())
        << ObjectName(row.name) << client << RectOf(row.rect) << row.autoSize;
  }
  // Txt1 is in neither the label table nor a panel, so its rectangle comes from a constant of its
  // own and needs a row of its own.
  QTest::newRow("Txt1") << QStringLiteral("Txt1") << client << RectOf(kTxt1Rect) << false;
  for (const PanelTable& panel : Panels()) {
    const QString box = ObjectName(panel.box.name);
    QTest::newRow(panel.box.name.data()) << box << client << RectOf(panel.box.rect) << false;
    for (const PanelRow& row : panel.rows) {
      QTest::newRow(row.caption.name.data()) << ObjectName(row.caption.name) << box
                                             << RectOf(row.caption.rect) << row.caption.autoSize;
      QTest::newRow(NameOf(row.field).data())
          << ObjectName(NameOf(row.field)) << box << RectOf(row.fieldRect) << false;
    }
  }
}

// Inside a group box a place counts from the box's outer corner; an
// auto-sized label keeps its place and takes its text's size.
void WindowLayoutTest::controlsStandWhereTheirRowsSay() {
  QFETCH(QString, name);
  QFETCH(QString, container);
  QFETCH(QRect, twips);
  QFETCH(bool, autoSize);
  window_->show();
  auto* widget = Find<QWidget>(name);
  QVERIFY(widget != nullptr);
  QCOMPARE(widget->parentWidget()->objectName(), container);
  // pos() is relative to the parent, as the table's places are, so no offset of the box has to be
  // added.
  QCOMPARE(widget->pos(), QPoint(Px(twips.left()), PxY(twips.top())));
  // The size of an auto-sized label depends on the font, so it is left to
  // autoSizedLabelsFitTheirText, which measures the text.
  if (!autoSize) {
    QCOMPARE(widget->size(), QSize(Px(twips.width()), PxY(twips.height())));
  }
}

// Every place and size is a whole number of pixels at 96 dots per inch, 15
// twips each, so that the design's pixels are the screen's.
void WindowLayoutTest::placesLieOnTheTwipGrid() {
  // 1440 / 96 = 15. A left of 360 lies on the grid at pixel 24, whereas 365 would leave a
  // remainder of 5 and be rounded on the screen.
  constexpr int kTwipsPerPixel = kTwipsPerInch / 96;
  // The lambda returns a verdict instead of asserting, because QVERIFY2 returns from the function
  // it stands in and has to end the test itself, with the name of the row that failed.
  auto onGrid = [](const TwipRect& r) {
    return r.left % kTwipsPerPixel == 0 && r.top % kTwipsPerPixel == 0 &&
           r.width % kTwipsPerPixel == 0 && r.height % kTwipsPerPixel == 0;
  };
  QVERIFY(onGrid({0, 0, kClientWidthTwips, kClientHeightTwips}));
  QVERIFY(onGrid(kTxt1Rect));
  for (const LabelRow& row : WindowLabels()) {
    QVERIFY2(onGrid(row.rect), row.name.data());
  }
  for (const PanelTable& panel : Panels()) {
    QVERIFY2(onGrid(panel.box.rect), panel.box.name.data());
    for (const PanelRow& row : panel.rows) {
      QVERIFY2(onGrid(row.caption.rect), row.caption.name.data());
      QVERIFY2(onGrid(row.fieldRect), NameOf(row.field).data());
    }
  }
  for (const LineRow& line : Lines()) {
    // The two ends of the line travel in the four slots of a TwipRect, the second end as width and
    // height. That works because onGrid only looks at divisibility.
    QVERIFY2(onGrid({line.from.x, line.from.y, line.to.x, line.to.y}), line.name.data());
  }
}

// A panel is a column of rows, 360 twips (a quarter inch) apart: each caption
// at the panel's left margin and level with its field, the fields ending at
// one right edge, the text fields of one size. The list is as wide as the
// room its short caption leaves.
void WindowLayoutTest::panelRowsLineUp() {
  // At 96 dpi the pitch is 24 pixels and a field is 18 high, which leaves 6 pixels between one
  // text field and the next.
  constexpr int kRowPitch = 360;
  constexpr int kFieldHeight = 270;
  for (const PanelTable& panel : Panels()) {
    const char* box = panel.box.name.data();
    // Has to come before front() and back(), which are undefined on an empty range.
    QVERIFY2(!panel.rows.empty(), box);
    const PanelRow& first = panel.rows.front();
    // The text field that the others are measured against. The list has its own left edge and
    // width, so if it stands first the last row serves instead.
    const TwipRect textField =
        first.field == Field::CmbWire ? panel.rows.back().fieldRect : first.fieldRect;
    std::vector<int> tops;
    for (const PanelRow& row : panel.rows) {
      const char* name = NameOf(row.field).data();
      QVERIFY2(row.caption.rect.left == first.caption.rect.left, row.caption.name.data());
      QVERIFY2(row.caption.rect.top == row.fieldRect.top, row.caption.name.data());
      // Right edges are compared as left + width, since the list starts elsewhere than the text
      // fields. A list at 900 with a width of 1200 and a text field at 1200 with a width of 900
      // both end at 2100.
      QVERIFY2(row.fieldRect.left + row.fieldRect.width == textField.left + textField.width, name);
      if (row.field != Field::CmbWire) {
        QVERIFY2(row.fieldRect.left == textField.left, name);
        QVERIFY2(row.fieldRect.width == textField.width, name);
        QVERIFY2(row.fieldRect.height == kFieldHeight, name);
      }
      tops.push_back(row.fieldRect.top);
    }
    // Sorting frees the check from the order of the table rows. It also brings two rows at the
    // same height side by side, where their difference of 0 fails against the pitch.
    std::sort(tops.begin(), tops.end());
    for (std::size_t i = 1; i < tops.size(); ++i) {
      QVERIFY2(tops[i] - tops[i - 1] == kRowPitch, box);
    }
  }
}

// The skin-effect, Litz and foil boxes make one column right of the
// enamelled-wire box: one left edge, equal gaps between them. The contact
// lines stand one below another, 480 twips (a third of an inch) apart.
void WindowLayoutTest::boxesAndContactLinesInColumns() {
  // The leftmost box is found by its place, not by its name. The two separate calls of Panels()
  // have to yield the same range, or the iterators would not belong together.
  const TwipRect left =
      std::min_element(Panels().begin(), Panels().end(), [](const auto& a, const auto& b) {
        return a.box.rect.left < b.box.rect.left;
      })->box.rect;
  std::vector<TwipRect> column;
  for (const PanelTable& panel : Panels()) {
    // Strictly beyond the right edge of the leftmost box, so neither that box itself nor one that
    // overlaps its width enters the column.
    if (panel.box.rect.left > left.left + left.width) {
      column.push_back(panel.box.rect);
    }
  }
  // The remaining boxes all have to be in the column. With the four boxes Frame1 to Frame4 that
  // makes three, enough for column[1] below.
  QCOMPARE(column.size(), Panels().size() - 1);
  std::sort(column.begin(), column.end(),
            [](const TwipRect& a, const TwipRect& b) { return a.top < b.top; });
  // The topmost pair sets the gap that the lower pairs have to repeat. Only equality is tested
  // here; boxes that overlap are caught in controlsInsideTheirContainers.
  const int gap = column[1].top - (column[0].top + column[0].height);
  for (std::size_t i = 1; i < column.size(); ++i) {
    QCOMPARE(column[i].left, column[0].left);
    QCOMPARE(column[i].top - (column[i - 1].top + column[i - 1].height), gap);
  }

  std::vector<int> contactTops;
  for (const LabelRow& row : WindowLabels()) {
    if (row.look == LabelLook::Contact || row.look == LabelLook::ContactSmall) {
      contactTops.push_back(row.rect.top);
    }
  }
  // With fewer than two contact lines the loop below would compare nothing and still pass.
  QVERIFY(contactTops.size() > 1);
  std::sort(contactTops.begin(), contactTops.end());
  for (std::size_t i = 1; i < contactTops.size(); ++i) {
    // 480 twips are 32 pixels at 96 dpi.
    QCOMPARE(contactTops[i] - contactTops[i - 1], 480);
  }
}

// The orders are written out here and not read from the panel tables. A mistake in a table moves
// the widgets with it, and only an independent list can show that.
void WindowLayoutTest::panelsReadTopToBottom_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QStringList>("fields");
  QTest::newRow("Frame1") << "Frame1"
                          << QStringList{"TxtWireD",    "TxtWireS",    "CmbWire",    "TxtWireOM",
                                         "TxtWireLeng", "TxtWireWeig", "TxtWireDCR", "TxtAwg"};
  QTest::newRow("Frame2") << "Frame2" << QStringList{"TxtLitzD",    "TxtLitzP",    "TxtLitzS",
                                                     "TxtLitzLeng", "TxtLitzWeig", "TxtLitzDCR"};
  QTest::newRow("Frame3") << "Frame3" << QStringList{"TxtFoilTh",   "TxtFoilWd",   "TxtFoilS",
                                                     "TxtFoilLeng", "TxtFoilWeig", "TxtFoilDCR"};
  QTest::newRow("Frame4") << "Frame4" << QStringList{"TxtF", "TxtHfT", "TxtHftMax"};
}

// The fields of each box as a reader meets them, top to bottom.
void WindowLayoutTest::panelsReadTopToBottom() {
  QFETCH(QString, box);
  QFETCH(QStringList, fields);
  auto* frame = Find<QGroupBox>(box);
  QVERIFY(frame != nullptr);
  QList<QWidget*> controls;
  // Only direct children count. An editable combo box holds a QLineEdit of its own, and a
  // recursive search would list it as an additional field of Frame1.
  for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (qobject_cast<QLineEdit*>(child) != nullptr || qobject_cast<QComboBox*>(child) != nullptr) {
      controls.append(child);
    }
  }
  // findChildren does not give the order on the screen, so the controls are sorted by y. They
  // share one parent, which makes their y values comparable.
  std::sort(controls.begin(), controls.end(),
            [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
  QStringList names;
  for (const QWidget* control : controls) {
    names.append(control->objectName());
  }
  QCOMPARE(names, fields);
}

void WindowLayoutTest::controlsInsideTheirContainers() {
  // Every control lies within its container; no two controls of a panel
  // overlap, no group box another, and no label on the window a group box
  // ("TM" stands on the logo's corner by design).
  const QRect client(0, 0, kClientWidthTwips, kClientHeightTwips);
  // The whole test calculates in twips from the tables, so rounding to pixels cannot hide a small
  // overlap.
  QVERIFY(client.contains(RectOf(kTxt1Rect)));
  for (const LabelRow& row : WindowLabels()) {
    QVERIFY2(client.contains(RectOf(row.rect)), row.name.data());
    for (const PanelTable& panel : Panels()) {
      QVERIFY2(!RectOf(row.rect).intersects(RectOf(panel.box.rect)), row.name.data());
    }
  }
  for (const PanelTable& panel : Panels()) {
    const QRect box = RectOf(panel.box.rect);
    QVERIFY2(client.contains(box), panel.box.name.data());
    for (const PanelTable& other : Panels()) {
      // A box is recognised as itself by its address, so Panels() has to hand out the same objects
      // on each call. Without the exception each box would intersect itself and fail.
      QVERIFY2(&other == &panel || !box.intersects(RectOf(other.box.rect)), panel.box.name.data());
    }
    // Captions and fields are placed from the outer corner of their box, so the box's own area
    // starts at 0, 0 here and not at its place in the client area.
    const QRect inside(0, 0, box.width(), box.height());
    std::vector<std::pair<const char*, QRect>> controls;
    for (const PanelRow& row : panel.rows) {
      controls.emplace_back(row.caption.name.data(), RectOf(row.caption.rect));
      controls.emplace_back(NameOf(row.field).data(), RectOf(row.fieldRect));
    }
    for (const auto& [name, rect] : controls) {
      QVERIFY2(inside.contains(rect), name);
      for (const auto& [otherName, otherRect] : controls) {
        // The names are compared as pointers, not as text, which is enough for a control to skip
        // itself in the inner loop.
        QVERIFY2(name == otherName || !rect.intersects(otherRect), name);
      }
    }
  }
}

void WindowLayoutTest::autoSizedLabelsFitTheirText_data() {
  QTest::addColumn<QString>("name");
  for (const LabelRow& row : WindowLabels()) {
    // A label with no text in the table, such as Lbt, gives nothing to measure and gets no row.
    if (row.autoSize && !row.text.empty()) {
      QTest::newRow(row.name.data()) << ObjectName(row.name);
    }
  }
  for (const PanelTable& panel : Panels()) {
    for (const PanelRow& row : panel.rows) {
      if (row.caption.autoSize) {
        QTest::newRow(row.caption.name.data()) << ObjectName(row.caption.name);
      }
    }
  }
}

void WindowLayoutTest::autoSizedLabelsFitTheirText() {
  QFETCH(QString, name);
  auto* label = Find<QLabel>(name);
  QVERIFY(label != nullptr);
  // One line of the caption in the label's own font, nothing more.
  const QFontMetrics metrics(label->font());
  // The window has not been shown here, so the label must already have its final size after
  // CreateWindow, without waiting for a first layout or paint.
  const QSize text = metrics.size(Qt::TextSingleLine, label->text());
  QCOMPARE(label->size(), text);
  QCOMPARE(label->frameWidth(), 0);
}

void WindowLayoutTest::initialTexts_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  // After start-up: RecalculateWire has run once from the empty diameter.
  const QHash<QString, QString> computed{
      {QStringLiteral("TxtWireS"), QStringLiteral("0.000")},
      {QStringLiteral("TxtWireWeig"), QStringLiteral("0.000000")},
      {QStringLiteral("TxtWireLeng"), QStringLiteral("1")},
      {QStringLiteral("TxtLitzLeng"), QStringLiteral("1")},
      {QStringLiteral("TxtFoilLeng"), QStringLiteral("1")}};
  for (const FieldRow& row : kFieldTable) {
    // The list is no QLineEdit, which initialTexts looks for. Its starting text is checked in
    // materialListAfterStartUp.
    if (row.field == Field::CmbWire) {
      continue;
    }
    const QString name = ObjectName(row.name);
    // value() returns an empty string for a name that is not in the hash. TxtWireD, for instance,
    // is not listed and is therefore expected to start empty, as is Txt1.
    QTest::newRow(row.name.data()) << name << computed.value(name);
  }
}

void WindowLayoutTest::initialTexts() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  auto* edit = Find<QLineEdit>(name);
  QVERIFY(edit != nullptr);
  QCOMPARE(edit->text(), text);
}

void WindowLayoutTest::materialListAfterStartUp() {
  auto* list = Find<QComboBox>(QStringLiteral("CmbWire"));
  QVERIFY(list != nullptr);
  QVERIFY(list->isEditable());
  QCOMPARE(list->count(), 3);
  QCOMPARE(list->itemText(0), QStringLiteral("铜线"));
  QCOMPARE(list->itemText(1), QStringLiteral("铜包铝线 10A 10H"));
  QCOMPARE(list->itemText(2), QStringLiteral("铜包铝线 15A 15H"));
  QCOMPARE(list->currentIndex(), 0);
  // In an editable combo box the text is that of its edit line and can differ from the item at
  // currentIndex, so both are checked.
  QCOMPARE(list->currentText(), QStringLiteral("铜线"));
  // The model keeps a selection of its own, which has to agree with the list from the start.
  QCOMPARE(window_->Model().SelectedIndex(), 0);
  // Start-up switched the timer on: one second, running.
  QCOMPARE(window_->Tim1()->objectName(), QStringLiteral("Tim1"));
  QCOMPARE(window_->Tim1()->interval(), 1000);
  QVERIFY(window_->Tim1()->isActive());
  QVERIFY(services_->log.isEmpty());
}

void WindowLayoutTest::fieldsAreCentredAndReachable() {
  for (const FieldRow& row : kFieldTable) {
    // The list is not a line edit, and Txt1 is disabled and aligned left on purpose, as
    // hiddenCounter verifies. Both would fail the checks below.
    if (row.field == Field::CmbWire || row.field == Field::Txt1) {
      continue;
    }
    QLineEdit* edit = FieldWidget(row.field);
    QVERIFY(edit != nullptr);
    QVERIFY2(edit->alignment().testFlag(Qt::AlignHCenter), row.name.data());
    QVERIFY2(edit->isEnabled() && !edit->isReadOnly(), row.name.data());
    // Tests the Tab bit alone, so Qt::StrongFocus passes as well, while a field that takes focus
    // only by click fails.
    QVERIFY2(edit->focusPolicy() & Qt::TabFocus, row.name.data());
  }
}

void WindowLayoutTest::hiddenCounter() {
  // The window has to be on the screen first. In a hidden window isVisible() is false for each
  // child, and the check of Txt1 would prove nothing.
  ShowActive();
  QLineEdit* txt1 = FieldWidget(Field::Txt1);
  QVERIFY(!txt1->isVisible());
  QVERIFY(!txt1->isEnabled());
  QVERIFY(txt1->alignment().testFlag(Qt::AlignLeft));
  QCOMPARE(txt1->text(), QString());
}

// An index of -1 stands for a widget without an "index" property. The others carry the number at
// the end of their name: Label6_4 has index 4. The numbers run across the window, so Label6_1 is a
// caption in a panel while its neighbours are contact lines.
void WindowLayoutTest::labelTexts_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("index");
  QTest::newRow("Lbt") << "Lbt" << QString() << -1;
  QTest::newRow("Label24") << "Label24" << QStringLiteral("TM") << -1;
  QTest::newRow("Label5_1") << "Label5_1" << QStringLiteral("Grelk Vorlani") << 1;
  QTest::newRow("Label6_0") << "Label6_0" << QStringLiteral("格雷克沃拉尼电子（示例）有限公司")
                            << 0;
  QTest::newRow("Label6_2") << "Label6_2" << QStringLiteral("公司地址:示例省示例市虚构路 1 号")
                            << 2;
  QTest::newRow("Label6_3") << "Label6_3" << QStringLiteral("电话:0000-5550101 0000-5550102") << 3;
  QTest::newRow("Label6_4") << "Label6_4" << QStringLiteral("手机:(0)000-5550-0100") << 4;
  QTest::newRow("Label6_5") << "Label6_5" << QStringLiteral("Http://www.grelk.example") << 5;
  // The space at the end belongs to the expected text; the comparison is exact and would fail
  // without it.
  QTest::newRow("Label6_6") << "Label6_6" << QStringLiteral("Email:sales@grelk.example ") << 6;
  QTest::newRow("Label5_0") << "Label5_0" << QStringLiteral("长度L(M)") << 0;
  QTest::newRow("Label6_1") << "Label6_1" << QStringLiteral("重量We(g)") << 1;
  QTest::newRow("Label3") << "Label3" << QStringLiteral("导体电阻Ω.M") << -1;
  QTest::newRow("Label11") << "Label11" << QStringLiteral("最大线径及厚度") << -1;
  QTest::newRow("Frame4") << "Frame4" << QStringLiteral("趋表效应") << -1;
  QTest::newRow("Frame3") << "Frame3" << QStringLiteral("Foil") << -1;
  QTest::newRow("Frame2") << "Frame2" << QStringLiteral("Litz线") << -1;
  QTest::newRow("Frame1") << "Frame1" << QStringLiteral("漆包线") << -1;
}

void WindowLayoutTest::labelTexts() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  QFETCH(int, index);
  auto* widget = Find<QWidget>(name);
  QVERIFY(widget != nullptr);
  // A group box shows its text as a title and is not a QLabel, so the two kinds need different
  // getters.
  if (auto* box = qobject_cast<QGroupBox*>(widget)) {
    QCOMPARE(box->title(), text);
  } else {
    auto* label = qobject_cast<QLabel*>(widget);
    QVERIFY(label != nullptr);
    QCOMPARE(label->text(), text);
  }
  // property() returns an invalid QVariant for a name that was never set. That tells a widget
  // without an index from one whose index is 0.
  const QVariant element = widget->property("index");
  if (index < 0) {
    QVERIFY(!element.isValid());
  } else {
    QCOMPARE(element.toInt(), index);
  }
}

void WindowLayoutTest::tooltips_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("tooltip");
  for (const LabelRow& row : WindowLabels()) {
    // Labels with one of these three looks show the web address as their tooltip. The remaining
    // controls get rows with an empty string, so a stray tooltip fails too.
    const bool linked = row.look == LabelLook::Logo || row.look == LabelLook::Contact ||
                        row.look == LabelLook::ContactSmall;
    QTest::newRow(row.name.data()) << ObjectName(row.name) << (linked ? kWebUrl : QString());
  }
  for (const PanelTable& panel : Panels()) {
    QTest::newRow(panel.box.name.data()) << ObjectName(panel.box.name) << QString();
    for (const PanelRow& row : panel.rows) {
      QTest::newRow(row.caption.name.data()) << ObjectName(row.caption.name) << QString();
      QTest::newRow(NameOf(row.field).data()) << ObjectName(NameOf(row.field)) << QString();
    }
  }
}

void WindowLayoutTest::tooltips() {
  QFETCH(QString, name);
  QFETCH(QString, tooltip);
  auto* widget = Find<QWidget>(name);
  QVERIFY(widget != nullptr);
  QCOMPARE(widget->toolTip(), tooltip);
}

// The expected names are the title of the box, a space and the text of the caption: "Foil" and
// "厚度(mm)" make the name of TxtFoilTh.
void WindowLayoutTest::accessibleNames_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("accessibleName");
  QTest::newRow("TxtWireD") << "TxtWireD" << QStringLiteral("漆包线 线径mm ф");
  QTest::newRow("TxtWireS") << "TxtWireS" << QStringLiteral("漆包线 截面积S(mm2)");
  QTest::newRow("CmbWire") << "CmbWire" << QStringLiteral("漆包线 线材");
  QTest::newRow("TxtWireOM") << "TxtWireOM" << QStringLiteral("漆包线 导体电阻Ω.M");
  QTest::newRow("TxtWireLeng") << "TxtWireLeng" << QStringLiteral("漆包线 长度L(M)");
  QTest::newRow("TxtAwg") << "TxtAwg" << QStringLiteral("漆包线 AWG");
  QTest::newRow("TxtLitzD") << "TxtLitzD" << QStringLiteral("Litz线 线径mm ф");
  QTest::newRow("TxtLitzLeng") << "TxtLitzLeng" << QStringLiteral("Litz线 长度L(M)");
  QTest::newRow("TxtFoilTh") << "TxtFoilTh" << QStringLiteral("Foil 厚度(mm)");
  QTest::newRow("TxtFoilLeng") << "TxtFoilLeng" << QStringLiteral("Foil 长度L(M)");
  QTest::newRow("TxtF") << "TxtF" << QStringLiteral("趋表效应 频率KHz");
  QTest::newRow("TxtHftMax") << "TxtHftMax" << QStringLiteral("趋表效应 最大线径及厚度");
}

void WindowLayoutTest::accessibleNames() {
  QFETCH(QString, name);
  QFETCH(QString, accessibleName);
  auto* widget = Find<QWidget>(name);
  QVERIFY(widget != nullptr);
  QCOMPARE(widget->accessibleName(), accessibleName);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  QVERIFY(accessible != nullptr);
  // Each control is labelled by its caption, for the readers that follow
  // relations rather than names.
  QStringList labels;
  // Each relation is a pair whose first half is the labelling object. Two are expected, the group
  // box and the caption, and they are sorted below because their order does not matter.
  for (const auto& relation : accessible->relations(QAccessible::Label)) {
    labels.append(relation.first->text(QAccessible::Name));
  }
  labels.sort();
  QStringList parts = accessibleName.split(u' ');
  // Only the first space divides box and caption, as a caption may contain spaces. "漆包线 线径mm ф"
  // splits into three pieces and becomes "漆包线" and "线径mm ф". The order within the braces matters:
  // takeFirst() has to remove the title before join() puts the rest together, and a braced list is
  // evaluated from left to right.
  parts = {parts.takeFirst(), parts.join(u' ')};
  parts.sort();
  QCOMPARE(labels, parts);
  if (qobject_cast<QComboBox*>(widget) != nullptr) {
    // The list's value is its text; its name stays the caption.
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("铜线"));
    return;
  }
  QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    // What a screen reader reads as the field's value.
    edit->setText(QStringLiteral("0.785"));
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("0.785"));
  }
}

void WindowLayoutTest::linesUnderTheGroupBoxes() {
  // The expected colour comes from the active palette group, which a window without focus need not
  // use, so the window is activated before it is grabbed.
  ShowActive();
  QWidget* client = window_->ClientAreaWidget();
  const QColor colour = client->palette().color(QPalette::Active, QPalette::Highlight);
  const QImage image = client->grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  auto pixel = [&](int twipsX, int twipsY) {
    // Px and PxY give logical pixels, but the grabbed image is in device pixels. At a ratio of 2,
    // logical 100 is read at 200.
    return image.pixelColor(QPoint(Px(twipsX), PxY(twipsY)) * ratio);
  };
  auto insideABox = [](TwipPoint point) {
    return std::any_of(Panels().begin(), Panels().end(), [&](const PanelTable& panel) {
      // Both the box and the point are in twips of the client area, so nothing is converted here.
      return RectOf(panel.box.rect).contains(point.x, point.y);
    });
  };
  for (const LineRow& line : Lines()) {
    const int midX = (line.from.x + line.to.x) / 2;
    const int midY = (line.from.y + line.to.y) / 2;
    // The lines run in the open between the panels.
    QVERIFY2(pixel(midX, midY) == colour, line.name.data());
    if (line.from.y == line.to.y) {
      // kLineWidthPixels thick across a horizontal line, no more.
      QVERIFY2(pixel(midX, midY - 15) == colour, line.name.data());
      QVERIFY2(pixel(midX, midY + 15) == colour, line.name.data());
      QVERIFY2(pixel(midX, midY - 30) != colour, line.name.data());
      QVERIFY2(pixel(midX, midY + 30) != colour, line.name.data());
    }
    // An end inside a group box is hidden under the box.
    for (const TwipPoint end : {line.from, line.to}) {
      // Ends in the open are not tested, since the colour there depends on how the line is capped.
      if (insideABox(end)) {
        QVERIFY2(pixel(end.x, end.y) != colour, line.name.data());
      }
    }
  }
}

// One action per menu command of the dispatch table, in its order, each
// with its caption and nothing else: no sub-items, no shortcut.
void WindowLayoutTest::menuCommands() {
  const QHash<QString, QString> captions{{QStringLiteral("P"), QStringLiteral("打印")},
                                         {QStringLiteral("OP"), QStringLiteral("关闭")}};
  QStringList commands;
  for (const DispatchRow& row : kDispatchTable) {
    // The table's other sources are left out, and the order of the menu rows is kept for the
    // comparison with the bar.
    if (row.source == Source::Menu) {
      commands.append(ObjectName(row.name));
    }
  }
  QStringList shown;
  for (const QAction* action : window_->menuBar()->actions()) {
    shown.append(action->objectName());
    QVERIFY2(!action->text().isEmpty(), qPrintable(action->objectName()));
    // The caption is compared for the names in the hash; for another command it is only required
    // not to be empty.
    if (captions.contains(action->objectName())) {
      QCOMPARE(action->text(), captions.value(action->objectName()));
    }
    QVERIFY(action->menu() == nullptr);
    QVERIFY(action->shortcut().isEmpty());
    QVERIFY(action->isVisible() && action->isEnabled());
  }
  // Comparing the whole lists catches a missing, an additional and a misplaced action alike.
  QCOMPARE(shown, commands);
  // A name in the hash that matched no action would be passed over above without a comparison.
  // This loop makes sure that each expected caption belongs to a command of the table.
  for (const QString& name : captions.keys()) {
    QVERIFY2(commands.contains(name), qPrintable(name));
  }
}

}  // namespace wiretools

// The macro defines main(), which has to be at global scope, so it stands outside the namespace
// and names the class in full. With Qt Widgets in use it also creates the QApplication that the
// widgets need.
QTEST_MAIN(wiretools::WindowLayoutTest)
#include "layout_test.moc"
