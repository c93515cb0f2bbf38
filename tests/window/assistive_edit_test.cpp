// Edits made by an assistive technology (voice control, a screen reader)
// through Qt's accessibility interface, the way AT-SPI's EditableText reaches
// a field: they must reach the model exactly as typing the same text does.
#include <cstddef>
#include <vector>

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "panels/field.h"
#include "tests/support/recording_desktop_services.h"
#include "window/main_window.h"
#include "window/qt_text.h"

namespace wiretools {

namespace {

QString Name(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// How the assistive technology changes the text.
enum class EditWay {
  SetContents,     // AT-SPI SetTextContents: the whole text replaced
  InsertEach,      // InsertText at the caret, one character a call (dictation)
  DeleteInsert,    // DeleteText of the old text, then InsertText of the new
};

// One edit: the field and the text it ends with.
struct Edit {
  Field field;
  QString text;
};

// A window with a recorder for the desktop, shown and active.
struct ShownWindow {
  RecordingDesktopServices services;
  MainWindow window{services};

  ShownWindow() {
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
  }

  QLineEdit* Edit(Field field) {
    if (field == Field::CmbWire) {
      return window.findChild<QComboBox*>(QStringLiteral("CmbWire"))->lineEdit();
    }
    return window.findChild<QLineEdit*>(Name(NameOf(field)));
  }
};

void Type(ShownWindow& shown, const Edit& edit) {
  QLineEdit* line = shown.Edit(edit.field);
  line->setFocus();
  line->selectAll();
  // keyClicks knows ASCII only; other characters come as keys with their text.
  for (const QChar character : edit.text) {
    QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(character), Qt::NoModifier);
  }
}

void EditAccessibly(ShownWindow& shown, const Edit& edit, EditWay way) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(shown.Edit(edit.field));
  QVERIFY(accessible != nullptr);
  QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
  QAccessibleTextInterface* text = accessible->textInterface();
  QVERIFY(editable != nullptr && text != nullptr);
  switch (way) {
    case EditWay::SetContents:
      editable->replaceText(0, text->characterCount(), edit.text);
      break;
    case EditWay::InsertEach:
      editable->deleteText(0, text->characterCount());
      for (const QChar character : edit.text) {
        editable->insertText(text->characterCount(), QString(character));
      }
      break;
    case EditWay::DeleteInsert:
      editable->deleteText(0, text->characterCount());
      editable->insertText(0, edit.text);
      break;
  }
}

void PressEnter(ShownWindow& shown, Field field) {
  QTest::keyClick(shown.Edit(field), Qt::Key_Return);
}

}  // namespace

class AssistiveEditTest : public QObject {
  Q_OBJECT

 private slots:
  void editsComputeAsTyping_data();
  void editsComputeAsTyping();
  void modelsListWritesAreNoEdit();
};

namespace {

struct EditCase {
  const char* name;
  EditWay way;
  std::vector<Edit> edits;
  std::vector<Field> enters;  // Enter pressed in these afterwards, in order
  Field shown;
  QString expected;
};

const std::vector<EditCase>& EditCases() {
  const std::vector<Edit> litz{{Field::TxtWireD, QStringLiteral("1")},
                               {Field::TxtLitzD, QStringLiteral("0.1")}};
  static const std::vector<EditCase> cases{
      // The strand count follows every edit of the strand diameter, without Enter.
      {"set contents: strand count", EditWay::SetContents, litz, {}, Field::TxtLitzP,
       QStringLiteral("100")},
      {"insert each character: strand count", EditWay::InsertEach, litz, {}, Field::TxtLitzP,
       QStringLiteral("100")},
      {"delete and insert: strand count", EditWay::DeleteInsert, litz, {}, Field::TxtLitzP,
       QStringLiteral("100")},
      // Enter in the strand count writes the strand diameter, whose Change
      // then overwrites the count: the model's own writes, one event each.
      {"strand count cascade",
       EditWay::SetContents,
       {{Field::TxtWireD, QStringLiteral("1")}, {Field::TxtLitzP, QStringLiteral("7")}},
       {Field::TxtLitzP},
       Field::TxtLitzD,
       QStringLiteral("0.38")},
      // The material in the list's edit part, then a diameter and Enter.
      {"material in the list",
       EditWay::SetContents,
       {{Field::CmbWire, QStringLiteral("铜包铝线 10A 10H")}, {Field::TxtWireD, QStringLiteral("1")}},
       {Field::TxtWireD},
       Field::TxtWireWeig,
       QStringLiteral("2.606200")},
      {"material inserted character by character",
       EditWay::InsertEach,
       {{Field::CmbWire, QStringLiteral("铜包铝线 15A 15H")}, {Field::TxtWireD, QStringLiteral("1")}},
       {Field::TxtWireD},
       Field::TxtWireOM,
       QStringLiteral("0.034089")},
  };
  return cases;
}

}  // namespace

void AssistiveEditTest::editsComputeAsTyping_data() {
  QTest::addColumn<int>("row");
  for (std::size_t i = 0; i < EditCases().size(); ++i) {
    QTest::newRow(EditCases()[i].name) << static_cast<int>(i);
  }
}

void AssistiveEditTest::editsComputeAsTyping() {
  QFETCH(int, row);
  const EditCase& edits = EditCases()[static_cast<std::size_t>(row)];

  ShownWindow typed;
  ShownWindow assisted;
  for (const Edit& edit : edits.edits) {
    Type(typed, edit);
    EditAccessibly(assisted, edit, edits.way);
    // An edit of the list's edit part reaches the model once the event ends.
    QCoreApplication::processEvents();
    QCOMPARE(assisted.window.Model().Text(edit.field), ToU16String(edit.text));
  }
  for (const Field field : edits.enters) {
    PressEnter(typed, field);
    PressEnter(assisted, field);
  }

  QCOMPARE(assisted.Edit(edits.shown)->text(), edits.expected);
  QCOMPARE(typed.Edit(edits.shown)->text(), edits.expected);
  // Every field as typing left it, and the window shows what the model holds.
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const auto field = static_cast<Field>(i);
    if (field == Field::Txt1) {
      continue;  // the clock's counter, which depends on when the timer fired
    }
    const QString name = Name(NameOf(field));
    QVERIFY2(assisted.window.Model().Text(field) == typed.window.Model().Text(field),
             qPrintable(name + QStringLiteral(": ") + ToQString(assisted.window.Model().Text(field)) +
                        QStringLiteral(" where typing gives ") +
                        ToQString(typed.window.Model().Text(field))));
    QVERIFY2(assisted.Edit(field)->text() == ToQString(assisted.window.Model().Text(field)),
             qPrintable(name));
  }
}

void AssistiveEditTest::modelsListWritesAreNoEdit() {
  ShownWindow shown;
  // A diameter without Enter: a run of the wire recalculation, which a
  // Change of CmbWire starts, would show its cross-section.
  Type(shown, {Field::TxtWireD, QStringLiteral("1")});
  shown.window.Model().AppendItem(u"铝线");
  shown.window.Model().SelectItem(1);
  QCOMPARE(shown.Edit(Field::TxtWireS)->text(), QStringLiteral("0.785"));
  // The choice ran the Click handler once; afterwards nothing more may run,
  // also not once the event has ended.
  Type(shown, {Field::TxtWireD, QStringLiteral("2")});
  shown.window.Model().AppendItem(u"银线");
  QCoreApplication::processEvents();
  QCOMPARE(shown.Edit(Field::CmbWire)->text(), QStringLiteral("铜包铝线 10A 10H"));
  QCOMPARE(shown.Edit(Field::TxtWireS)->text(), QStringLiteral("0.785"));
}

}  // namespace wiretools

QTEST_MAIN(wiretools::AssistiveEditTest)
#include "assistive_edit_test.moc"
