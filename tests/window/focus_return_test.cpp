// Where the keyboard focus is after a message box, whatever held it when the
// box came: the field last used, in the active window, so that the next key
// typed lands in it.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "tests/support/recording_desktop_services.h"
#include "window/main_window.h"

namespace wiretools {

// A real modal box, which takes the focus while it is open and which the
// user closes with Enter once it is shown.
class ModalBoxServices final : public RecordingDesktopServices {
 public:
  void ShowMessageBox(QWidget* parent, const QString& prompt, const QString& caption) override {
    RecordingDesktopServices::ShowMessageBox(parent, prompt, caption);
    QMessageBox box(parent);
    box.setText(prompt);
    box.setStandardButtons(QMessageBox::Ok);
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, &box, [&box] {
      if (box.isVisible() && QApplication::focusWidget() != nullptr &&
          QApplication::focusWidget()->window() == &box) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      }
    });
    closer.start();
    box.exec();
  }
};

// What holds the focus when the box comes.
enum class Holder { Field, OpenList, MenuBar };

class FocusReturnTest : public QObject {
  Q_OBJECT

 private slots:
  void focusBackInTheField_data();
  void focusBackInTheField();
};

void FocusReturnTest::focusBackInTheField_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<int>("holder");
  QTest::addColumn<QString>("typedIn");
  QTest::newRow("a field") << "TxtLitzD" << int(Holder::Field) << "TxtLitzD";
  QTest::newRow("the material list open") << "CmbWire" << int(Holder::OpenList) << "CmbWire";
  QTest::newRow("the menu bar") << "TxtFoilS" << int(Holder::MenuBar) << "TxtFoilS";
}

void FocusReturnTest::focusBackInTheField() {
  QFETCH(QString, field);
  QFETCH(int, holder);
  QFETCH(QString, typedIn);
  ModalBoxServices services;
  MainWindow window(services);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  auto* list = window.findChild<QComboBox*>(QStringLiteral("CmbWire"));
  QWidget* start =
      field == u"CmbWire" ? static_cast<QWidget*>(list) : window.findChild<QLineEdit*>(field);
  start->setFocus();
  QVERIFY(QTest::qWaitFor([&] { return start->hasFocus(); }));

  switch (static_cast<Holder>(holder)) {
    case Holder::Field:
      break;
    case Holder::OpenList:
      list->showPopup();
      QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
      break;
    case Holder::MenuBar:
      window.menuBar()->setFocus(Qt::ShortcutFocusReason);
      window.menuBar()->setActiveAction(window.menuBar()->actions().first());
      QVERIFY(window.menuBar()->hasFocus());
      break;
  }
  window.MessageBox(u"notice", 0, u"title");
  QCOMPARE(services.log.size(), 1);

  QVERIFY(QApplication::activePopupWidget() == nullptr);
  // The offscreen platform activates nothing by itself, where an X window
  // manager activates the window on the program's request (the end-to-end
  // tests check that).
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  auto* typedEdit = typedIn == u"CmbWire" ? list->lineEdit() : window.findChild<QLineEdit*>(typedIn);
  const QString before = typedEdit->text();
  QVERIFY(QApplication::focusWidget() != nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_7, Qt::NoModifier);
  QVERIFY2(typedEdit->text().contains(u'7'),
           qPrintable(QStringLiteral("typed into %1, which holds '%2' (was '%3')")
                          .arg(QApplication::focusWidget()->objectName(), typedEdit->text(),
                               before)));
}

}  // namespace wiretools

QTEST_MAIN(wiretools::FocusReturnTest)
#include "focus_return_test.moc"
