// Keys and edits through the real widgets: Enter in each field, the
// keystroke panel, the material list, the tab order, and the key codes the
// model is handed.
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include "panels/field.h"
#include "tests/window/window_fixture.h"
#include "window/qt_text.h"
#include "window/virtual_keys.h"

namespace wiretools {

// Works the window with keys and the mouse, then compares the texts its fields show with fixed
// results and with the model behind them. Most calculations start from a diameter of 1 confirmed
// with Enter, which gives the section 0.785 that the litz and material tests build on. Fields are
// typed into first and confirmed after, since typing a diameter alone leaves the outputs as they
// were, while the strand diameter and the material list recalculate at every edit. The last tests
// turn to the conversions of key codes, modifiers and texts between Qt and the model.
class WindowKeysTest : public QObject, protected WindowFixture {
  Q_OBJECT

 private slots:
  // A new window for every test function and data row, so no typed text, choice or appended item
  // carries over to the next.
  void init() { CreateWindow(); }
  void cleanup() { DestroyWindow(); }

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
  void virtualKeyCodes_data();
  void virtualKeyCodes();
  void shiftState();
  void textsConvertWithoutLoss_data();
  void textsConvertWithoutLoss();
};

void WindowKeysTest::tabOrderWrapsBothWays() {
  ShowActive();
  // The 23 stops of one full round, beginning with the field that has the focus when the window
  // opens.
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
  // Step 23 gives index 23 % 23 = 0, the first field again, so the last Tab proves the wrap.
  for (int step = 1; step <= 23; ++step) {
    // The key goes to whatever has the focus now, so every step starts where the one before it
    // ended.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focused(), order[step % 23]);
  }
  // Backwards from the first field: step 1 expects index 22, TxtAwg, and step 23 index 0. Qt
  // reports Shift+Tab as Key_Backtab with Shift held.
  for (int step = 1; step <= 23; ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), order[(23 - step) % 23]);
  }
}

void WindowKeysTest::enterInDiameterShowsTheModelsTexts() {
  ShowActive();
  Type(Field::TxtWireD, QStringLiteral("1"));
  Enter(Field::TxtWireD);
  // A circle of diameter 1 has the area 0.785 to three decimals. The foil's section below takes
  // the same value.
  QCOMPARE(TextOf(Field::TxtWireS), QStringLiteral("0.785"));
  QCOMPARE(TextOf(Field::TxtWireOM), QStringLiteral("0.022293"));
  QCOMPARE(TextOf(Field::TxtWireWeig), QStringLiteral("7.025750"));
  QCOMPARE(TextOf(Field::TxtWireDCR), QStringLiteral("0.022293"));
  QCOMPARE(TextOf(Field::TxtAwg), QStringLiteral("18.2# "));
  QCOMPARE(TextOf(Field::TxtFoilS), QStringLiteral("0.785"));
  // The widgets show the model's own texts.
  for (const FieldRow& row : kFieldTable) {
    // The list is left out here; the material tests compare its text with the model's.
    if (row.field != Field::CmbWire) {
      QCOMPARE(TextOf(row.field), ToQString(window_->Model().Text(row.field)));
    }
  }

  // Twice the length doubles the weight, 7.025750 to 14.051500, and the resistance, 0.022293 to
  // 0.044586. TxtWireOM does not depend on the length and stays.
  Type(Field::TxtWireLeng, QStringLiteral("2"));
  Enter(Field::TxtWireLeng);
  QCOMPARE(TextOf(Field::TxtWireOM), QStringLiteral("0.022293"));
  QCOMPARE(TextOf(Field::TxtWireWeig), QStringLiteral("14.051500"));
  QCOMPARE(TextOf(Field::TxtWireDCR), QStringLiteral("0.044586"));
}

// Qt has separate codes for the main Return key and the keypad's Enter. Both must recalculate,
// with or without a modifier.
void WindowKeysTest::enterVariants_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
  QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
  QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier);
  QTest::newRow("Alt+keypad Enter")
      << int(Qt::Key_Enter) << int(Qt::AltModifier | Qt::KeypadModifier);
}

void WindowKeysTest::enterVariants() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  ShowActive();
  Type(Field::TxtWireD, QStringLiteral("1"));
  // Sent directly and not through Enter(), so that the row decides the key and its modifiers.
  QTest::keyClick(FieldWidget(Field::TxtWireD), static_cast<Qt::Key>(key),
                  Qt::KeyboardModifiers(modifiers));
  QCOMPARE(TextOf(Field::TxtWireS), QStringLiteral("0.785"));
  QCOMPARE(TextOf(Field::TxtFoilS), QStringLiteral("0.785"));
}

// The diameter reaches the model as it is typed, but the outputs wait for Enter: neither another
// key in the field nor leaving it with Tab sets them off.
void WindowKeysTest::typingWithoutEnterChangesNoOutput() {
  ShowActive();
  Type(Field::TxtWireD, QStringLiteral("1.5"));
  QTest::keyClick(FieldWidget(Field::TxtWireD), Qt::Key_Left);
  QTest::keyClick(FieldWidget(Field::TxtWireD), Qt::Key_Tab);
  QCOMPARE(window_->Model().Text(Field::TxtWireD), u"1.5");
  // The values of a window just opened: "0.000" for the section, nothing in the other two.
  QCOMPARE(TextOf(Field::TxtWireS), QStringLiteral("0.000"));
  QCOMPARE(TextOf(Field::TxtWireOM), QString());
  QCOMPARE(TextOf(Field::TxtFoilS), QString());
}

void WindowKeysTest::keyDownArrivesBeforeTheFieldsReaction() {
  ShowActive();
  QLineEdit* diameter = FieldWidget(Field::TxtWireD);
  // A list and not a single string, so that a second returnPressed would show as a second entry.
  QStringList seenAtReturn;
  connect(diameter, &QLineEdit::returnPressed, this,
          [&] { seenAtReturn.append(TextOf(Field::TxtWireS)); });
  Type(Field::TxtWireD, QStringLiteral("1"));
  Enter(Field::TxtWireD);
  // The field still gets the key after the model: its own Return reaction
  // runs once, and by then RecalculateWire has written the cross-section.
  QCOMPARE(seenAtReturn, QStringList{QStringLiteral("0.785")});
}

// The strand count is the wire's section shared out among strands: for diameters 1 and 0.1 it is
// (1 / 0.1)², or 100. The wire is therefore entered first.
void WindowKeysTest::litzRecalculatesAfterEachKeystroke() {
  ShowActive();
  Type(Field::TxtWireD, QStringLiteral("1"));
  Enter(Field::TxtWireD);
  QLineEdit* strand = FieldWidget(Field::TxtLitzD);
  strand->setFocus();
  struct Step {
    char typed;
    const char* count;
    const char* area;
    const char* resistance;
    const char* weight;
  };
  // "0" and "0." both read as a diameter of zero, for which no count or resistance can be worked
  // out: those two fields stay empty, while area and weight show zeros. The third key makes it
  // "0.1" and all four fill.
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
  // The recalculation leaves the field being typed in alone: its text is what was typed and the
  // cursor stands behind it.
  QCOMPARE(strand->text(), QStringLiteral("0.1"));
  QCOMPARE(strand->cursorPosition(), 3);
  // Backspace is an edit as well.
  QTest::keyClick(strand, Qt::Key_Backspace);
  // Back at "0.", so the results are those of the second step again.
  QCOMPARE(TextOf(Field::TxtLitzP), QString());
  QCOMPARE(TextOf(Field::TxtLitzS), QStringLiteral("0.000"));
}

// A typed count sets the strand diameter, which sets the count anew. For 50 strands the diameter
// is 1 / √50 = 0.1414, shown as 0.14, and (1 / 0.14)² = 51.02 gives 51.
void WindowKeysTest::litzStrandCountCascade() {
  ShowActive();
  Type(Field::TxtWireD, QStringLiteral("1"));
  Enter(Field::TxtWireD);
  Type(Field::TxtLitzP, QStringLiteral("50"));
  Enter(Field::TxtLitzP);
  QCOMPARE(TextOf(Field::TxtLitzD), QStringLiteral("0.14"));
  QCOMPARE(TextOf(Field::TxtLitzP), QStringLiteral("51"));
  QCOMPARE(TextOf(Field::TxtLitzS), QStringLiteral("0.785"));
  // 51 strands of 0.14 have a little less section than the wire, about 0.7847. The resistance is
  // thus slightly above the wire's 0.022293 and the weight slightly below its 7.025750.
  QCOMPARE(TextOf(Field::TxtLitzDCR), QStringLiteral("0.022302"));
  QCOMPARE(TextOf(Field::TxtLitzWeig), QStringLiteral("7.022940"));
}

// Enter in the gauge field fills in the diameter and goes no further: the section is still "0.000"
// until Enter is given in the diameter field too.
void WindowKeysTest::gaugeEntry() {
  ShowActive();
  Type(Field::TxtAwg, QStringLiteral("18"));
  Enter(Field::TxtAwg);
  QCOMPARE(TextOf(Field::TxtWireD), QStringLiteral("1.02mm"));
  QCOMPARE(TextOf(Field::TxtWireS), QStringLiteral("0.000"));
  // The diameter is now "1.02mm", and the calculation has to read the number in spite of the unit:
  // 0.785 × 1.02² = 0.817. It also writes the gauge back, as 18.1 in place of the 18 typed.
  Enter(Field::TxtWireD);
  QCOMPARE(TextOf(Field::TxtWireS), QStringLiteral("0.817"));
  QCOMPARE(TextOf(Field::TxtWireOM), QStringLiteral("0.021427"));
  QCOMPARE(TextOf(Field::TxtWireWeig), QStringLiteral("7.309590"));
  QCOMPARE(TextOf(Field::TxtAwg), QStringLiteral("18.1# "));
}

void WindowKeysTest::materialChoiceByKeyboard() {
  ShowActive();
  Type(Field::TxtWireD, QStringLiteral("1"));
  Enter(Field::TxtWireD);
  auto* list = Find<QComboBox>(QStringLiteral("CmbWire"));
  list->setFocus();
  // One Down moves from the first item to the second, and the choice recalculates without Enter.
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
  // Choosing has added nothing to the list.
  QCOMPARE(list->count(), 3);
}

void WindowKeysTest::materialChoiceByMouse() {
  ShowActive();
  Type(Field::TxtWireD, QStringLiteral("1"));
  Enter(Field::TxtWireD);
  auto* list = Find<QComboBox>(QStringLiteral("CmbWire"));
  list->showPopup();
  QAbstractItemView* view = list->view();
  // The popup is a window of its own; it has to be on the screen before an item can be located and
  // clicked.
  QVERIFY(QTest::qWaitForWindowExposed(view->window()));
  // Row 2 is the third item, the one two Down keys reach in the test above, so the same figures
  // are expected. visualRect() counts in the viewport's coordinates, hence the click on the
  // viewport.
  const QRect item = view->visualRect(view->model()->index(2, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
  // The popup may close only after the click has returned, so this waits for it.
  QTRY_VERIFY(!view->isVisible());
  QCOMPARE(window_->Model().Text(Field::CmbWire), u"铜包铝线 15A 15H");
  QCOMPARE(TextOf(Field::TxtWireOM), QStringLiteral("0.034089"));
  QCOMPARE(TextOf(Field::TxtWireWeig), QStringLiteral("2.849550"));
}

void WindowKeysTest::materialTypedIntoTheList() {
  ShowActive();
  Type(Field::TxtWireD, QStringLiteral("1"));
  Enter(Field::TxtWireD);
  auto* list = Find<QComboBox>(QStringLiteral("CmbWire"));
  list->setFocus();
  // With the old text selected, the first character typed replaces it.
  list->lineEdit()->selectAll();
  // Each edit recalculates at once, with whatever text the list then holds.
  TypeText(list, QStringLiteral("铜"));
  // This text alone names no material, so the figures that depend on one drop to zero; the section
  // needs only the diameter and stays.
  QCOMPARE(window_->Model().Text(Field::CmbWire), u"铜");
  QCOMPARE(TextOf(Field::TxtWireOM), QStringLiteral("0.000000"));
  QCOMPARE(TextOf(Field::TxtWireWeig), QStringLiteral("0.000000"));
  QCOMPARE(TextOf(Field::TxtWireS), QStringLiteral("0.785"));
  // The text is now the first item's, and the copper figures return.
  TypeText(list, QStringLiteral("线"));
  QCOMPARE(TextOf(Field::TxtWireOM), QStringLiteral("0.022293"));
  QCOMPARE(TextOf(Field::TxtWireWeig), QStringLiteral("7.025750"));
  // The text must match a material exactly: one trailing space is enough to bring the zeros back.
  // The gauge, which follows from the diameter, keeps its value.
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

void WindowKeysTest::typedItemTextIsNoChoice() {
  ShowActive();
  auto* list = Find<QComboBox>(QStringLiteral("CmbWire"));
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Down);
  // The choice is moved to the last item first. Were it still the first, whose text is typed
  // below, a wrong choice of that item could not be told from none.
  QCOMPARE(window_->Model().SelectedIndex(), 2);
  // Typing the first item's text and leaving the list with Return or Tab
  // changes the text (Change) but chooses nothing (no Click).
  list->lineEdit()->selectAll();
  TypeText(list, QStringLiteral("铜线"));
  QTest::keyClick(list, Qt::Key_Return);
  QTest::keyClick(list, Qt::Key_Tab);
  QCOMPARE(window_->Model().Text(Field::CmbWire), u"铜线");
  QCOMPARE(window_->Model().SelectedIndex(), 2);
}

void WindowKeysTest::listResyncRunsNoHandler() {
  ShowActive();
  // A diameter typed without Enter: any run of RecalculateWire would show it.
  Type(Field::TxtWireD, QStringLiteral("1"));
  // Appended in the model, not in the widget: the list has to take over the new item and still
  // show the text it had.
  window_->Model().AppendItem(u"铝线");
  auto* list = Find<QComboBox>(QStringLiteral("CmbWire"));
  QCOMPARE(list->count(), 4);
  QCOMPARE(list->itemText(3), QStringLiteral("铝线"));
  QCOMPARE(list->currentText(), QStringLiteral("铜线"));
  QCOMPARE(window_->Model().Text(Field::CmbWire), u"铜线");
  // Still the opening value, so the typed diameter was not used.
  QCOMPARE(TextOf(Field::TxtWireS), QStringLiteral("0.000"));
}

// 13 is the Windows virtual key code for Return, and both Enter keys map to it.
void WindowKeysTest::virtualKeyCodes_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("code");
  QTest::newRow("Return") << int(Qt::Key_Return) << 13;
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 13;
  // Every other key is one no handler acts on.
  QTest::newRow("A") << int(Qt::Key_A) << 0;
  QTest::newRow("M") << int(Qt::Key_M) << 0;
  QTest::newRow("0") << int(Qt::Key_0) << 0;
  QTest::newRow("Tab") << int(Qt::Key_Tab) << 0;
  QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
  QTest::newRow("Space") << int(Qt::Key_Space) << 0;
  QTest::newRow("unknown") << int(Qt::Key_unknown) << 0;
}

void WindowKeysTest::virtualKeyCodes() {
  QFETCH(int, key);
  QFETCH(int, code);
  QCOMPARE(int(VirtualKeyCode(key)), code);
}

// Shift counts 1, Ctrl 2 and Alt 4, added up when held together: 1 + 2 + 4 = 7. Keypad and Meta
// add nothing, so a plain keypad Enter has the same state as Return.
void WindowKeysTest::shiftState() {
  QCOMPARE(ShiftState(Qt::NoModifier), 0);
  QCOMPARE(ShiftState(Qt::ShiftModifier), 1);
  QCOMPARE(ShiftState(Qt::ControlModifier), 2);
  QCOMPARE(ShiftState(Qt::AltModifier), 4);
  QCOMPARE(ShiftState(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
  QCOMPARE(ShiftState(Qt::KeypadModifier | Qt::MetaModifier), 0);
}

void WindowKeysTest::textsConvertWithoutLoss_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("empty") << QString();
  QTest::newRow("Chinese and Greek") << QStringLiteral("导体电阻Ω.M");
  // One character but two UTF-16 units, so this text counts 7 units, not 6.
  QTest::newRow("outside the BMP") << QStringLiteral("\U0001D70B=3.14");
  // Half of a surrogate pair is not valid Unicode; a detour through UTF-8 would replace it.
  QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("1");
  // A conversion that took the text for a C string would end after the "1".
  QTest::newRow("NUL inside") << QString(QStringLiteral("1")) + QChar(0) + QStringLiteral("2");
}

void WindowKeysTest::textsConvertWithoutLoss() {
  QFETCH(QString, text);
  const std::u16string units = ToU16String(text);
  // The length is compared apart from the text, in UTF-16 units, which both string types count in.
  QCOMPARE(units.size(), static_cast<std::size_t>(text.size()));
  QCOMPARE(ToQString(units), text);
  // Through the model and back into the widget, unchanged.
  ShowActive();
  QLineEdit* awg = FieldWidget(Field::TxtAwg);
  // Set in the model alone; the field has to show the same text without any key being pressed.
  window_->Model().SetText(Field::TxtAwg, units);
  QCOMPARE(awg->text(), text);
}

}  // namespace wiretools

QTEST_MAIN(wiretools::WindowKeysTest)
#include "keys_test.moc"
