// The real widgets of the window, driven as a user would on the offscreen
// platform, with the desktop services replaced by a recorder.
#include <memory>

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "panels/field.h"
#include "panels/vendor_settings.h"
#include "tests/support/recording_desktop_services.h"
#include "window/layout_tables.h"
#include "window/main_window.h"
#include "window/qt_text.h"
#include "window/virtual_keys.h"
#include "window/window_fonts.h"

namespace wiretools {

namespace {

// Turns a layout table's name into the QString used as object name. The length is passed along
// because a string_view need not end in a zero. The names have to be Latin-1.
QString Name(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

const QString kWebUrl = QStringLiteral("http://www.grelk.example");
// The entry the recorder adds to its log for a request to open the vendor's page; the click and
// closing tests compare against it word for word.
const QString kOpenVendor = QStringLiteral("open http://www.grelk.example");

}  // namespace

// Each test drives a real MainWindow by key and mouse events, finds its widgets by object name,
// and reads results from the widgets, from the window's model, or from the log of the recording
// services. The log holds one string per request, so comparing the whole list also proves the
// order and that nothing else was requested.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void windowFrameAndClientSize();
  void controlPlaces_data();
  void controlPlaces();
  void autoSizedLabelsFitTheirText_data();
  void autoSizedLabelsFitTheirText();
  void pinnedPixelPlaces_data();
  void pinnedPixelPlaces();
  void initialTexts_data();
  void initialTexts();
  void materialListAfterStartUp();
  void fieldsAreCentredAndReachable();
  void hiddenCounter();
  void labelTexts_data();
  void labelTexts();
  void fonts_data();
  void fonts();
  void fontsResolveToInstalledFaces_data();
  void fontsResolveToInstalledFaces();
  void tooltips_data();
  void tooltips();
  void accessibleNames_data();
  void accessibleNames();
  void linesUnderTheGroupBoxes();
  void menuCommands();
  void tabOrderWrapsBothWays();

  void enterInDiameterShowsTheModelsTexts();
  void enterVariants_data();
  void enterVariants();
  void typingWithoutEnterChangesNoOutput();
  void keyDownArrivesBeforeTheFieldsReaction();
  void litzRecalculatesAfterEachKeystroke();
  void litzStrandCountCascade();
  void gaugeEntry();
  void materialChoiceByKeyboard();
  void materialChoiceByMouse();
  void materialTypedIntoTheList();
  void typedItemTextIsNoChoice();
  void listResyncRunsNoHandler();

  void labelClicks_data();
  void labelClicks();
  void pressInsideReleaseOutsideIsNoClick();
  void printCommand();
  void printFailureIsShown();
  void closeCommand();
  void closeButtonRaisesUnload();
  void clockTick();

  void virtualKeyCodes_data();
  void virtualKeyCodes();
  void shiftState();
  void textsConvertWithoutLoss_data();
  void textsConvertWithoutLoss();

 private:
  // Searches the window's descendants by object name and type. A wrong type counts as not found.
  // It returns null after a warning that names the missing child, so tests that use the pointer
  // directly still leave a hint in the output.
  template <class T>
  T* Find(const QString& name) {
    T* child = window_->findChild<T*>(name);
    if (child == nullptr) {
      qWarning("no %s", qPrintable(name));
    }
    return child;
  }
  // Suits the fields that are line edits. CmbWire is a combo box, so loops over kFieldTable skip
  // it before calling this.
  QLineEdit* FieldWidget(Field field) { return Find<QLineEdit>(Name(NameOf(field))); }
  QString TextOf(Field field) { return FieldWidget(field)->text(); }
  void ShowActive();
  void Type(Field field, const QString& text);
  void Enter(Field field);
  // Widths and left edges go through the horizontal resolution, heights and top edges through PxY
  // and the vertical one, as the two may differ. At 96 dpi, 4680 twips become 312 pixels.
  int Px(int twips) const { return TwipsToPixels(twips, window_->logicalDpiX()); }
  int PxY(int twips) const { return TwipsToPixels(twips, window_->logicalDpiY()); }

  // The window is built on a reference to this recorder, so the recorder is declared first and is
  // destroyed last.
  std::unique_ptr<RecordingDesktopServices> services_;
  std::unique_ptr<MainWindow> window_;
};

// Qt Test calls this before each test function and again before each data row, so typed texts, log
// entries and a stopped timer do not carry over.
void MainWindowTest::init() {
  services_ = std::make_unique<RecordingDesktopServices>();
  window_ = std::make_unique<MainWindow>(*services_);
}

void MainWindowTest::cleanup() {
  // The window goes first, while the services it refers to still exist.
  window_.reset();
  services_.reset();
}

// Activation arrives asynchronously, and focus and tab order depend on it, so tests that type wait
// here first. The window's constructor leaves it hidden.
void MainWindowTest::ShowActive() {
  window_->show();
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

// Replaces the field's text by real key events, one per character, so the key and edit handlers
// run as for a user. No Enter is sent; a test that wants the calculation calls Enter afterwards.
void MainWindowTest::Type(Field field, const QString& text) {
  QLineEdit* edit = FieldWidget(field);
  edit->setFocus();
  // With the old text selected, the first key overwrites it. Otherwise the new characters would be
  // added to what the field holds.
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// keyClicks knows ASCII only; a Chinese character comes as a key with its text.
void TypeText(QWidget* widget, const QString& text) {
  // Walks UTF-16 units, one event per unit, so it suits characters that fit in a single unit, as 铜
  // and 线 do.
  for (const QChar character : text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
  }
}

// Sends Return straight to the field's widget and does not move the focus. gaugeEntry relies on
// this when it confirms the diameter while the focus is still in TxtAwg.
void MainWindowTest::Enter(Field field) {
  QTest::keyClick(FieldWidget(field), Qt::Key_Return);
}

// ---- layout

void MainWindowTest::windowFrameAndClientSize() {
  QCOMPARE(window_->windowTitle(), QStringLiteral("导线换算程序 作者：Zanderpol"));
  const Qt::WindowFlags flags = window_->windowFlags();
  // The mask isolates the window type from the hint bits, so this rules out a dialog or tool
  // window even if its buttons are the same.
  QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(window_->isHidden());

  ShowActive();
  QWidget* client = window_->ClientAreaWidget();
  QCOMPARE(client->size(), QSize(Px(kClientWidthTwips), PxY(kClientHeightTwips)));
  // The check above uses the same constants and conversion as the tables, so an error in them
  // could cancel out. At 96 dpi the size is also held against plain numbers.
  if (window_->logicalDpiX() == 96 && window_->logicalDpiY() == 96) {
    QCOMPARE(client->size(), QSize(502, 576));
  }
  // The client area starts right below the menu bar and fills the window.
  const QMenuBar* bar = window_->menuBar();
  // QRect::bottom() is top plus height minus 1, hence the added pixel.
  QCOMPARE(client->geometry().top(), bar->geometry().bottom() + 1);
  QCOMPARE(window_->width(), client->width());
  QCOMPARE(window_->height(), bar->height() + client->height());
  // Equal minimum and maximum sizes fix the window. The resize below asks for more and must be
  // clamped back.
  QCOMPARE(window_->minimumSize(), window_->maximumSize());
  window_->resize(800, 900);
  QCOMPARE(window_->size(), window_->minimumSize());

  const QIcon icon = window_->windowIcon();
  QVERIFY(!icon.isNull());
  // The icon must offer exactly one image, 32 by 32, with no further sizes.
  QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
}

// Builds a row for each control from the layout tables, so a new table row is tested without an
// edit here. This shows that the widgets follow the tables; pinnedPixelPlaces checks the numbers
// themselves. The QRect just carries four twip values.
void MainWindowTest::controlPlaces_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("container");
  QTest::addColumn<QRect>("twips");
  QTest::addColumn<bool>("autoSize");
  for (const LabelRow& row : WindowLabels()) {
    // newRow reads its tag up to a terminating zero, so the tables' names have to be
    // zero-terminated, as views of string literals are.
    QTest::newRow(row.name.data())
        << Name(row.name) << QStringLiteral("ClientArea")
        << QRect(row.rect.left, row.rect.top, row.rect.width, row.rect.height) << row.autoSize;
  }
  // A group box is placed in the client area, but its captions and fields are children of the box,
  // so their rectangles count from the box's corner.
  for (const PanelTable& panel : Panels()) {
    const TwipRect& box = panel.box.rect;
    QTest::newRow(panel.box.name.data())
        << Name(panel.box.name) << QStringLiteral("ClientArea")
        << QRect(box.left, box.top, box.width, box.height) << false;
    for (const PanelRow& row : panel.rows) {
      const TwipRect& caption = row.caption.rect;
      QTest::newRow(row.caption.name.data())
          << Name(row.caption.name) << Name(panel.box.name)
          << QRect(caption.left, caption.top, caption.width, caption.height)
          << row.caption.autoSize;
      const TwipRect& field = row.fieldRect;
      QTest::newRow(NameOf(row.field).data())
          << Name(NameOf(row.field)) << Name(panel.box.name)
          << QRect(field.left, field.top, field.width, field.height) << false;
    }
  }
  // Txt1 has its rectangle in a constant of its own, so it gets a row by hand.
  QTest::newRow("Txt1") << QStringLiteral("Txt1") << QStringLiteral("ClientArea")
                        << QRect(kTxt1Rect.left, kTxt1Rect.top, kTxt1Rect.width, kTxt1Rect.height)
                        << false;
}

void MainWindowTest::controlPlaces() {
  QFETCH(QString, name);
  QFETCH(QString, container);
  QFETCH(QRect, twips);
  QFETCH(bool, autoSize);
  window_->show();
  auto* widget = Find<QWidget>(name);
  QVERIFY(widget != nullptr);
  // The position below is relative to the parent, so the parent must be the expected one for the
  // numbers to mean anything.
  QCOMPARE(widget->parentWidget()->objectName(), container);
  QCOMPARE(widget->pos(), QPoint(Px(twips.left()), PxY(twips.top())));
  // An auto-sized label takes just its top-left corner from the table. Its size follows the text
  // and is checked in autoSizedLabelsFitTheirText.
  if (!autoSize) {
    QCOMPARE(widget->size(), QSize(Px(twips.width()), PxY(twips.height())));
  }
}

void MainWindowTest::autoSizedLabelsFitTheirText_data() {
  QTest::addColumn<QString>("name");
  for (const LabelRow& row : WindowLabels()) {
    // A label without text has no line to measure. Lbt starts empty and is measured in clockTick
    // once it shows the time.
    if (row.autoSize && !row.text.empty()) {
      QTest::newRow(row.name.data()) << Name(row.name);
    }
  }
  for (const PanelTable& panel : Panels()) {
    for (const PanelRow& row : panel.rows) {
      if (row.caption.autoSize) {
        QTest::newRow(row.caption.name.data()) << Name(row.caption.name);
      }
    }
  }
}

void MainWindowTest::autoSizedLabelsFitTheirText() {
  QFETCH(QString, name);
  auto* label = Find<QLabel>(name);
  QVERIFY(label != nullptr);
  // One line of the caption in the label's own font, nothing more.
  const QFontMetrics metrics(label->font());
  // TextSingleLine measures the caption without breaking it, so a label that had wrapped its text
  // would differ in both width and height.
  const QSize text = metrics.size(Qt::TextSingleLine, label->text());
  QCOMPARE(label->size(), text);
  QCOMPARE(label->frameWidth(), 0);
}

// Fixed figures, independent of the layout tables, so a changed table entry or conversion shows up
// here. Frame1 spans 16 to 16 + 177 = 193 pixels, so its right edge lies at 193 × 15 = 2895 twips,
// which linesUnderTheGroupBoxes builds on.
void MainWindowTest::pinnedPixelPlaces_data() {
  // At 96 dpi, 15 twips to the pixel; places relative to the client area.
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("pixels");
  QTest::newRow("Frame1") << QStringLiteral("Frame1") << QRect(16, 128, 177, 217);
  QTest::newRow("Frame4") << QStringLiteral("Frame4") << QRect(312, 8, 185, 89);
  QTest::newRow("TxtWireD") << QStringLiteral("TxtWireD") << QRect(104, 152, 81, 18);
  QTest::newRow("CmbWire") << QStringLiteral("CmbWire") << QRect(64, 200, 121, 20);
  QTest::newRow("Label4") << QStringLiteral("Label4") << QRect(24, 200, 33, 17);
  QTest::newRow("TxtHftMax") << QStringLiteral("TxtHftMax") << QRect(408, 72, 81, 18);
  QTest::newRow("TxtFoilDCR") << QStringLiteral("TxtFoilDCR") << QRect(400, 496, 81, 18);
  QTest::newRow("TxtAwg") << QStringLiteral("TxtAwg") << QRect(104, 320, 81, 18);
}

void MainWindowTest::pinnedPixelPlaces() {
  // The expected pixels hold at 15 twips per pixel. At another resolution the rows are skipped,
  // and controlPlaces still checks the scaled places.
  if (window_->logicalDpiX() != 96 || window_->logicalDpiY() != 96) {
    QSKIP("the screen is not at 96 dpi");
  }
  QFETCH(QString, name);
  QFETCH(QRect, pixels);
  auto* widget = Find<QWidget>(name);
  QVERIFY(widget != nullptr);
  // Fields are children of their group box, so pos() would count from the box. mapTo adds the
  // offsets up to the client area.
  const QPoint place = widget->mapTo(window_->ClientAreaWidget(), QPoint(0, 0));
  QCOMPARE(QRect(place, widget->size()), pixels);
}

void MainWindowTest::initialTexts_data() {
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
    // The material list is no line edit; materialListAfterStartUp checks its starting text.
    if (row.field == Field::CmbWire) {
      continue;
    }
    const QString name = Name(row.name);
    QTest::newRow(row.name.data()) << name << computed.value(name);
  }
}

void MainWindowTest::initialTexts() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  auto* edit = Find<QLineEdit>(name);
  QVERIFY(edit != nullptr);
  QCOMPARE(edit->text(), text);
}

void MainWindowTest::materialListAfterStartUp() {
  auto* list = Find<QComboBox>(QStringLiteral("CmbWire"));
  QVERIFY(list != nullptr);
  QVERIFY(list->isEditable());
  QCOMPARE(list->count(), 3);
  QCOMPARE(list->itemText(0), QStringLiteral("铜线"));
  QCOMPARE(list->itemText(1), QStringLiteral("铜包铝线 10A 10H"));
  QCOMPARE(list->itemText(2), QStringLiteral("铜包铝线 15A 15H"));
  QCOMPARE(list->currentIndex(), 0);
  QCOMPARE(list->currentText(), QStringLiteral("铜线"));
  // The choice is kept both in the combo box and in the model. Start-up must leave the two in
  // agreement.
  QCOMPARE(window_->Model().SelectedIndex(), 0);
  // Start-up switched the timer on: one second, running.
  QCOMPARE(window_->Tim1()->objectName(), QStringLiteral("Tim1"));
  QCOMPARE(window_->Tim1()->interval(), 1000);
  QVERIFY(window_->Tim1()->isActive());
  // Building the window may not open a page, show a box or ask for the time; the later log
  // comparisons count from this empty list.
  QVERIFY(services_->log.isEmpty());
}

void MainWindowTest::fieldsAreCentredAndReachable() {
  for (const FieldRow& row : kFieldTable) {
    // The list is no line edit, and Txt1 has other rules, which hiddenCounter checks.
    if (row.field == Field::CmbWire || row.field == Field::Txt1) {
      continue;
    }
    QLineEdit* edit = FieldWidget(row.field);
    QVERIFY(edit != nullptr);
    QVERIFY2(edit->alignment().testFlag(Qt::AlignHCenter), row.name.data());
    QVERIFY2(edit->isEnabled() && !edit->isReadOnly(), row.name.data());
    QVERIFY2(edit->focusPolicy() & Qt::TabFocus, row.name.data());
  }
}

void MainWindowTest::hiddenCounter() {
  // A child of a hidden window reports itself as not visible in any case. The window has to be
  // shown before the check on Txt1 can tell something.
  ShowActive();
  QLineEdit* txt1 = FieldWidget(Field::Txt1);
  QVERIFY(!txt1->isVisible());
  QVERIFY(!txt1->isEnabled());
  QVERIFY(txt1->alignment().testFlag(Qt::AlignLeft));
  QCOMPARE(txt1->text(), QString());
}

// The index column is the element number of a control that belongs to an array, the same as the
// suffix of its name: Label6_3 has 3. A value of -1 means that the control has no such number.
void MainWindowTest::labelTexts_data() {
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

void MainWindowTest::labelTexts() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  QFETCH(int, index);
  auto* widget = Find<QWidget>(name);
  QVERIFY(widget != nullptr);
  // A group box keeps its caption in title(), a label in text(). Another kind of widget fails at
  // the cast below.
  if (auto* box = qobject_cast<QGroupBox*>(widget)) {
    QCOMPARE(box->title(), text);
  } else {
    auto* label = qobject_cast<QLabel*>(widget);
    QVERIFY(label != nullptr);
    QCOMPARE(label->text(), text);
  }
  // An unset property gives an invalid QVariant, whose toInt() is 0. Since 0 is a real element, as
  // in Label5_0, absence is checked by isValid() and not by the number.
  const QVariant element = widget->property("index");
  if (index < 0) {
    QVERIFY(!element.isValid());
  } else {
    QCOMPARE(element.toInt(), index);
  }
}

void MainWindowTest::fonts_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("family");
  QTest::addColumn<double>("points");
  QTest::addColumn<bool>("bold");
  QTest::addColumn<bool>("italic");
  QTest::addColumn<QColor>("colour");
  // Ordinary texts follow the application's palette, so the expected colour is read from it. Just
  // the contact lines have a fixed blue.
  const QColor text = QApplication::palette().color(QPalette::WindowText);
  const QColor blue(0, 0, 255);
  QTest::newRow("window") << "FrmWireTools"
                          << "宋体" << 9.0 << false << false << text;
  QTest::newRow("Lbt") << "Lbt"
                       << "宋体" << 9.0 << false << false << text;
  QTest::newRow("Label1") << "Label1"
                          << "宋体" << 9.0 << false << false << text;
  QTest::newRow("Label5_0") << "Label5_0"
                            << "宋体" << 9.0 << false << false << text;
  QTest::newRow("Frame2") << "Frame2"
                          << "宋体" << 9.0 << false << false << text;
  QTest::newRow("TxtFoilS") << "TxtFoilS"
                            << "宋体" << 9.0 << false << false
                            << QApplication::palette().color(QPalette::Text);
  QTest::newRow("Label24") << "Label24"
                           << "宋体" << 12.0 << true << false << text;
  QTest::newRow("Label5_1") << "Label5_1"
                            << "Times New Roman" << 36.0 << false << true << text;
  QTest::newRow("Label6_0") << "Label6_0"
                            << "宋体" << 12.0 << true << false << blue;
  QTest::newRow("Label6_2") << "Label6_2"
                            << "宋体" << 12.0 << true << false << blue;
  QTest::newRow("Label6_3") << "Label6_3"
                            << "宋体" << 11.25 << true << false << blue;
  // The one contact line with a fractional size, which is why the sizes are doubles and compared
  // through pointSizeF(); pointSize() would lose the quarter.
  QTest::newRow("Label6_4") << "Label6_4"
                            << "宋体" << 12.0 << true << false << blue;
  QTest::newRow("Label6_5") << "Label6_5"
                            << "宋体" << 12.0 << true << false << blue;
  QTest::newRow("Label6_6") << "Label6_6"
                            << "宋体" << 12.0 << true << false << blue;
}

void MainWindowTest::fonts() {
  QFETCH(QString, name);
  QFETCH(QString, family);
  QFETCH(double, points);
  QFETCH(bool, bold);
  QFETCH(bool, italic);
  QFETCH(QColor, colour);
  // findChild looks at descendants and would not find the window itself, so its row is handled
  // apart.
  QWidget* widget = name == QStringLiteral("FrmWireTools") ? window_.get() : Find<QWidget>(name);
  QVERIFY(widget != nullptr);
  const QFont font = widget->font();
  // The window may name the face that stands in for a missing family rather
  // than the family itself; either way it draws with the face that Qt's own
  // substitution gives for the family.
  QCOMPARE(QFontInfo(font).family(), QFontInfo(QFont(family)).family());
  QCOMPARE(font.pointSizeF(), points);
  QCOMPARE(font.bold(), bold);
  QCOMPARE(font.italic(), italic);
  // Line edits draw with the Text role, labels, group boxes and the window with WindowText. The
  // two can differ in one palette.
  const QPalette::ColorRole role =
      qobject_cast<QLineEdit*>(widget) != nullptr ? QPalette::Text : QPalette::WindowText;
  QCOMPARE(widget->palette().color(role), colour);
}

// fonts() is content when the window and Qt fall back to the same face, whichever it is. These
// rows demand that the face is one of the accepted substitutes.
void MainWindowTest::fontsResolveToInstalledFaces_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("faces");
  QTest::newRow("Label1") << "Label1" << SongSubstitutes();
  QTest::newRow("Label6_3") << "Label6_3" << SongSubstitutes();
  QTest::newRow("Label5_1") << "Label5_1" << TimesSubstitutes();
}

void MainWindowTest::fontsResolveToInstalledFaces() {
  QFETCH(QString, name);
  QFETCH(QStringList, faces);
  auto* label = Find<QLabel>(name);
  QVERIFY(label != nullptr);
  // QFontInfo reports the face that is really used, while the font's own family() just repeats
  // what was asked for.
  const QString used = QFontInfo(label->font()).family();
  QVERIFY2(faces.contains(used), qPrintable(used));
}

void MainWindowTest::tooltips_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("tooltip");
  for (const LabelRow& row : WindowLabels()) {
    // The look of a label decides about the tooltip: the logo and both contact looks carry the web
    // address. The other labels, the boxes, captions and fields must have an empty one.
    const bool linked = row.look == LabelLook::Logo || row.look == LabelLook::Contact ||
                        row.look == LabelLook::ContactSmall;
    QTest::newRow(row.name.data()) << Name(row.name) << (linked ? kWebUrl : QString());
  }
  for (const PanelTable& panel : Panels()) {
    QTest::newRow(panel.box.name.data()) << Name(panel.box.name) << QString();
    for (const PanelRow& row : panel.rows) {
      QTest::newRow(row.caption.name.data()) << Name(row.caption.name) << QString();
      QTest::newRow(NameOf(row.field).data()) << Name(NameOf(row.field)) << QString();
    }
  }
}

void MainWindowTest::tooltips() {
  QFETCH(QString, name);
  QFETCH(QString, tooltip);
  auto* widget = Find<QWidget>(name);
  QVERIFY(widget != nullptr);
  QCOMPARE(widget->toolTip(), tooltip);
}

// An accessible name is the group box's title, a space and the field's caption. The title is
// needed because captions repeat: 长度L(M) occurs in three panels.
void MainWindowTest::accessibleNames_data() {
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

void MainWindowTest::accessibleNames() {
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
  // Collects the names of the controls that label this one. A field is expected to have two, its
  // group box and its caption.
  for (const auto& relation : accessible->relations(QAccessible::Label)) {
    labels.append(relation.first->text(QAccessible::Name));
  }
  // The order in which the relations are returned is not part of the rule, so both lists are
  // sorted before they are compared.
  labels.sort();
  QStringList parts = accessibleName.split(u' ');
  // Splits at the first space only, since a caption may hold spaces itself: "漆包线 线径mm ф" becomes
  // "漆包线" and "线径mm ф". Elements in braces are evaluated from left to right, so takeFirst() has
  // removed the title before the rest is joined.
  parts = {parts.takeFirst(), parts.join(u' ')};
  parts.sort();
  QCOMPARE(labels, parts);
  if (qobject_cast<QComboBox*>(widget) != nullptr) {
    // On Unix Qt names an editable list by its text and leaves the caption to
    // the relation.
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

void MainWindowTest::linesUnderTheGroupBoxes() {
  ShowActive();
  QWidget* client = window_->ClientAreaWidget();
  // The lines are drawn in the highlight colour. The Active group is the right one because
  // ShowActive has made the window active.
  const QColor colour = client->palette().color(QPalette::Active, QPalette::Highlight);
  const QImage image = client->grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  auto pixel = [&](int twipsX, int twipsY) {
    // Converts twips to logical pixels and then to the pixels of the grabbed image, which are
    // finer than logical ones on a scaled screen.
    return image.pixelColor(QPoint(Px(twipsX), PxY(twipsY)) * ratio);
  };
  // Mid-points of the three lines, in the open between the panels.
  QCOMPARE(pixel((4680 + 2880) / 2, (1440 + 2040) / 2), colour);
  QCOMPARE(pixel((4560 + 3000) / 2, 3360), colour);
  QCOMPARE(pixel((4680 + 2880) / 2, (5520 + 5160) / 2), colour);
  // Three pixels thick across a horizontal line, no more.
  QCOMPARE(pixel(3780, 3360 - 15), colour);
  QCOMPARE(pixel(3780, 3360 + 15), colour);
  QVERIFY(pixel(3780, 3360 - 30) != colour);
  QVERIFY(pixel(3780, 3360 + 30) != colour);
  // Line3 starts at 3000, right of Frame1's edge at 2895: the box covers no
  // end of it there, but Line2 and Line4 end inside Frame1 and Frame2 and the
  // boxes hide those ends.
  QVERIFY(pixel(2880 - 15, 2040) != colour);
  QVERIFY(pixel(2880 - 15, 5160) != colour);
}

void MainWindowTest::menuCommands() {
  const QList<QAction*> actions = window_->menuBar()->actions();
  QCOMPARE(actions.size(), 2);
  QCOMPARE(actions[0]->objectName(), QStringLiteral("P"));
  QCOMPARE(actions[0]->text(), QStringLiteral("打印"));
  QCOMPARE(actions[1]->objectName(), QStringLiteral("OP"));
  QCOMPARE(actions[1]->text(), QStringLiteral("关闭"));
  for (const QAction* action : actions) {
    // Without a submenu a click on the bar runs the command at once, and without a shortcut no key
    // combination does.
    QVERIFY(action->menu() == nullptr);
    QVERIFY(action->shortcut().isEmpty());
  }
}

void MainWindowTest::tabOrderWrapsBothWays() {
  ShowActive();
  // The order is a property of its own and follows neither the panels nor the places: TxtF comes
  // between two Litz fields. It has 23 stops, the number used in the loops below.
  const QStringList order{"TxtWireD",    "TxtWireS",   "TxtWireOM", "CmbWire",     "TxtWireLeng",
                          "TxtWireWeig", "TxtWireDCR", "TxtLitzD",  "TxtF",        "TxtHfT",
                          "TxtHftMax",   "TxtLitzP",   "TxtLitzS",  "TxtLitzLeng", "TxtLitzDCR",
                          "TxtLitzWeig", "TxtFoilTh",  "TxtFoilWd", "TxtFoilWeig", "TxtFoilDCR",
                          "TxtFoilLeng", "TxtFoilS",   "TxtAwg"};
  auto focused = [] {
    QWidget* widget = QApplication::focusWidget();
    // The list's edit part has the focus on behalf of the list.
    while (widget != nullptr && qobject_cast<QComboBox*>(widget->parentWidget()) != nullptr) {
      widget = widget->parentWidget();
    }
    return widget != nullptr ? widget->objectName() : QString();
  };
  QCOMPARE(focused(), QStringLiteral("TxtWireD"));
  // Step 23 gives index 0, so the last Tab has to lead from TxtAwg back to TxtWireD. The loop ends
  // where the backward loop starts.
  for (int step = 1; step <= 23; ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focused(), order[step % 23]);
  }
  for (int step = 1; step <= 23; ++step) {
    // Qt reports Shift+Tab as Key_Backtab. The first step goes from index 0 to (23 - 1) % 23 = 22,
    // TxtAwg, and the last one back to 0.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), order[(23 - step) % 23]);
  }
}

// ---- typing through the widgets

void MainWindowTest::enterInDiameterShowsTheModelsTexts() {
  ShowActive();
  Type(Field::TxtWireD, QStringLiteral("1"));
  Enter(Field::TxtWireD);
  // The cross-section of a 1 mm wire, with 3.14 for π: 3.14 × 1² / 4 = 0.785. The diameter's Enter
  // also fills TxtFoilS with the same area.
  QCOMPARE(TextOf(Field::TxtWireS), QStringLiteral("0.785"));
  QCOMPARE(TextOf(Field::TxtWireOM), QStringLiteral("0.022293"));
  QCOMPARE(TextOf(Field::TxtWireWeig), QStringLiteral("7.025750"));
  QCOMPARE(TextOf(Field::TxtWireDCR), QStringLiteral("0.022293"));
  // The space after the # is part of the text.
  QCOMPARE(TextOf(Field::TxtAwg), QStringLiteral("18.2# "));
  QCOMPARE(TextOf(Field::TxtFoilS), QStringLiteral("0.785"));
  // The widgets show the model's own texts.
  for (const FieldRow& row : kFieldTable) {
    if (row.field != Field::CmbWire) {
      QCOMPARE(TextOf(row.field), ToQString(window_->Model().Text(row.field)));
    }
  }

  Type(Field::TxtWireLeng, QStringLiteral("2"));
  Enter(Field::TxtWireLeng);
  // TxtWireOM is a value per metre and ignores the length. Weight and TxtWireDCR double with it:
  // 7.025750 to 14.051500 and 0.022293 to 0.044586.
  QCOMPARE(TextOf(Field::TxtWireOM), QStringLiteral("0.022293"));
  QCOMPARE(TextOf(Field::TxtWireWeig), QStringLiteral("14.051500"));
  QCOMPARE(TextOf(Field::TxtWireDCR), QStringLiteral("0.044586"));
}

// The main Return key and the keypad's Enter are different keys in Qt, and the held modifiers come
// on top. Each row must start the same calculation. The columns are plain ints, turned back into
// Qt's types in the test.
void MainWindowTest::enterVariants_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
  QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
  QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier);
  QTest::newRow("Alt+keypad Enter")
      << int(Qt::Key_Enter) << int(Qt::AltModifier | Qt::KeypadModifier);
}

void MainWindowTest::enterVariants() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  ShowActive();
  Type(Field::TxtWireD, QStringLiteral("1"));
  QTest::keyClick(FieldWidget(Field::TxtWireD), static_cast<Qt::Key>(key),
                  Qt::KeyboardModifiers(modifiers));
  // Both the wire panel and the foil panel are checked, so that the whole chain of the calculation
  // has run and not just its first step.
  QCOMPARE(TextOf(Field::TxtWireS), QStringLiteral("0.785"));
  QCOMPARE(TextOf(Field::TxtFoilS), QStringLiteral("0.785"));
}

void MainWindowTest::typingWithoutEnterChangesNoOutput() {
  ShowActive();
  Type(Field::TxtWireD, QStringLiteral("1.5"));
  QTest::keyClick(FieldWidget(Field::TxtWireD), Qt::Key_Left);
  QTest::keyClick(FieldWidget(Field::TxtWireD), Qt::Key_Tab);
  // The typed text reaches the model at once. Moving the cursor or leaving the field starts no
  // calculation, so the outputs below still have their start-up values: 0.000 for the area, empty
  // for the others.
  QCOMPARE(window_->Model().Text(Field::TxtWireD), u"1.5");
  QCOMPARE(TextOf(Field::TxtWireS), QStringLiteral("0.000"));
  QCOMPARE(TextOf(Field::TxtWireOM), QString());
  QCOMPARE(TextOf(Field::TxtFoilS), QString());
}

void MainWindowTest::keyDownArrivesBeforeTheFieldsReaction() {
  ShowActive();
  QLineEdit* diameter = FieldWidget(Field::TxtWireD);
  QStringList seenAtReturn;
  // The lambda refers to the local list. That holds because the signal is emitted inside Enter,
  // before this function returns.
  connect(diameter, &QLineEdit::returnPressed, this,
          [&] { seenAtReturn.append(TextOf(Field::TxtWireS)); });
  Type(Field::TxtWireD, QStringLiteral("1"));
  Enter(Field::TxtWireD);
  // The field still gets the key after the model: its own Return reaction
  // runs once, and by then RecalculateWire has written the cross-section.
  QCOMPARE(seenAtReturn, QStringList{QStringLiteral("0.785")});
}

void MainWindowTest::litzRecalculatesAfterEachKeystroke() {
  ShowActive();
  Type(Field::TxtWireD, QStringLiteral("1"));
  Enter(Field::TxtWireD);
  QLineEdit* strand = FieldWidget(Field::TxtLitzD);
  // Set by hand, without Type, because the outputs are compared after each single key.
  strand->setFocus();
  struct Step {
    char typed;
    const char* count;
    const char* area;
    const char* resistance;
    const char* weight;
  };
  // "0" and "0." both mean a zero diameter: count and resistance are empty, area and weight zero,
  // and nothing is divided by zero. At 0.1 the count is (1 / 0.1)² = 100, and 100 strands of
  // 0.00785 give 0.785 again.
  const Step steps[] = {{'0', "", "0.000", "", "0.000000"},
                        {'.', "", "0.000", "", "0.000000"},
                        {'1', "100", "0.785", "0.022293", "7.025750"}};
  for (const Step& step : steps) {
    QTest::keyClick(strand, step.typed);
    QCOMPARE(TextOf(Field::TxtLitzP), QString::fromUtf8(step.count));
    QCOMPARE(TextOf(Field::TxtLitzS), QString::fromUtf8(step.area));
    QCOMPARE(TextOf(Field::TxtLitzDCR), QString::fromUtf8(step.resistance));
    QCOMPARE(TextOf(Field::TxtLitzWeig), QString::fromUtf8(step.weight));
  }
  QCOMPARE(strand->text(), QStringLiteral("0.1"));
  // Recalculating while the user types must not rewrite the field in a way that moves the cursor,
  // or the next character would land in the wrong place.
  QCOMPARE(strand->cursorPosition(), 3);
  // Backspace is an edit as well.
  QTest::keyClick(strand, Qt::Key_Backspace);
  QCOMPARE(TextOf(Field::TxtLitzP), QString());
  QCOMPARE(TextOf(Field::TxtLitzS), QStringLiteral("0.000"));
}

void MainWindowTest::litzStrandCountCascade() {
  ShowActive();
  Type(Field::TxtWireD, QStringLiteral("1"));
  Enter(Field::TxtWireD);
  Type(Field::TxtLitzP, QStringLiteral("50"));
  Enter(Field::TxtLitzP);
  // 50 strands for a 1 mm wire need 1 / √50 = 0.1414 mm, shown as 0.14. The count is then worked
  // out again from that rounded diameter: (1 / 0.14)² = 51.02, so the typed 50 turns into 51.
  QCOMPARE(TextOf(Field::TxtLitzD), QStringLiteral("0.14"));
  QCOMPARE(TextOf(Field::TxtLitzP), QStringLiteral("51"));
  // The values follow the new count and diameter: 51 × 3.14 × 0.14² / 4 = 0.784686, shown as
  // 0.785. That is slightly less than the solid wire's area, so the resistance is a little higher
  // and the weight a little lower.
  QCOMPARE(TextOf(Field::TxtLitzS), QStringLiteral("0.785"));
  QCOMPARE(TextOf(Field::TxtLitzDCR), QStringLiteral("0.022302"));
  QCOMPARE(TextOf(Field::TxtLitzWeig), QStringLiteral("7.022940"));
}

void MainWindowTest::gaugeEntry() {
  ShowActive();
  Type(Field::TxtAwg, QStringLiteral("18"));
  Enter(Field::TxtAwg);
  // A gauge fills in the diameter, with its unit, but does not calculate the rest: the area stays
  // at its start-up value until Enter is pressed in the diameter field.
  QCOMPARE(TextOf(Field::TxtWireD), QStringLiteral("1.02mm"));
  QCOMPARE(TextOf(Field::TxtWireS), QStringLiteral("0.000"));
  Enter(Field::TxtWireD);
  // The number is read from "1.02mm" despite the unit: 3.14 × 1.02² / 4 = 0.816714, shown as
  // 0.817. The weight, 7.309590, is 8.95 × 0.816714, so it uses the unrounded area.
  QCOMPARE(TextOf(Field::TxtWireS), QStringLiteral("0.817"));
  QCOMPARE(TextOf(Field::TxtWireOM), QStringLiteral("0.021427"));
  QCOMPARE(TextOf(Field::TxtWireWeig), QStringLiteral("7.309590"));
  // The gauge is worked out again from the rounded 1.02 mm, so the typed 18 is replaced by 18.1.
  QCOMPARE(TextOf(Field::TxtAwg), QStringLiteral("18.1# "));
}

void MainWindowTest::materialChoiceByKeyboard() {
  ShowActive();
  Type(Field::TxtWireD, QStringLiteral("1"));
  Enter(Field::TxtWireD);
  auto* list = Find<QComboBox>(QStringLiteral("CmbWire"));
  list->setFocus();
  // In a closed list Down chooses the next item. That counts as a choice, so the model's index
  // moves and the wire values are recalculated without Enter.
  QTest::keyClick(list, Qt::Key_Down);
  QCOMPARE(list->currentText(), QStringLiteral("铜包铝线 10A 10H"));
  QCOMPARE(window_->Model().Text(Field::CmbWire), u"铜包铝线 10A 10H");
  QCOMPARE(window_->Model().SelectedIndex(), 1);
  QCOMPARE(TextOf(Field::TxtWireOM), QStringLiteral("0.034943"));
  QCOMPARE(TextOf(Field::TxtWireDCR), QStringLiteral("0.034943"));
  QCOMPARE(TextOf(Field::TxtWireWeig), QStringLiteral("2.606200"));
  QTest::keyClick(list, Qt::Key_Down);
  QCOMPARE(TextOf(Field::TxtWireOM), QStringLiteral("0.034089"));
  QCOMPARE(TextOf(Field::TxtWireWeig), QStringLiteral("2.849550"));
  // Choosing by key must not add items to the editable list.
  QCOMPARE(list->count(), 3);
}

void MainWindowTest::materialChoiceByMouse() {
  ShowActive();
  Type(Field::TxtWireD, QStringLiteral("1"));
  Enter(Field::TxtWireD);
  auto* list = Find<QComboBox>(QStringLiteral("CmbWire"));
  list->showPopup();
  QAbstractItemView* view = list->view();
  // The popup is a window of its own, and its items have no reliable places until it is on the
  // screen.
  QVERIFY(QTest::qWaitForWindowExposed(view->window()));
  const QRect item = view->visualRect(view->model()->index(2, 0));
  // Item views take mouse events on their viewport, and visualRect() gives places in its
  // coordinates.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
  // The popup may close a moment after the click, so the check is repeated until it has.
  QTRY_VERIFY(!view->isVisible());
  QCOMPARE(window_->Model().Text(Field::CmbWire), u"铜包铝线 15A 15H");
  QCOMPARE(TextOf(Field::TxtWireOM), QStringLiteral("0.034089"));
  QCOMPARE(TextOf(Field::TxtWireWeig), QStringLiteral("2.849550"));
}

void MainWindowTest::materialTypedIntoTheList() {
  ShowActive();
  Type(Field::TxtWireD, QStringLiteral("1"));
  Enter(Field::TxtWireD);
  auto* list = Find<QComboBox>(QStringLiteral("CmbWire"));
  list->setFocus();
  // The first typed character replaces the chosen material's text, as in Type.
  list->lineEdit()->selectAll();
  // Each edit recalculates at once, with whatever text the list then holds.
  TypeText(list, QStringLiteral("铜"));
  QCOMPARE(window_->Model().Text(Field::CmbWire), u"铜");
  // "铜" alone is no material, so resistance and weight become zero, while the area depends on the
  // diameter alone and stays.
  QCOMPARE(TextOf(Field::TxtWireOM), QStringLiteral("0.000000"));
  QCOMPARE(TextOf(Field::TxtWireWeig), QStringLiteral("0.000000"));
  QCOMPARE(TextOf(Field::TxtWireS), QStringLiteral("0.785"));
  // The second character completes "铜线", and the copper values are back without Enter or a choice
  // from the list.
  TypeText(list, QStringLiteral("线"));
  QCOMPARE(TextOf(Field::TxtWireOM), QStringLiteral("0.022293"));
  QCOMPARE(TextOf(Field::TxtWireWeig), QStringLiteral("7.025750"));
  // One space at the end is enough to lose the material, so the text is compared exactly and not
  // trimmed. The gauge, like the area, does not depend on the material.
  QTest::keyClicks(list, QStringLiteral(" "));
  QCOMPARE(window_->Model().Text(Field::CmbWire), u"铜线 ");
  QCOMPARE(TextOf(Field::TxtWireDCR), QStringLiteral("0.000000"));
  QCOMPARE(TextOf(Field::TxtAwg), QStringLiteral("18.2# "));
  // Return neither adds an item nor brings the typed text back to a material.
  QTest::keyClick(list, Qt::Key_Return);
  QCOMPARE(list->count(), 3);
  QCOMPARE(list->currentText(), QStringLiteral("铜线 "));
  QCOMPARE(TextOf(Field::TxtWireDCR), QStringLiteral("0.000000"));
}

void MainWindowTest::typedItemTextIsNoChoice() {
  ShowActive();
  auto* list = Find<QComboBox>(QStringLiteral("CmbWire"));
  list->setFocus();
  // Starts from the last item, so that an unwanted choice of the first one would be seen as an
  // index of 0.
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Down);
  QCOMPARE(window_->Model().SelectedIndex(), 2);
  // Typing the first item's text and leaving the list with Return or Tab
  // changes the text (Change) but chooses nothing (no Click).
  list->lineEdit()->selectAll();
  TypeText(list, QStringLiteral("铜线"));
  QTest::keyClick(list, Qt::Key_Return);
  QTest::keyClick(list, Qt::Key_Tab);
  QCOMPARE(window_->Model().Text(Field::CmbWire), u"铜线");
  // Text and index now differ on purpose: the text is the first item's, the index still the last
  // real choice.
  QCOMPARE(window_->Model().SelectedIndex(), 2);
}

void MainWindowTest::listResyncRunsNoHandler() {
  ShowActive();
  // A diameter typed without Enter: any run of RecalculateWire would show it.
  Type(Field::TxtWireD, QStringLiteral("1"));
  // Adds the item to the model directly, as no user action does. The widget has to follow with a
  // fourth item while its text and the model's text stay as they were.
  window_->Model().AppendItem(u"铝线");
  auto* list = Find<QComboBox>(QStringLiteral("CmbWire"));
  QCOMPARE(list->count(), 4);
  QCOMPARE(list->itemText(3), QStringLiteral("铝线"));
  QCOMPARE(list->currentText(), QStringLiteral("铜线"));
  QCOMPARE(window_->Model().Text(Field::CmbWire), u"铜线");
  // Had the refill been taken for a choice or an edit, the pending diameter 1 would have been
  // calculated and this would read 0.785.
  QCOMPARE(TextOf(Field::TxtWireS), QStringLiteral("0.000"));
}

// ---- clicks, menu, closing, clock

void MainWindowTest::labelClicks_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("requests");
  // These labels open the vendor's page. Label5_0 and Label6_1 are among them although their texts
  // are field captions, so clicking does not go by appearance. The second loop lists labels and a
  // box that must stay silent.
  for (const char* name : {"Label5_0", "Label5_1", "Label6_0", "Label6_1", "Label6_2", "Label6_3",
                           "Label6_4", "Label6_5", "Label6_6"}) {
    QTest::newRow(name) << QString::fromLatin1(name) << 1;
  }
  for (const char* name :
       {"Label14", "Label16", "Label21", "Label19", "Label24", "Label1", "Label4", "Frame1"}) {
    QTest::newRow(name) << QString::fromLatin1(name) << 0;
  }
}

void MainWindowTest::labelClicks() {
  QFETCH(QString, name);
  QFETCH(int, requests);
  ShowActive();
  auto* widget = Find<QWidget>(name);
  QVERIFY(widget != nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
  QCOMPARE(services_->log.count(kOpenVendor), requests);
  // The count above finds the page request, and the size shows that the click caused nothing
  // besides it.
  QCOMPARE(services_->log.size(), requests);
  QCOMPARE(TextOf(Field::TxtWireS), QStringLiteral("0.000"));
}

void MainWindowTest::pressInsideReleaseOutsideIsNoClick() {
  ShowActive();
  auto* logo = Find<QLabel>(QStringLiteral("Label5_1"));
  QTest::mousePress(logo, Qt::LeftButton, {}, QPoint(2, 2));
  // The place counts from the label's own corner, so (-5, -5) lies outside. A click needs both
  // press and release on the label.
  QTest::mouseRelease(logo, Qt::LeftButton, {}, QPoint(-5, -5));
  QVERIFY(services_->log.isEmpty());
  // The right button does not count, even with press and release inside.
  QTest::mouseClick(logo, Qt::RightButton, {}, QPoint(2, 2));
  QVERIFY(services_->log.isEmpty());
}

void MainWindowTest::printCommand() {
  ShowActive();
  Type(Field::TxtWireD, QStringLiteral("1"));
  Find<QAction>(QStringLiteral("P"))->trigger();
  const QSize client = window_->ClientAreaWidget()->size();
  // The log entry names the widget and its size: the client area is printed, without the menu bar.
  // Printing must also leave the typed text and the window as they are.
  QCOMPARE(services_->log,
           QStringList{
               QStringLiteral("print ClientArea %1x%2").arg(client.width()).arg(client.height())});
  QCOMPARE(TextOf(Field::TxtWireD), QStringLiteral("1"));
  QVERIFY(window_->isVisible());
}

void MainWindowTest::printFailureIsShown() {
  // Makes the recorder refuse the print job. The action is triggered without showing the window,
  // since a command does not need it visible.
  services_->printSucceeds = false;
  Find<QAction>(QStringLiteral("P"))->trigger();
  // Two entries, the attempt and then the message. The count is checked first because the next
  // line reads the second entry, in which the reason given by the services ends the text.
  QCOMPARE(services_->log.size(), 2);
  QCOMPARE(services_->log[1], QStringLiteral("box 导线换算程序: 打印失败：no printer"));
}

void MainWindowTest::closeCommand() {
  ShowActive();
  Find<QAction>(QStringLiteral("OP"))->trigger();
  // The order matters: the page is opened first, then the farewell is shown, and the program ends
  // last. A second page request during the closing would fail the comparison too.
  const QStringList expected{
      kOpenVendor, QStringLiteral("box 导线换算程序: 祝您工作更轻松！谢谢您的使用！再见！"),
      QStringLiteral("end")};
  QCOMPARE(services_->log, expected);
}

void MainWindowTest::closeButtonRaisesUnload() {
  ShowActive();
  QVERIFY(window_->close());
  // Closing by the window's button opens the page but shows no farewell and requests no end,
  // unlike the menu command.
  QCOMPARE(services_->log, QStringList{kOpenVendor});
  QVERIFY(!window_->isVisible());
}

void MainWindowTest::clockTick() {
  ShowActive();
  auto* clock = Find<QLabel>(QStringLiteral("Lbt"));
  QCOMPARE(clock->text(), QString());
  QCOMPARE(TextOf(Field::Txt1), QString());
  // Kept to show below that the label grows to the right and downwards from a fixed corner.
  const QPoint place = clock->pos();
  // One tick, soon: the window's own connection runs first, then this stop.
  QTimer* timer = window_->Tim1();
  connect(timer, &QTimer::timeout, timer, &QTimer::stop);
  // A new interval restarts a running timer, so the tick comes after 5 ms instead of a second. The
  // stop connected above then keeps the counter at 1.
  timer->setInterval(5);
  QTRY_COMPARE(TextOf(Field::Txt1), QStringLiteral("1"));
  // A single time request stands for a single tick. The time shown below is the one the recorder
  // hands out, so the text can be compared exactly.
  QCOMPARE(services_->log, QStringList{QStringLiteral("time")});
  QCOMPARE(clock->text(), QStringLiteral("现在是：10:11:12"));
  // The tick also changes the label's font: before it, fonts() finds 宋体 at 9 points. The family is
  // compared in lower case because its spelling may vary.
  QCOMPARE(clock->font().family().toLower(), QStringLiteral("times new roman"));
  QCOMPARE(clock->font().pointSizeF(), 24.0);
  QVERIFY(!clock->font().bold());
  QVERIFY(!clock->font().italic());
  QVERIFY(TimesSubstitutes().contains(QFontInfo(clock->font()).family()));
  // Auto-size: the label grew to its new text, from the same top-left corner.
  QCOMPARE(clock->pos(), place);
  // The label is measured with the new font, so it must have been resized after both the font and
  // the text were set.
  QCOMPARE(clock->size(), QFontMetrics(clock->font()).size(Qt::TextSingleLine, clock->text()));
}

// ---- key codes

void MainWindowTest::virtualKeyCodes_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<int>("code");
  QTest::newRow("Return") << int(Qt::Key_Return) << 0 << 13;
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 13;
  QTest::newRow("A") << int(Qt::Key_A) << 0 << 65;
  QTest::newRow("Z shifted") << int(Qt::Key_Z) << int(Qt::ShiftModifier) << 90;
  QTest::newRow("0") << int(Qt::Key_0) << 0 << 48;
  QTest::newRow("9") << int(Qt::Key_9) << 0 << 57;
  // Qt has the same key value for both 0 keys. Just the keypad modifier tells 96 from 48, which is
  // why the conversion takes the modifiers as well.
  QTest::newRow("keypad 0") << int(Qt::Key_0) << int(Qt::KeypadModifier) << 96;
  QTest::newRow("keypad 9") << int(Qt::Key_9) << int(Qt::KeypadModifier) << 105;
  QTest::newRow("keypad .") << int(Qt::Key_Period) << int(Qt::KeypadModifier) << 110;
  QTest::newRow("keypad -") << int(Qt::Key_Minus) << int(Qt::KeypadModifier) << 109;
  QTest::newRow(".") << int(Qt::Key_Period) << 0 << 190;
  QTest::newRow("-") << int(Qt::Key_Minus) << 0 << 189;
  // Qt names the character, but the code names the key: with Shift, ! comes from the key of the
  // digit 1, so it is 49.
  QTest::newRow("!") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << 49;
  QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << 8;
  QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << 9;
  // Qt has a separate key value for Shift+Tab; the code stays that of Tab, and Shift is told by
  // ShiftState.
  QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 9;
  QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << 27;
  QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << 46;
  QTest::newRow("Left") << int(Qt::Key_Left) << 0 << 37;
  QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 40;
  QTest::newRow("F1") << int(Qt::Key_F1) << 0 << 112;
  QTest::newRow("F12") << int(Qt::Key_F12) << 0 << 123;
  // A key without a code gives 0 and not a neighbour's number.
  QTest::newRow("unknown") << int(Qt::Key_Launch0) << 0 << 0;
}

void MainWindowTest::virtualKeyCodes() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(int, code);
  QCOMPARE(int(VirtualKeyCode(key, Qt::KeyboardModifiers(modifiers))), code);
}

// Shift, Ctrl and Alt are the bits 1, 2 and 4 and add up, so the three together give 7. The keypad
// and Meta modifiers have no bit and must not leak into the sum.
void MainWindowTest::shiftState() {
  QCOMPARE(ShiftState(Qt::NoModifier), 0);
  QCOMPARE(ShiftState(Qt::ShiftModifier), 1);
  QCOMPARE(ShiftState(Qt::ControlModifier), 2);
  QCOMPARE(ShiftState(Qt::AltModifier), 4);
  QCOMPARE(ShiftState(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
  QCOMPARE(ShiftState(Qt::KeypadModifier | Qt::MetaModifier), 0);
}

// The texts are chosen to break conversions that go through UTF-8 or zero-terminated strings. A
// lone surrogate has no valid UTF-8 form, and a NUL would cut the text after its first character.
void MainWindowTest::textsConvertWithoutLoss_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("empty") << QString();
  QTest::newRow("Chinese and Greek") << QStringLiteral("导体电阻Ω.M");
  QTest::newRow("outside the BMP") << QStringLiteral("\U0001D70B=3.14");
  QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("1");
  QTest::newRow("NUL inside") << QString(QStringLiteral("1")) + QChar(0) + QStringLiteral("2");
}

void MainWindowTest::textsConvertWithoutLoss() {
  QFETCH(QString, text);
  const std::u16string units = ToU16String(text);
  // Sizes are in UTF-16 units on both sides. The character outside the BMP takes two, so that row
  // has 7 units, not 6, and a text cut short is found at once.
  QCOMPARE(units.size(), static_cast<std::size_t>(text.size()));
  QCOMPARE(ToQString(units), text);
  // Through the model and back into the widget, unchanged.
  ShowActive();
  QLineEdit* awg = FieldWidget(Field::TxtAwg);
  // Sets the text in the model, not by typing, so this checks the way from the model to the
  // widget.
  window_->Model().SetText(Field::TxtAwg, units);
  QCOMPARE(awg->text(), text);
}

}  // namespace wiretools

// Creates the application object before the tests run. The widgets need it, and fonts_data reads
// the application's palette.
QTEST_MAIN(wiretools::MainWindowTest)
#include "main_window_test.moc"
