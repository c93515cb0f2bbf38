// What a screen reader asks of a field's text: every boundary, at, before and
// after every offset (and offsets outside the text), for texts from empty to
// the longest a field holds. Each answer must come, be a piece of the text
// that holds the offset, and fit with its neighbours.
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "tests/support/recording_desktop_services.h"
#include "window/accessibility/accessible_field.h"
#include "window/accessibility/text_boundaries.h"
#include "window/main_window.h"

namespace wiretools {

namespace {

// One reply of the accessible interface. The range is half-open and counts UTF-16 code units, so
// `text` has to equal the field's text from `start` up to but not including `end`.
struct Answer {
  QString text;
  int start = 0;
  int end = 0;
};

// Turns the place into the matching one of Qt's three calls, so that a test can treat at, before
// and after alike. The calls return the piece and write its range through the two pointers.
Answer Ask(QAccessibleTextInterface* text, int offset, QAccessible::TextBoundaryType boundary,
           SegmentPlace place) {
  Answer answer;
  switch (place) {
    case SegmentPlace::At:
      answer.text = text->textAtOffset(offset, boundary, &answer.start, &answer.end);
      break;
    case SegmentPlace::Before:
      answer.text = text->textBeforeOffset(offset, boundary, &answer.start, &answer.end);
      break;
    case SegmentPlace::After:
      answer.text = text->textAfterOffset(offset, boundary, &answer.start, &answer.end);
      break;
  }
  return answer;
}

const QAccessible::TextBoundaryType kBoundaries[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

// The piece is 26 code units long, so the loop stops at 1261 pieces, 32786 units, and the cut
// leaves 32767, ending in "12.5 铜线". The piece has no surrogate pair, so the cut can't split one.
QString LongText() {
  // The most a field takes (QLineEdit's maximum length), words and sentences
  // of both scripts.
  const QString piece = QStringLiteral("12.5 铜线 Ω. 3.142E-05 mm², ");
  QString text;
  while (text.size() < 32767) {
    text += piece;
  }
  text.truncate(32767);
  return text;
}

}  // namespace

// The first test checks how answers relate to each other, whatever the text; the second pins exact
// segments by calling TextBoundaries without a window. The last two cover what a reader asks
// beyond segments: attribute runs, and the list's name, value and children.
class AccessibleTextTest : public QObject {
  Q_OBJECT

 private slots:
  void everyBoundaryAnswers_data();
  void everyBoundaryAnswers();
  void segmentsOfKnownTexts_data();
  void segmentsOfKnownTexts();
  void oneAttributeRunOverTheText();
  void listKeepsItsCaption();
};

void AccessibleTextTest::everyBoundaryAnswers_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("text");
  const QList<QPair<const char*, QString>> texts{
      {"empty", QString()},
      {"one digit", QStringLiteral("1")},
      {"decimal", QStringLiteral("3.142")},
      {"exponent", QStringLiteral("-1E-05")},
      {"mixed scripts", QStringLiteral("铜包铝线 10A 10H. Ω 𝟙x 線径!")},
      {"spaces only", QStringLiteral("   ")},
      {"longest", LongText()},
  };
  // Runs the texts on a plain edit and on the edit inside the list, 14 rows in all.
  for (const char* control : {"TxtWireD", "CmbWire"}) {
    for (const auto& [name, text] : texts) {
      QTest::addRow("%s, %s", control, name) << QString::fromLatin1(control) << text;
    }
  }
}

void AccessibleTextTest::everyBoundaryAnswers() {
  QFETCH(QString, control);
  QFETCH(QString, text);
  // Declared before the window, which is built on it: locals are destroyed in reverse order, so
  // the services outlive the window.
  RecordingDesktopServices services;
  MainWindow window(services);
  window.show();
  auto* edit = control == u"CmbWire" ? window.findChild<QComboBox*>(control)->lineEdit()
                                     : window.findChild<QLineEdit*>(control);
  QVERIFY(edit != nullptr);
  // Qt keeps ownership of the interface, so it is not deleted here. The cast makes sure that the
  // field's own class answers; with Qt's standard one the checks below would test Qt instead.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
  QVERIFY(dynamic_cast<AccessibleField*>(accessible) != nullptr);
  accessible->editableTextInterface()->replaceText(0, accessible->textInterface()->characterCount(),
                                                   text);
  QCOMPARE(edit->text(), text);
  QAccessibleTextInterface* fieldText = accessible->textInterface();
  const int length = static_cast<int>(text.size());
  // Every offset of a short text; of the longest, its two ends and a sample
  // between (all of them take minutes under the sanitizers).
  QList<int> offsets{-3, -2, -1, length + 1, length + 1000};
  // The loop includes `length` itself, the caret's place after the last character. The step of 97
  // shares no factor with the 26 units of LongText's piece, so the samples move through every
  // position of the piece instead of hitting the same few.
  for (int offset = 0; offset <= length; ++offset) {
    if (length < 1000 || offset < 300 || offset > length - 300 || offset % 97 == 0) {
      offsets.append(offset);
    }
  }
  for (const QAccessible::TextBoundaryType boundary : kBoundaries) {
    for (const int offset : std::as_const(offsets)) {
      const QString where = QStringLiteral("boundary %1 at %2").arg(boundary).arg(offset);
      const Answer at = Ask(fieldText, offset, boundary, SegmentPlace::At);
      const Answer before = Ask(fieldText, offset, boundary, SegmentPlace::Before);
      const Answer after = Ask(fieldText, offset, boundary, SegmentPlace::After);
      for (const Answer& answer : {at, before, after}) {
        // The range is checked before the text because mid() clips a range that runs past the end,
        // and a wrong `end` could then still give the right text.
        QVERIFY2(0 <= answer.start && answer.start <= answer.end && answer.end <= length,
                 qPrintable(where));
        QVERIFY2(answer.text == text.mid(answer.start, answer.end - answer.start),
                 qPrintable(where));
      }
      // The piece holds the offset; each neighbour ends where it starts.
      const int inside = offset == -2 ? edit->cursorPosition() : std::clamp(offset, 0, length);
      if (inside < length) {
        QVERIFY2(at.start <= inside && inside < at.end, qPrintable(where));
      } else if (boundary == QAccessible::CharBoundary) {
        // After the last character there is no character, so the piece is empty and sits at the
        // end.
        QVERIFY2(at.start == length && at.end == length, qPrintable(where));
      } else {
        // The other boundaries give the last piece there, which may be empty just when the text
        // is.
        QVERIFY2(at.end == length && (length == 0 || at.start < length), qPrintable(where));
      }
      // For "10A 10H" at 7 the word is 4 to 7, so the piece before it must end at 4: the space, 3
      // to 4.
      QVERIFY2(before.text.isEmpty() ? at.start == 0 || before.start == 0
                                     : before.end == at.start,
               qPrintable(where));
      // Nothing may follow just when the piece at the offset reaches the end; otherwise the next
      // one starts there without a gap.
      QVERIFY2(after.text.isEmpty() ? at.end == length : after.start == at.end,
               qPrintable(where));
    }
  }
  // The text and the model are as the edit left them.
  QCOMPARE(edit->text(), text);
}

void AccessibleTextTest::segmentsOfKnownTexts_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("offset");
  QTest::addColumn<int>("boundary");
  QTest::addColumn<int>("place");
  QTest::addColumn<QString>("expected");
  // Place and boundary travel through the table as int, and the test casts them back to their
  // enums.
  const int at = static_cast<int>(SegmentPlace::At);
  const int before = static_cast<int>(SegmentPlace::Before);
  const int after = static_cast<int>(SegmentPlace::After);
  // A number is one word, also at the caret after its last digit, where
  // Orca asks when Ctrl+Left is pressed there.
  QTest::newRow("word at the end") << QStringLiteral("3.142") << 5 << int(QAccessible::WordBoundary)
                                   << at << QStringLiteral("3.142");
  QTest::newRow("word at the start")
      << QStringLiteral("3.142") << 0 << int(QAccessible::WordBoundary) << at
      << QStringLiteral("3.142");
  QTest::newRow("word after the end") << QStringLiteral("1") << 1 << int(QAccessible::WordBoundary)
                                      << after << QString();
  QTest::newRow("sentence at the end")
      << QStringLiteral("1") << 1 << int(QAccessible::SentenceBoundary) << at << QStringLiteral("1");
  QTest::newRow("no character at the end")
      << QStringLiteral("1") << 1 << int(QAccessible::CharBoundary) << at << QString();
  QTest::newRow("last character before the end")
      << QStringLiteral("0.785") << 5 << int(QAccessible::CharBoundary) << before
      << QStringLiteral("5");
  QTest::newRow("the sign apart from the number")
      << QStringLiteral("-1E-05") << 0 << int(QAccessible::WordBoundary) << at << QStringLiteral("-");
  // Spaces form a segment of their own: offset 2 lies in "10A", 0 to 3, and what follows is the
  // space, not "10H".
  QTest::newRow("word after a space")
      << QStringLiteral("10A 10H") << 2 << int(QAccessible::WordBoundary) << after
      << QStringLiteral(" ");
  QTest::newRow("word before the last")
      << QStringLiteral("10A 10H") << 7 << int(QAccessible::WordBoundary) << before
      << QStringLiteral(" ");
  // The digit is a surrogate pair, so the segment must run from 0 to 2; half a pair would not be a
  // character.
  QTest::newRow("a character of two code units")
      << QStringLiteral("𝟙x") << 0 << int(QAccessible::CharBoundary) << at << QStringLiteral("𝟙");
  // Offset 9 is the end of the nine characters, and still belongs to the line.
  QTest::newRow("the line is the whole field")
      << QStringLiteral("28.103000") << 9 << int(QAccessible::LineBoundary) << at
      << QStringLiteral("28.103000");
  QTest::newRow("nothing before the line")
      << QStringLiteral("28.103000") << 3 << int(QAccessible::LineBoundary) << before << QString();
}

void AccessibleTextTest::segmentsOfKnownTexts() {
  QFETCH(QString, text);
  QFETCH(int, offset);
  QFETCH(int, boundary);
  QFETCH(int, place);
  QFETCH(QString, expected);
  TextBoundaries boundaries;
  const TextSegment segment =
      boundaries.Segment(text, offset, static_cast<QAccessible::TextBoundaryType>(boundary),
                         static_cast<SegmentPlace>(place));
  QCOMPARE(text.mid(segment.start, segment.end - segment.start), expected);
}

void AccessibleTextTest::oneAttributeRunOverTheText() {
  // An empty run at an offset made Orca drop the value's last character
  // ("0.785" read as "0.78").
  RecordingDesktopServices services;
  MainWindow window(services);
  auto* edit = window.findChild<QLineEdit*>(QStringLiteral("TxtWireS"));
  edit->setText(QStringLiteral("0.785"));
  QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(edit)->textInterface();
  // Goes up to 5, the caret's place after the last digit, where the run must also be 0 to 5.
  for (int offset = 0; offset <= 5; ++offset) {
    // Starts at -1, which no valid run has, so a call that leaves the range unwritten fails the
    // comparison.
    int start = -1;
    int end = -1;
    text->attributes(offset, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, 5);
  }
}

// A material chosen with the arrow keys: the list is named by its caption
// throughout, and its value is the material.
void AccessibleTextTest::listKeepsItsCaption() {
  RecordingDesktopServices services;
  MainWindow window(services);
  window.show();
  auto* list = window.findChild<QComboBox*>(QStringLiteral("CmbWire"));
  list->setFocus();
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
  QCOMPARE(accessible->role(), QAccessible::ComboBox);
  // In the list's order, since each Down moves one item on from the current choice.
  const QStringList materials{QStringLiteral("铜包铝线 10A 10H"), QStringLiteral("铜包铝线 15A 15H")};
  for (const QString& material : materials) {
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(accessible->text(QAccessible::Value), material);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("漆包线 线材"));
  }
  // The item list and the edit part, as before.
  QCOMPARE(accessible->childCount(), 2);
  // Children are counted from 0: the item list first, then the edit part.
  QCOMPARE(accessible->child(1)->object(), list->lineEdit());
  QCOMPARE(accessible->indexOfChild(accessible->child(0)), 0);
}

}  // namespace wiretools

// Creates the application object that widgets need before any test runs.
QTEST_MAIN(wiretools::AccessibleTextTest)
#include "accessible_text_test.moc"
