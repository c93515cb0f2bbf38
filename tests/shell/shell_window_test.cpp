// The clock, the notice, the menu commands, the vendor links and the exit
// paths of the real window, with desktop services that record what is asked.
// The menu bar and the link labels are those of the dispatch table.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaObject>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "panels/field.h"
#include "panels/frm_wire_tools.h"
#include "tests/support/recording_desktop_services.h"
#include "window/main_window.h"

namespace wiretools {

namespace {

const QString kOpenVendor = QStringLiteral("open http://www.grelk.example");
const QString kCaption = QStringLiteral("导线换算程序");
const QString kNotice = QStringLiteral(
    "让您提升10倍工作效率的好帮手！Vorlani专家系统----真正省时、省事、省人的变压器专家系统！"
    "\n\r\n\r"
    "让使用者工作更轻松，让经营者经营更省心更放心-----是我们Grelk人不断追求的目标！"
    "\n\r\n\r"
    " 24小时咨询手机:000-5550-0100 电话:0000-5550101,0000-5550102 传真:0000-5550109");

// A box stays open while whileBoxOpen runs, as it would in the modal box's
// own event loop until the user closes it.
class ModalBoxServices final : public RecordingDesktopServices {
 public:
  void ShowMessageBox(QWidget* parent, const QString& prompt, const QString& caption) override {
    RecordingDesktopServices::ShowMessageBox(parent, prompt, caption);
    ++openBoxes;
    mostBoxesOpen = std::max(mostBoxesOpen, openBoxes);
    if (whileBoxOpen) {
      whileBoxOpen(prompt);
    }
    --openBoxes;
  }

  std::function<void(const QString& prompt)> whileBoxOpen;
  int openBoxes = 0;
  int mostBoxesOpen = 0;
};

// Every field's text as the window shows it, in field-table order.
QStringList ShownTexts(MainWindow& window) {
  QStringList texts;
  for (const FieldRow& row : kFieldTable) {
    const QString name =
        QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size()));
    if (row.field == Field::CmbWire) {
      texts.append(window.findChild<QComboBox*>(name)->currentText());
    } else {
      texts.append(window.findChild<QLineEdit*>(name)->text());
    }
  }
  return texts;
}

QString ShownText(MainWindow& window, const char* fieldName) {
  return window.findChild<QLineEdit*>(QString::fromLatin1(fieldName))->text();
}

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The object name of a label array's element, as the window names it.
QString ElementName(std::string_view array, int index) {
  return Latin1(array) + QStringLiteral("_%1").arg(index);
}

}  // namespace

class ShellWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void clockBeforeAndAfterTicks_data();
  void clockBeforeAndAfterTicks();
  void clockTicksByItsOwnTimer();
  void noticeOnEveryTwentySecondTick();
  void noticeStaysSingleWhileTicksArrive();
  void noticeWaitsForOpenBox_data();
  void noticeWaitsForOpenBox();
  void labelClicks_data();
  void labelClicks();
  void labelArraysHaveTheirElementsOnly();
  void pressInsideReleaseOutsideIsNoClick();
  void closeCommand();
  void closeButton();
  void endWithPageOnItsWay_data();
  void endWithPageOnItsWay();
  void printCommand_data();
  void printCommand();

 private:
  // One tick of Tim1, through the timer's own signal and so through the
  // window's connection to the model.
  void Tick() {
    QVERIFY(QMetaObject::invokeMethod(window_->Tim1(), "timeout"));
    // Delivered at once, also when the window takes the timeout queued.
    QCoreApplication::sendPostedEvents(window_.get(), QEvent::MetaCall);
  }
  void TickUntil(int count);
  void ClickMenu(const char* actionName);

  std::unique_ptr<ModalBoxServices> services_;
  std::unique_ptr<MainWindow> window_;
};

void ShellWindowTest::init() {
  services_ = std::make_unique<ModalBoxServices>();
  // The ticks here look at the clock and the counter, not at the requests.
  services_->logTimeRequests = false;
  services_->timeText = QStringLiteral("9:30:00 AM");
  services_->printError = QStringLiteral("没有可用的打印机。");
  window_ = std::make_unique<MainWindow>(*services_);
  // The tests give the ticks themselves.
  window_->Tim1()->stop();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void ShellWindowTest::cleanup() {
  window_.reset();
  services_.reset();
}

void ShellWindowTest::TickUntil(int count) {
  while (ShownText(*window_, "Txt1").toInt() < count) {
    Tick();
  }
}

void ShellWindowTest::ClickMenu(const char* actionName) {
  QMenuBar* bar = window_->menuBar();
  auto* action = window_->findChild<QAction*>(QString::fromLatin1(actionName));
  QVERIFY(action != nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
}

void ShellWindowTest::clockBeforeAndAfterTicks_data() {
  QTest::addColumn<QString>("firstTime");
  QTest::addColumn<QString>("secondTime");
  QTest::newRow("12-hour region") << "9:59:59 AM"
                                  << "10:00:00 AM";
  QTest::newRow("24-hour region, shorter text") << "23:59:59"
                                                << "0:00:00";
  QTest::newRow("marker first") << "오전 9시 5분 9초"
                                << "오후 12시 0분 0초";
}

void ShellWindowTest::clockBeforeAndAfterTicks() {
  QFETCH(QString, firstTime);
  QFETCH(QString, secondTime);
  auto* lbt = window_->findChild<QLabel*>(QStringLiteral("Lbt"));
  QVERIFY(lbt != nullptr);
  QCOMPARE(lbt->text(), QString());
  QCOMPARE(ShownText(*window_, "Txt1"), QString());
  const QFont windowFont = lbt->font();

  for (const QString& time : {firstTime, secondTime}) {
    services_->timeText = time;
    Tick();
    QCOMPARE(lbt->text(), QStringLiteral("现在是：") + time);
    QCOMPARE(lbt->font().family(), QStringLiteral("times new roman"));
    QCOMPARE(lbt->font().pointSizeF(), 24.0);
    QCOMPARE(lbt->font().bold(), windowFont.bold());
    QCOMPARE(lbt->font().italic(), windowFont.italic());
    // Resized to the new text at once, without waiting for a layout pass.
    QCOMPARE(lbt->size(), lbt->sizeHint());
  }
  QCOMPARE(ShownText(*window_, "Txt1"), QStringLiteral("2"));
  QCOMPARE(services_->log, QStringList());
}

// Tim1's own timeout, at its own pace: the time of day is asked for once a
// tick and the clock label sizes itself from the same top-left corner.
void ShellWindowTest::clockTicksByItsOwnTimer() {
  services_->logTimeRequests = true;
  services_->timeText = QStringLiteral("10:11:12");
  auto* clock = window_->findChild<QLabel*>(QStringLiteral("Lbt"));
  QVERIFY(clock != nullptr);
  const QPoint place = clock->pos();
  // One tick, soon: the window's own connection runs first, then this stop.
  QTimer* timer = window_->Tim1();
  connect(timer, &QTimer::timeout, timer, &QTimer::stop);
  timer->setInterval(5);
  timer->start();
  QTRY_COMPARE(ShownText(*window_, "Txt1"), QStringLiteral("1"));
  QCOMPARE(services_->log, QStringList{QStringLiteral("time")});
  QCOMPARE(clock->text(), QStringLiteral("现在是：10:11:12"));
  QCOMPARE(clock->pos(), place);
  QCOMPARE(clock->size(), QFontMetrics(clock->font()).size(Qt::TextSingleLine, clock->text()));
}

void ShellWindowTest::noticeOnEveryTwentySecondTick() {
  std::vector<int> ticksWithBox;
  services_->whileBoxOpen = [&](const QString&) {
    ticksWithBox.push_back(ShownText(*window_, "Txt1").toInt());
  };
  TickUntil(66);
  QCOMPARE(ticksWithBox, (std::vector<int>{22, 44, 66}));
  QCOMPARE(services_->log,
           QStringList(3, QStringLiteral("box ") + kCaption + QStringLiteral(": ") + kNotice));
  for (QWidget* parent : services_->boxParents) {
    QCOMPARE(parent, window_.get());
  }
  TickUntil(100);
  QCOMPARE(ShownText(*window_, "Txt1"), QStringLiteral("100"));
  QCOMPARE(services_->log.size(), 4);
}

// Tim1 keeps ticking while the notice it raised is open: the box's own event
// loop gets the timer events, so the clock goes on, no field of the panels
// changes, and no second notice opens over the first.
void ShellWindowTest::noticeStaysSingleWhileTicksArrive() {
  QLineEdit* wireD = window_->findChild<QLineEdit*>(QStringLiteral("TxtWireD"));
  QTest::keyClicks(wireD, QStringLiteral("0.5"));
  QTest::keyClick(wireD, Qt::Key_Return);
  const QStringList before = ShownTexts(*window_);
  QVERIFY(!before[static_cast<int>(Field::TxtWireS)].isEmpty());

  auto* lbt = window_->findChild<QLabel*>(QStringLiteral("Lbt"));
  QTimer clock;  // the time of day moves on while the test runs
  int seconds = 0;
  connect(&clock, &QTimer::timeout, this, [&] {
    services_->timeText = QStringLiteral("10:00:%1").arg(++seconds % 60, 2, 10, QLatin1Char('0'));
  });
  clock.start(1);

  int boxesSeen = 0;
  int counterWhenClosed = 0;
  QString clockAtOpen;
  QString clockWhenClosed;
  QStringList textsWhenClosed;
  services_->whileBoxOpen = [&](const QString&) {
    if (++boxesSeen > 1) {
      return;
    }
    clockAtOpen = lbt->text();
    // What a modal box's event loop does until the user closes it.
    static_cast<void>(
        QTest::qWaitFor([&] { return ShownText(*window_, "Txt1").toInt() >= 50; }, 5000));
    counterWhenClosed = ShownText(*window_, "Txt1").toInt();
    clockWhenClosed = lbt->text();
    textsWhenClosed = ShownTexts(*window_);
  };
  // Real timer events from Tim1 itself, faster than once a second.
  window_->Tim1()->start(2);
  QVERIFY(QTest::qWaitFor([&] { return boxesSeen > 0 && services_->openBoxes == 0; }, 10000));
  window_->Tim1()->stop();

  QVERIFY2(counterWhenClosed >= 50,
           qPrintable(
               QStringLiteral("the counter stood at %1 behind the notice").arg(counterWhenClosed)));
  QVERIFY(clockWhenClosed != clockAtOpen);
  QCOMPARE(boxesSeen, 1);
  QCOMPARE(services_->mostBoxesOpen, 1);
  QStringList expected = before;
  expected[static_cast<int>(Field::Txt1)] = QString::number(counterWhenClosed);
  QCOMPARE(textsWhenClosed, expected);

  // Once it is closed the window works as before and the next notice is due
  // at tick 66.
  TickUntil(65);
  QCOMPARE(services_->log.size(), 1);
  Tick();
  QCOMPARE(boxesSeen, 2);
  QCOMPARE(services_->log.size(), 2);
  QTest::keyClick(wireD, Qt::Key_Backspace);
  QTest::keyClick(wireD, Qt::Key_Return);
  QVERIFY(ShownText(*window_, "TxtWireS") != before[static_cast<int>(Field::TxtWireS)]);
}

void ShellWindowTest::noticeWaitsForOpenBox_data() {
  QTest::addColumn<int>("ticksBehindFailure");
  QTest::addColumn<int>("ticksBehindNotice");
  QTest::addColumn<int>("notices");
  QTest::newRow("none due") << 21 << 0 << 0;
  QTest::newRow("due at the last tick") << 22 << 0 << 1;
  QTest::newRow("due three times") << 66 << 0 << 1;
  QTest::newRow("due again behind the waiting one") << 22 << 22 << 1;
  QTest::newRow("due behind each") << 30 << 40 << 1;
}

// A print failure is open when the notice falls due: the notice waits for it
// to close and then comes once, never over it; the counter counts on behind
// both, and the focus ends where the user had it.
void ShellWindowTest::noticeWaitsForOpenBox() {
  QFETCH(int, ticksBehindFailure);
  QFETCH(int, ticksBehindNotice);
  QFETCH(int, notices);
  const QString failure =
      QStringLiteral("box ") + kCaption + QStringLiteral(": 打印失败：没有可用的打印机。");
  const QString notice = QStringLiteral("box ") + kCaption + QStringLiteral(": ") + kNotice;
  services_->printSucceeds = false;
  QLineEdit* litzD = window_->findChild<QLineEdit*>(QStringLiteral("TxtLitzD"));
  QLineEdit* wireD = window_->findChild<QLineEdit*>(QStringLiteral("TxtWireD"));
  litzD->setFocus();
  QCOMPARE(QApplication::focusWidget(), litzD);

  int noticesSeen = 0;
  services_->whileBoxOpen = [&](const QString& prompt) {
    // Where a box puts the focus while it is open.
    wireD->setFocus();
    const bool isNotice = prompt == kNotice;
    noticesSeen += isNotice ? 1 : 0;
    const int ticks = isNotice ? (noticesSeen == 1 ? ticksBehindNotice : 0) : ticksBehindFailure;
    for (int tick = 0; tick < ticks; ++tick) {
      Tick();
    }
  };
  ClickMenu("P");

  QStringList expected{QStringLiteral("print ClientArea 502x576"), failure};
  for (int i = 0; i < notices; ++i) {
    expected.append(notice);
  }
  QCOMPARE(services_->log, expected);
  QCOMPARE(services_->mostBoxesOpen, 1);
  QCOMPARE(ShownText(*window_, "Txt1"), QString::number(ticksBehindFailure + ticksBehindNotice));
  for (QWidget* parent : services_->boxParents) {
    QCOMPARE(parent, window_.get());
  }
  QCOMPARE(QApplication::focusWidget(), litzD);

  // Nothing is left waiting: the next notice comes at its own tick.
  const int nextDue = (ticksBehindFailure + ticksBehindNotice) / 22 * 22 + 22;
  TickUntil(nextDue - 1);
  QCOMPARE(services_->log.size(), expected.size());
  Tick();
  QCOMPARE(services_->log.size(), expected.size() + 1);
  QCOMPARE(services_->log.back(), notice);
}

void ShellWindowTest::labelClicks_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("requests");
  for (const DispatchRow& row : kDispatchTable) {
    for (int index = 0; row.source == Source::LabelArray && index < row.elements; ++index) {
      const QString name = ElementName(row.name, index);
      QTest::newRow(qPrintable(name)) << name << 1;
    }
  }
  QTest::newRow("长度L(M) of the Litz wire") << "Label14" << 0;
  QTest::newRow("重量We(g) of the Litz wire") << "Label16" << 0;
  QTest::newRow("长度L(M) of the foil") << "Label21" << 0;
  QTest::newRow("重量We(g) of the foil") << "Label19" << 0;
  QTest::newRow("线径mm ф") << "Label1" << 0;
  QTest::newRow("TM") << "Label24" << 0;
  QTest::newRow("clock") << "Lbt" << 0;
  QTest::newRow("group box") << "Frame1" << 0;
}

// A press and release on the window where the control shows, so the click
// goes wherever Qt's hit test sends it.
void ShellWindowTest::labelClicks() {
  QFETCH(QString, name);
  QFETCH(int, requests);
  Tick();  // the clock gets its text and size
  const QStringList before = ShownTexts(*window_);
  auto* target = window_->findChild<QWidget*>(name);
  QVERIFY(target != nullptr);
  // The group box at an empty spot inside its edge, a label in its middle.
  const QPoint local = qobject_cast<QGroupBox*>(target) != nullptr
                           ? QPoint(target->width() - 6, target->height() - 6)
                           : target->rect().center();
  const QPoint inWindow = target->mapTo(window_.get(), local);
  QCOMPARE(window_->childAt(inWindow), target);

  QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, inWindow);
  QCOMPARE(services_->log, QStringList(requests, kOpenVendor));
  QCOMPARE(ShownTexts(*window_), before);

  QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, inWindow);
  QCOMPARE(services_->log.size(), 2 * requests);
}

// Each array has the elements its row counts, and none beyond them.
void ShellWindowTest::labelArraysHaveTheirElementsOnly() {
  int arrays = 0;
  for (const DispatchRow& row : kDispatchTable) {
    if (row.source != Source::LabelArray) {
      continue;
    }
    ++arrays;
    for (int index = 0; index < row.elements; ++index) {
      QVERIFY2(window_->findChild<QLabel*>(ElementName(row.name, index)) != nullptr,
               qPrintable(ElementName(row.name, index)));
    }
    QCOMPARE(window_->findChild<QLabel*>(ElementName(row.name, row.elements)), nullptr);
  }
  QVERIFY(arrays > 0);
}

// A click is a press and a release of the left button on the same label.
void ShellWindowTest::pressInsideReleaseOutsideIsNoClick() {
  auto* logo = window_->findChild<QLabel*>(QStringLiteral("Label5_1"));
  QVERIFY(logo != nullptr);
  QTest::mousePress(logo, Qt::LeftButton, {}, QPoint(2, 2));
  QTest::mouseRelease(logo, Qt::LeftButton, {}, QPoint(-5, -5));
  QCOMPARE(services_->log, QStringList());
  QTest::mouseClick(logo, Qt::RightButton, {}, QPoint(2, 2));
  QCOMPARE(services_->log, QStringList());
  QTest::mouseClick(logo, Qt::LeftButton, {}, QPoint(2, 2));
  QCOMPARE(services_->log, QStringList{kOpenVendor});
}

void ShellWindowTest::closeCommand() {
  ClickMenu("OP");
  const QStringList expected{
      kOpenVendor,
      QStringLiteral("box ") + kCaption + QStringLiteral(": 祝您工作更轻松！谢谢您的使用！再见！"),
      QStringLiteral("end")};
  QCOMPARE(services_->log, expected);
  QCOMPARE(services_->boxParents, (std::vector<QWidget*>{window_.get()}));
  // Had the end not been at once, the window's closing would raise Unload.
  window_->close();
  QCOMPARE(services_->log, expected);
}

void ShellWindowTest::closeButton() {
  const QStringList before = ShownTexts(*window_);
  QVERIFY(window_->close());
  QCOMPARE(services_->log, QStringList{kOpenVendor});
  QVERIFY(!window_->isVisible());
  QCOMPARE(ShownTexts(*window_), before);
}

// Either way the program ends, a page that has not reached the print server
// within the wait is dropped, and the user told so before the end.
void ShellWindowTest::endWithPageOnItsWay_data() {
  const QString dropped = QStringLiteral("page dropped after 2000 ms");
  const QString told = QStringLiteral("box ") + kCaption +
                       QStringLiteral(": 打印失败：程序结束时页面还没有送到打印服务器，没有打印。");
  QTest::addColumn<bool>("command");
  QTest::addColumn<QStringList>("expected");
  QTest::newRow("OP") << true
                      << QStringList{kOpenVendor,
                                     QStringLiteral("box ") + kCaption +
                                         QStringLiteral(": 祝您工作更轻松！谢谢您的使用！再见！"),
                                     dropped, told, QStringLiteral("end")};
  QTest::newRow("close button") << false << QStringList{kOpenVendor, dropped, told};
}

void ShellWindowTest::endWithPageOnItsWay() {
  QFETCH(bool, command);
  QFETCH(QStringList, expected);
  services_->pageOnItsWay = true;
  if (command) {
    ClickMenu("OP");
  } else {
    QVERIFY(window_->close());
  }
  QCOMPARE(services_->log, expected);
}

void ShellWindowTest::printCommand_data() {
  QTest::addColumn<bool>("succeeds");
  QTest::addColumn<QStringList>("expected");
  QTest::newRow("printed") << true << QStringList{QStringLiteral("print ClientArea 502x576")};
  QTest::newRow("no printer") << false
                              << QStringList{QStringLiteral("print ClientArea 502x576"),
                                             QStringLiteral("box ") + kCaption +
                                                 QStringLiteral(": 打印失败：没有可用的打印机。")};
}

void ShellWindowTest::printCommand() {
  QFETCH(bool, succeeds);
  QFETCH(QStringList, expected);
  services_->printSucceeds = succeeds;
  QLineEdit* wireD = window_->findChild<QLineEdit*>(QStringLiteral("TxtWireD"));
  QTest::keyClicks(wireD, QStringLiteral("0.5"));
  QTest::keyClick(wireD, Qt::Key_Return);
  Tick();
  const QStringList before = ShownTexts(*window_);

  ClickMenu("P");
  QCOMPARE(services_->log, expected);
  // The client area below the menu bar, in the window's client size.
  QCOMPARE(services_->printedWidget, window_->ClientAreaWidget());
  QCOMPARE(services_->printedWidget->size(), QSize(502, 576));
  QCOMPARE(ShownTexts(*window_), before);
  QVERIFY(window_->isVisible());

  // The program goes on: the clock ticks and Enter still recalculates.
  Tick();
  QCOMPARE(ShownText(*window_, "Txt1"), QStringLiteral("2"));
  QTest::keyClick(wireD, Qt::Key_Backspace);
  QTest::keyClick(wireD, Qt::Key_Return);
  QVERIFY(ShownText(*window_, "TxtWireS") != before[static_cast<int>(Field::TxtWireS)]);
}

}  // namespace wiretools

QTEST_MAIN(wiretools::ShellWindowTest)
#include "shell_window_test.moc"
