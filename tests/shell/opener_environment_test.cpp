// The opener the program starts for the vendor address gets the desktop's
// environment: without what the program set for Qt before its application
// object, with everything else. An xdg-open first on PATH records the
// arguments and the environment it was started with.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "window/platform/frame_choice.h"
#include "window/qt_desktop_services.h"

namespace wiretools {
namespace {

constexpr char kDecorationsVariable[] = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
// Stands for the rest of the desktop's environment.
constexpr char kDesktopVariable[] = "WIRETOOLS_DESKTOP_SETTING";
constexpr char kVendorUrl[] = "http://www.grelk.example";

// NAME=VALUE lines of `env`, the values of those named NAME.
QStringList ValuesOf(const QByteArray& environment, const char* name) {
  const QByteArray prefix = QByteArray(name) + '=';
  QStringList values;
  for (const QByteArray& line : environment.split('\n')) {
    if (line.startsWith(prefix)) {
      values.append(QString::fromUtf8(line.mid(prefix.size())));
    }
  }
  return values;
}

}  // namespace

class OpenerEnvironmentTest : public QObject {
  Q_OBJECT

 public:
  OpenerEnvironmentTest(QString recordDir, QStringList ownVariables)
      : recordDir_(std::move(recordDir)), ownVariables_(std::move(ownVariables)) {}

 private slots:
  void programSetTheVariable();
  void openerEnvironment_data();
  void openerEnvironment();

 private:
  QString recordDir_;
  QStringList ownVariables_;
};

void OpenerEnvironmentTest::programSetTheVariable() {
  // What Qt's Wayland plugin reads at the first window, and what the
  // opener must not see.
  QCOMPARE(ownVariables_, QStringList{QString::fromLatin1(kDecorationsVariable)});
  QCOMPARE(qgetenv(kDecorationsVariable), QByteArray("1"));
}

void OpenerEnvironmentTest::openerEnvironment_data() {
  QTest::addColumn<bool>("withOwnVariables");
  QTest::addColumn<QStringList>("expectedDecorations");
  QTest::newRow("set by the program: left out") << true << QStringList{};
  // Only the names the program set go: with another name given, the
  // recording sees the variable handed on.
  QTest::newRow("another name: handed on") << false << QStringList{QStringLiteral("1")};
}

void OpenerEnvironmentTest::openerEnvironment() {
  QFETCH(bool, withOwnVariables);
  QFETCH(QStringList, expectedDecorations);
  const QString argumentsFile = recordDir_ + QStringLiteral("/arguments");
  const QString environmentFile = recordDir_ + QStringLiteral("/environment");
  QFile::remove(argumentsFile);
  QFile::remove(environmentFile);

  QtDesktopServices services(withOwnVariables
                                 ? ownVariables_
                                 : QStringList{QStringLiteral("WIRETOOLS_NOT_SET_ANYWHERE")});
  services.OpenUrl(QString::fromLatin1(kVendorUrl));

  // Detached: the opener writes its record some time after OpenUrl returned.
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(environmentFile), 10000);
  QFile arguments(argumentsFile);
  QVERIFY(arguments.open(QIODevice::ReadOnly));
  QCOMPARE(arguments.readAll(), QByteArray(kVendorUrl) + '\n');
  QFile environment(environmentFile);
  QVERIFY(environment.open(QIODevice::ReadOnly));
  const QByteArray variables = environment.readAll();
  QCOMPARE(ValuesOf(variables, kDecorationsVariable), expectedDecorations);
  QCOMPARE(ValuesOf(variables, kDesktopVariable), QStringList{QStringLiteral("kept")});
}

}  // namespace wiretools

int main(int argc, char** argv) {
  // Everything the environment holds is settled here, before the application
  // object, as in the program: the caller's choice of decorations taken
  // away, one setting standing for the desktop's, and the recording opener
  // first on PATH.
  qunsetenv(wiretools::kDecorationsVariable);
  qputenv(wiretools::kDesktopVariable, "kept");
  QTemporaryDir recordDir;
  if (!recordDir.isValid()) {
    return 1;
  }
  QFile opener(recordDir.filePath(QStringLiteral("xdg-open")));
  if (!opener.open(QIODevice::WriteOnly)) {
    return 1;
  }
  // The environment lands under another name first, so that the test never
  // reads half of it.
  opener.write(QStringLiteral("#!/bin/sh\n"
                              "printf '%s\\n' \"$*\" >'%1/arguments'\n"
                              "env >'%1/environment.part'\n"
                              "mv '%1/environment.part' '%1/environment'\n")
                   .arg(recordDir.path())
                   .toUtf8());
  opener.close();
  opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("PATH", QFile::encodeName(recordDir.path()) + ':' + qgetenv("PATH"));

  const QStringList ownVariables = wiretools::LeaveOutQtDecorations();
  QApplication application(argc, argv);
  wiretools::OpenerEnvironmentTest test(recordDir.path(), ownVariables);
  return QTest::qExec(&test, argc, argv);
}

#include "opener_environment_test.moc"
