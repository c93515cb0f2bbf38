// The window and the replay player given the same texts: each text is pasted
// into the real window's field over its whole content (offscreen, with the
// keys a user presses) and typed by a replay script, Enter follows in both,
// and every field must then read the same in the two.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "panels/field.h"
#include "tests/support/recording_desktop_services.h"
#include "tests/support/window_controls.h"
#include "tools/replay_player.h"
#include "tools/utf8.h"
#include "window/main_window.h"
#include "window/qt_text.h"

namespace wiretools {

namespace {

// The fields as the replay's "show" prints them: NAME to its UTF-8 text.
std::map<std::string, std::string> ReplayFields(const std::string& name, const QString& text) {
  std::string script = "type " + name + " ";
  AppendUtf8(script, ToU16String(text));
  script += "\nenter " + name + "\nshow\n";
  std::istringstream in(script);
  std::ostringstream out;
  std::ostringstream err;
  std::map<std::string, std::string> fields;
  if (RunReplay(in, out, err) != 0) {
    return fields;
  }
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    const std::size_t equals = line.find('=');
    fields[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return fields;
}

// A field's text in the replay's output form: UTF-8, an unpaired surrogate
// as U+FFFD.
std::string Shown(const QString& text) {
  std::string bytes;
  AppendUtf8(bytes, ToU16String(text));
  return bytes;
}

}  // namespace

class TwinsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void fieldsKeepWhatTheWindowsBoxesKeep();
  void sameTextsGiveTheSameFields_data();
  void sameTextsGiveTheSameFields();

 private:
  QLineEdit* EditOf(Field field) {
    if (field == Field::CmbWire) {
      return window_->findChild<QComboBox*>(ObjectName(NameOf(field)))->lineEdit();
    }
    return window_->findChild<QLineEdit*>(ObjectName(NameOf(field)));
  }

  std::unique_ptr<RecordingDesktopServices> services_;
  std::unique_ptr<MainWindow> window_;
};

void TwinsTest::init() {
  services_ = std::make_unique<RecordingDesktopServices>();
  window_ = std::make_unique<MainWindow>(*services_);
  // No tick between the paste and the comparison.
  window_->Tim1()->stop();
  window_->show();
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void TwinsTest::cleanup() {
  window_.reset();
  services_.reset();
}

// The player's limit is the one the window's boxes have.
void TwinsTest::fieldsKeepWhatTheWindowsBoxesKeep() {
  for (const FieldRow& row : kFieldTable) {
    QLineEdit* edit = EditOf(row.field);
    QVERIFY2(edit != nullptr, row.name.data());
    QCOMPARE(static_cast<std::size_t>(edit->maxLength()), kFieldMaxUnits);
  }
}

void TwinsTest::sameTextsGiveTheSameFields_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("kept");  // UTF-16 units the field then holds
  const auto limit = static_cast<qsizetype>(kFieldMaxUnits);
  const QString blanks(limit - 1, u' ');
  QTest::newRow("40,000 digits") << "TxtF" << QString(40000, u'7') << int(limit);
  QTest::newRow("at the limit") << "TxtWireD" << u'1' + blanks << int(limit);
  // Blanks are skipped when a number is read: cut one unit later, this
  // diameter would read as 15.
  QTest::newRow("one past the limit") << "TxtWireD" << u'1' + blanks + u'5' << int(limit);
  QTest::newRow("one short of the limit")
      << "TxtWireD" << u'1' + blanks.mid(1) + u'5' << int(limit);
  QTest::newRow("a surrogate pair across the limit")
      << "TxtHfT" << QStringLiteral("0.2") + QString(limit - 4, u' ') + QStringLiteral("😀x")
      << int(limit);
  QTest::newRow("CJK material text") << "CmbWire" << QString(40000, u'铜') << int(limit);
  QTest::newRow("the first material, then blanks")
      << "CmbWire" << QStringLiteral("铜线") + QString(40000, u' ') << int(limit);
  QTest::newRow("a carriage return inside") << "TxtLitzD" << QStringLiteral("0.1\r2") << 5;
  QTest::newRow("short") << "TxtFoilTh" << QStringLiteral("0.3") << 3;
}

void TwinsTest::sameTextsGiveTheSameFields() {
  QFETCH(QString, field);
  QFETCH(QString, text);
  QFETCH(int, kept);
  const std::optional<Field> which = FieldNamed(field.toStdString());
  if (!which.has_value()) {
    QFAIL(qPrintable(QStringLiteral("no field named ") + field));
  }

  QLineEdit* edit = EditOf(*which);
  QVERIFY(edit != nullptr);
  QGuiApplication::clipboard()->setText(text);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(edit->text().size(), kept);
  QTest::keyClick(edit, Qt::Key_Return);

  const std::map<std::string, std::string> replay = ReplayFields(field.toStdString(), text);
  QCOMPARE(replay.size(), kFieldTable.size());
  for (const FieldRow& row : kFieldTable) {
    const QString shown = EditOf(row.field)->text();
    const auto twin = replay.find(std::string(row.name));
    QVERIFY2(twin != replay.end(), row.name.data());
    QVERIFY2(Shown(shown) == twin->second,
             qPrintable(QStringLiteral("%1: the window shows %2 units, the replay %3 bytes")
                            .arg(ObjectName(row.name))
                            .arg(shown.size())
                            .arg(twin->second.size())));
  }
  QCOMPARE(static_cast<int>(DecodeUtf8(replay.at(field.toStdString())).size()), kept);
}

}  // namespace wiretools

QTEST_MAIN(wiretools::TwinsTest)
#include "twins_test.moc"
