// The window in its two languages: which desktop gets which, that the English
// window shows no Chinese text anywhere a user reads or hears it, that the
// Chinese window is the program's own texts, and that both give the same
// numbers for the same keys.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "panels/frm_wire_tools.h"
#include "panels/vendor_settings.h"
#include "tests/window/window_fixture.h"
#include "window/caption_bar.h"
#include "window/language/interface_language.h"
#include "window/qt_text.h"
#include "window/shown_texts.h"

namespace wiretools {

namespace {

// Han ideographs, CJK punctuation and full-width forms: nothing the English
// window may show. ф, Ω and ² are the units' own symbols.
bool HasChinese(const QString& text) {
  // Built once, on the first call, and shared by all later ones. Every character of a text is
  // looked at by its code point: the colon "：" is U+FF1A, inside the last range, so one left
  // behind in an otherwise English text is enough to fail it, while "ф" (U+0444) and "²" (U+00B2)
  // lie below all three ranges.
  static const QRegularExpression kChinese(
      QStringLiteral("[\\x{3000}-\\x{303F}\\x{3400}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
  return text.contains(kChinese);
}

// Every text of the window a user reads or a screen reader says, with where
// it stands.
QList<QPair<QString, QString>> ShownTexts(MainWindow& window) {
  // Empty texts go in as well, such as the tooltip of a label that has none. The caller tells them
  // apart, so nothing is filtered here.
  QList<QPair<QString, QString>> texts;
  texts.append({QStringLiteral("window title"), window.windowTitle()});
  for (QAction* action : window.menuBar()->actions()) {
    texts.append({QStringLiteral("menu ") + action->objectName(), action->text()});
  }
  // findChildren() searches the whole tree below the window, so labels nested in panels are found
  // without naming them. A label that has no object name is listed under an empty place.
  for (QLabel* label : window.findChildren<QLabel*>()) {
    texts.append({label->objectName(), label->text()});
    texts.append({label->objectName() + QStringLiteral(" tooltip"), label->toolTip()});
  }
  for (QGroupBox* box : window.findChildren<QGroupBox*>()) {
    texts.append({box->objectName(), box->title()});
  }
  // Accessible names are taken from widgets of all kinds, since a screen reader can say them even
  // where nothing is painted.
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    texts.append(
        {widget->objectName() + QStringLiteral(" accessible name"), widget->accessibleName()});
  }
  // The items of a closed list are not on the screen, so they are read from the list itself. The
  // current text is added apart from them because the list has a line edit, whose text need not be
  // one of the items.
  if (auto* list = window.findChild<QComboBox*>(QStringLiteral("CmbWire"))) {
    for (int i = 0; i < list->count(); ++i) {
      texts.append({QStringLiteral("CmbWire item %1").arg(i), list->itemText(i)});
    }
    texts.append({QStringLiteral("CmbWire text"), list->currentText()});
  }
  return texts;
}

}  // namespace

// One step of a session: a text typed over a field, then Enter or not; or a
// material chosen by its place in the list (materialIndex 0 or more).
struct Step {
  // Play() reads field, text and enter only when materialIndex is negative. In a step that chooses
  // a material they are placeholders.
  Field field;
  QString text;
  bool enter;
  // The default makes a step given by three values, such as {Field::TxtWireD, "0.81", true}, a
  // typing step.
  int materialIndex = -1;
};

}  // namespace wiretools

// Lets Qt Test carry a whole session as one column of a data table. The macro specialises a
// template of Qt's and has to stand at global scope, which is why the namespace is closed before
// it and opened again after it.
Q_DECLARE_METATYPE(std::vector<wiretools::Step>)

namespace wiretools {

// Each test that opens a window chooses the language first and creates the window after it, and
// cleanup() puts the language back. QObject has to stay the first base, as moc requires. The
// fixture is a private base that lends the window, its recorded services and the typing helpers.
class LanguageTest : public QObject, private WindowFixture {
  Q_OBJECT

 private slots:
  // Qt Test calls this slot by its name after each test function and after each row of a data
  // table, also when a check in it has failed and returned early.
  void cleanup();

  // Qt Test pairs a slot with the one of the same name plus "_data" and runs it once for each row.
  // Renaming one of the two without the other breaks the pair.
  void desktopLanguages_data();
  void desktopLanguages();

  void englishWindowShowsNoChinese();
  void englishBoxesAndClock_data();
  void englishBoxesAndClock();
  void englishListTakesEnglishAndChineseNames_data();
  void englishListTakesEnglishAndChineseNames();
  void englishFormsOfTheVendorLines();
  void bothWindowsHaveOneSize();

  void chineseWindowIsTheProgramsOwn();
  void chineseBoxesAndClockUnchanged();

  void sameNumbersInBothLanguages_data();
  void sameNumbersInBothLanguages();

 private:
  void Play(const std::vector<Step>& steps);
  QStringList FieldTexts();
};

// The window goes first, while the language it was made in is still in use. Chinese is then the
// starting point of the next row, whatever the last one chose.
void LanguageTest::cleanup() {
  DestroyWindow();
  UseInterfaceLanguage(InterfaceLanguage::Chinese);
}

// The rows fix two rules. An unset, C or POSIX locale, or a value that is no locale name, gives
// Chinese whatever the second column says; otherwise the first entry of the second column decides,
// and an empty list gives Chinese.
void LanguageTest::desktopLanguages_data() {
  QTest::addColumn<QString>("messagesLocale");   // the first of LC_ALL, LC_MESSAGES, LANG
  QTest::addColumn<QStringList>("uiLanguages");  // as Qt reads them, LANGUAGE first
  QTest::addColumn<bool>("english");
  QTest::newRow("C") << "C" << QStringList{"C"} << false;
  QTest::newRow("C.UTF-8") << "C.UTF-8" << QStringList{"C"} << false;
  QTest::newRow("POSIX") << "POSIX" << QStringList{"C"} << false;
  QTest::newRow("nothing set") << "" << QStringList{"C"} << false;
  // The locale outweighs the language list here: "en" comes first, yet the C locale still gives
  // Chinese.
  QTest::newRow("LANGUAGE=en in the C locale") << "C.UTF-8" << QStringList{"en", "en-US"} << false;
  QTest::newRow("a path") << "/etc/passwd" << QStringList{"C"} << false;
  // The same holds for a value that names no locale. With "en" in the list, a path has to give
  // Chinese and must not be taken for a language.
  QTest::newRow("a path, LANGUAGE=en") << "../../tmp/wiretools_en" << QStringList{"en"} << false;
  QTest::newRow("a format string") << "%s%n%x" << QStringList{"C"} << false;
  QTest::newRow("no language read") << "en_US.UTF-8" << QStringList{} << false;
  QTest::newRow("zh_CN") << "zh_CN.UTF-8" << QStringList{"zh-CN", "zh-Hans-CN", "zh"} << false;
  QTest::newRow("zh_TW") << "zh_TW.UTF-8" << QStringList{"zh-TW", "zh-Hant-TW"} << false;
  QTest::newRow("zh_HK") << "zh_HK.UTF-8" << QStringList{"zh-HK"} << false;
  QTest::newRow("zh_CN.GB2312") << "zh_CN.GB2312" << QStringList{"zh-CN", "zh"} << false;
  // The order in the list counts, not whether English occurs in it: "zh-CN" stands before "en", so
  // the result is Chinese. "LANGUAGE=de:zh" below is the reverse case, where "de" comes first and
  // the result is English.
  QTest::newRow("LANGUAGE=zh_CN:en on an English desktop")
      << "en_US.UTF-8" << QStringList{"zh-CN", "zh", "en", "en-US"} << false;
  QTest::newRow("en_US") << "en_US.UTF-8" << QStringList{"en-US", "en-Latn-US", "en"} << true;
  QTest::newRow("de_DE") << "de_DE.UTF-8" << QStringList{"de-DE", "de-Latn-DE", "de"} << true;
  QTest::newRow("de_DE@euro") << "de_DE@euro" << QStringList{"de-DE", "de"} << true;
  QTest::newRow("ja_JP") << "ja_JP.UTF-8" << QStringList{"ja-JP", "ja"} << true;
  QTest::newRow("LANGUAGE=en on a Chinese desktop")
      << "zh_CN.UTF-8" << QStringList{"en", "en-Latn-US", "en-US"} << true;
  QTest::newRow("LANGUAGE=de:zh") << "zh_CN.UTF-8" << QStringList{"de", "de-DE", "zh", "zh-CN"}
                                  << true;
  // Neither C nor a Chinese tag, however it begins.
  QTest::newRow("Cornish") << "kw_GB.UTF-8" << QStringList{"kw-GB"} << true;
  // "zu" shares its first letter with "zh", so a comparison of the first letter alone would fail
  // this row.
  QTest::newRow("Zulu") << "zu_ZA.UTF-8" << QStringList{"zu-ZA"} << true;
}

void LanguageTest::desktopLanguages() {
  QFETCH(QString, messagesLocale);
  QFETCH(QStringList, uiLanguages);
  QFETCH(bool, english);
  // Both inputs are passed as arguments, so the test sets no environment variable. The result is
  // reduced to a bool because the table has only to say English or not.
  QCOMPARE(LanguageForDesktop(messagesLocale, uiLanguages) == InterfaceLanguage::English, english);
}

void LanguageTest::englishWindowShowsNoChinese() {
  // The returned language is compared so that the test stops here if English did not come into
  // use, instead of reporting each text of a Chinese window.
  QCOMPARE(UseInterfaceLanguage(InterfaceLanguage::English), InterfaceLanguage::English);
  CreateWindow();
  ShowActive();
  // The clock in its running text as well.
  window_->Model().Tim1Timer();
  // Counts the texts that are not empty. A window that gave no texts would pass the loop without a
  // single check, and the lower bound after it rules that out.
  int checked = 0;
  for (const auto& [where, text] : ShownTexts(*window_)) {
    QVERIFY2(!HasChinese(text), qPrintable(where + QStringLiteral(": ") + text));
    checked += text.isEmpty() ? 0 : 1;
  }
  // The texts were there to be checked.
  QVERIFY(checked > 50);
  // Having no Chinese is not enough, since an empty or a wrong text passes that check too. From
  // here on a sample of titles, menu entries, captions and units is compared word for word.
  QCOMPARE(window_->windowTitle(), QStringLiteral("Wire Calculator by Zanderpol"));
  QCOMPARE(Find<QAction>(QStringLiteral("P"))->text(), QStringLiteral("Print"));
  QCOMPARE(Find<QAction>(QStringLiteral("OP"))->text(), QStringLiteral("Close"));
  QCOMPARE(Find<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("d (mm) ф"));
  QCOMPARE(Find<QLabel>(QStringLiteral("Label13"))->text(), QStringLiteral("S (mm²)"));
  QCOMPARE(Find<QLabel>(QStringLiteral("Label7"))->text(), QStringLiteral("R (Ω)"));
  QCOMPARE(Find<QLabel>(QStringLiteral("Label9"))->text(), QStringLiteral("f (kHz)"));
  QCOMPARE(Find<QGroupBox>(QStringLiteral("Frame1"))->title(), QStringLiteral("Enamelled wire"));
  QCOMPARE(Find<QLabel>(QStringLiteral("Label4"))->text(), QStringLiteral("Metal"));
  QCOMPARE(Find<QLabel>(QStringLiteral("Label17"))->text(), QStringLiteral("Thickness"));
  QCOMPARE(FieldWidget(Field::TxtLitzD)->accessibleName(), QStringLiteral("Litz wire d (mm) ф"));
  // The window's own close button, where the program draws its frame.
  CaptionBar bar(window_.get());
  // The bar is made by the test, so its button is there on platforms where the window has no bar
  // of its own. As a local object it is gone before cleanup() destroys the window.
  QCOMPARE(bar.findChild<QToolButton*>(QStringLiteral("CloseButton"))->accessibleName(),
           QStringLiteral("Close"));
}

void LanguageTest::englishBoxesAndClock_data() {
  // "tick" makes the test run the clock. Any other value is the object name of the menu action to
  // trigger.
  QTest::addColumn<QString>("action");
  // The whole line the services record for a box: "box ", the caption, a colon and a blank, then
  // the prompt.
  QTest::addColumn<QString>("expected");
  // The program's one English name, as in the menu entry and AppStream.
  const QString caption = QStringLiteral("box Wire Calculator: ");
  QTest::newRow("the notice at the 22nd tick")
      << "tick"
      << caption + QStringLiteral(
                       "Your helper for ten times the productivity! Vorlani Expert "
                       "System \u2014 the transformer expert system that truly saves time, "
                       "effort and staff!\n\r\n\rEasier work for users, fewer worries and "
                       "more confidence for managers: that is the goal we at Grelk never stop "
                       "pursuing!\n\r\n\r24-hour hotline, mobile: 000-5550-0100; "
                       "Tel: 0000-5550101, 0000-5550102; Fax: 0000-5550109");
  QTest::newRow("the farewell")
      << "OP"
      << caption +
             QStringLiteral("May your work be easier! Thank you for using this program! Goodbye!");
  QTest::newRow("a failed print") << "P" << caption + QStringLiteral("Printing failed: no printer");
}

void LanguageTest::englishBoxesAndClock() {
  QFETCH(QString, action);
  QFETCH(QString, expected);
  UseInterfaceLanguage(InterfaceLanguage::English);
  CreateWindow();
  services_->logTimeRequests = false;
  // Set for every row, although only the one for "P" prints. The other two expect their own single
  // box and are not touched by it.
  services_->printSucceeds = false;
  if (action == u"tick") {
    // The counter starts at 0, so the model gets 22 ticks and the last one has tick == 21.
    for (int tick = 0; tick < 22; ++tick) {
      window_->Model().Tim1Timer();
    }
    // Only the beginning is fixed, as the time after it changes. The second argument prints the
    // caption actually found when the check fails.
    QVERIFY2(Find<QLabel>(QStringLiteral("Lbt"))->text().startsWith(QStringLiteral("Now: ")),
             qPrintable(Find<QLabel>(QStringLiteral("Lbt"))->text()));
  } else {
    Find<QAction>(action)->trigger();
  }
  // Entries of other kinds are dropped, so they cannot upset the count. The size is checked before
  // first() is called, which must not be used on an empty list.
  const QStringList boxes = services_->log.filter(QRegularExpression(QStringLiteral("^box ")));
  QCOMPARE(boxes.size(), 1);
  QCOMPARE(boxes.first(), expected);
}

void LanguageTest::englishListTakesEnglishAndChineseNames_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("material");  // row of the table, -1 for none: density 0
  QTest::newRow("Copper wire") << "Copper wire" << 0;
  QTest::newRow("CCA 10A 10H") << "CCA 10A 10H" << 1;
  QTest::newRow("CCA 15A 15H") << "CCA 15A 15H" << 2;
  // The literal reaches the QString column as UTF-8, so this source file has to stay in that
  // encoding.
  QTest::newRow("铜线 from a datasheet") << "铜线" << 0;
  QTest::newRow("铜包铝线 10A 10H") << "铜包铝线 10A 10H" << 1;
  QTest::newRow("铜包铝线 15A 15H") << "铜包铝线 15A 15H" << 2;
  // Names have to match character for character. This one differs from "Copper wire" only in the
  // case of one letter and already counts as no material.
  QTest::newRow("another case") << "copper wire" << -1;
  QTest::newRow("a trailing blank") << "CCA 10A 10H " << -1;
  QTest::newRow("a grade alone") << "10A 10H" << -1;
}

// The density of the material shows in the weight of a metre of 1 mm wire.
void LanguageTest::englishListTakesEnglishAndChineseNames() {
  QFETCH(QString, typed);
  QFETCH(int, material);
  UseInterfaceLanguage(InterfaceLanguage::English);
  CreateWindow();
  auto* list = Find<QComboBox>(QStringLiteral("CmbWire"));
  QCOMPARE(list->count(), 3);
  QCOMPARE(list->itemText(0), QStringLiteral("Copper wire"));
  QCOMPARE(list->itemText(1), QStringLiteral("CCA 10A 10H"));
  QCOMPARE(list->itemText(2), QStringLiteral("CCA 15A 15H"));
  QCOMPARE(list->currentText(), QStringLiteral("Copper wire"));
  ShowActive();
  // The diameter has to be there before the material is typed, as the weight checked at the end is
  // that of this wire.
  Type(Field::TxtWireD, QStringLiteral("1"));
  list->lineEdit()->setFocus();
  // With all of the old text selected, the first character sent replaces "Copper wire". Without
  // this the new name would be added to the old one and match nothing.
  list->lineEdit()->selectAll();
  // Key by key, each with its character, as an input method delivers Chinese.
  for (const QChar character : typed) {
    // Key_unknown leaves the character as the only content of the event, since a Chinese character
    // has no key code. No Enter follows, so the weight has to change with the text alone.
    QTest::sendKeyEvent(QTest::KeyAction::Click, list->lineEdit(), Qt::Key_unknown,
                        QString(character), Qt::NoModifier);
  }
  // In the order of the table's rows. "CCA 15A 15H" is row 2 and expects weights[2], "2.849550". A
  // row of -1 takes the other branch and never becomes an index: as size_t it would be far beyond
  // the array.
  const std::array<const char*, 3> weights{"7.025750", "2.606200", "2.849550"};
  QCOMPARE(TextOf(Field::TxtWireWeig),
           QString::fromLatin1(material < 0 ? "0.000000" : weights[static_cast<size_t>(material)]));
}

void LanguageTest::englishFormsOfTheVendorLines() {
  UseInterfaceLanguage(InterfaceLanguage::English);
  CreateWindow();
  // Name and postal address are compared with the constants, so a change of the constants needs
  // none here. The lines below are written out in full.
  QCOMPARE(Find<QLabel>(QStringLiteral("Label6_0"))->text(), ToQString(kVendorCompanyNameEnglish));
  QCOMPARE(Find<QLabel>(QStringLiteral("Label6_2"))->text(),
           QStringLiteral("Address: ") + ToQString(kVendorPostalAddressEnglish));
  QCOMPARE(Find<QLabel>(QStringLiteral("Label6_3"))->text(),
           QStringLiteral("Tel: 0000-5550101, 0000-5550102"));
  QCOMPARE(Find<QLabel>(QStringLiteral("Label6_4"))->text(),
           QStringLiteral("Mobile: (0)000-5550-0100"));
  QCOMPARE(Find<QLabel>(QStringLiteral("Label6_5"))->text(),
           QStringLiteral("Http://www.grelk.example"));
  // The blank at the end is part of the label's text and must not be trimmed away.
  QCOMPARE(Find<QLabel>(QStringLiteral("Label6_6"))->text(),
           QStringLiteral("Email: sales@grelk.example "));
  QCOMPARE(Find<QLabel>(QStringLiteral("Label6_6"))->toolTip(), kWebUrl);
}

// The English window's frame is the Chinese one: the same client area below
// a menu bar of the same height, although its texts are in a face of their own.
void LanguageTest::bothWindowsHaveOneSize() {
  // Returns copies of the sizes, so those of the first window stay usable once the second has been
  // created.
  const auto measure = [this](InterfaceLanguage language) {
    UseInterfaceLanguage(language);
    CreateWindow();
    ShowActive();
    // Taken after the window is shown, because Qt finishes the layout only then. The order is
    // window, menu bar, client area, and the indices 0, 1 and 2 below rely on it.
    const QSize sizes[] = {window_->size(), window_->menuBar()->size(),
                           window_->ClientAreaWidget()->size()};
    return std::vector<QSize>(std::begin(sizes), std::end(sizes));
  };
  const std::vector<QSize> chinese = measure(InterfaceLanguage::Chinese);
  const std::vector<QSize> english = measure(InterfaceLanguage::English);
  // The parts are compared before the whole. QCOMPARE ends the test at the first difference, so
  // the message names the part that differs and not just the window's total size.
  QCOMPARE(english.at(2), chinese.at(2));
  QCOMPARE(english.at(1), chinese.at(1));
  QCOMPARE(english.at(0), chinese.at(0));
  // English was measured last, so window_ is the English window here. The check on the font makes
  // sure that the equal sizes were reached with the other face.
  QCOMPARE(window_->menuBar()->font().family(), QStringLiteral("Wiretools Sans"));
}

// Nothing loaded: every text is the table's, the model's texts pass as they are.
void LanguageTest::chineseWindowIsTheProgramsOwn() {
  QCOMPARE(UseInterfaceLanguage(InterfaceLanguage::Chinese), InterfaceLanguage::Chinese);
  CreateWindow();
  QCOMPARE(window_->windowTitle(), QStringLiteral("导线换算程序 作者：Zanderpol"));
  // The expected texts come from the tables and not from copies in the test, so a row added to a
  // table is checked without a change here.
  for (const LabelRow& row : WindowLabels()) {
    QCOMPARE(Find<QLabel>(ObjectName(row.name))->text(), ToQString(row.text));
  }
  for (const PanelTable& panel : Panels()) {
    // The caption is UTF-8 bytes with a length of its own, hence the conversion from data() and
    // size().
    QCOMPARE(Find<QGroupBox>(ObjectName(panel.box.name))->title(),
             QString::fromUtf8(panel.box.caption.data(),
                               static_cast<qsizetype>(panel.box.caption.size())));
    for (const PanelRow& row : panel.rows) {
      QCOMPARE(Find<QLabel>(ObjectName(row.caption.name))->text(), ToQString(row.caption.text));
    }
  }
  QCOMPARE(Find<QLabel>(QStringLiteral("Label6_0"))->text(), ToQString(kVendorCompanyName));
  QCOMPARE(Find<QAction>(QStringLiteral("P"))->text(), QStringLiteral("打印"));
  QCOMPARE(Find<QAction>(QStringLiteral("OP"))->text(), QStringLiteral("关闭"));
  QCOMPARE(FieldWidget(Field::TxtWireD)->accessibleName(), QStringLiteral("漆包线 线径mm ф"));
  auto* list = Find<QComboBox>(QStringLiteral("CmbWire"));
  // Checked before the loop, which runs to the list's count and uses the same index for
  // kMaterials.
  QCOMPARE(list->count(), static_cast<int>(kMaterials.size()));
  for (int i = 0; i < list->count(); ++i) {
    QCOMPARE(list->itemText(i), ToQString(kMaterials[static_cast<size_t>(i)].listText));
  }
  // The English names select nothing here.
  const MaterialNames names = ShownMaterialNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    QCOMPARE(ToQString(names[i].shown), ToQString(kMaterials[i].listText));
    // In Chinese a material has no second name. The English counterpart, with exactly one, is in
    // chineseBoxesAndClockUnchanged().
    QVERIFY(names[i].alsoAccepted.empty());
  }
}

// The window's marked copies of the model's texts are the model's texts to the
// character: built from them in Chinese, the notice is the model's notice.
void LanguageTest::chineseBoxesAndClockUnchanged() {
  // This test opens no window. It calls the text functions directly, so the language can be
  // switched halfway through.
  UseInterfaceLanguage(InterfaceLanguage::Chinese);
  QCOMPARE(ShownNotice(), ToQString(NoticePrompt()));
  QCOMPARE(ShownPrompt(kFarewellText), ToQString(kFarewellText));
  QCOMPARE(ShownPrompt(kApplicationTitle), QStringLiteral("导线换算程序"));
  QCOMPARE(ShownClockCaption(u"现在是：10:11:12"), QStringLiteral("现在是：10:11:12"));
  // And in English each of them has its translation, so none was copied wrong.
  UseInterfaceLanguage(InterfaceLanguage::English);
  // The notice is asked for in two ways: put together from the window's own copies, and looked up
  // from the model's finished text. Both have to end in English.
  for (const QString& text : {ShownNotice(), ShownPrompt(NoticePrompt()),
                              ShownPrompt(kFarewellText), ShownPrompt(kApplicationTitle),
                              ShownClockCaption(u"现在是：10:11:12"), ShownPrintFailurePrefix()}) {
    QVERIFY2(!HasChinese(text), qPrintable(text));
  }
  const MaterialNames names = ShownMaterialNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    QVERIFY(!HasChinese(ToQString(names[i].shown)));
    // The size is checked before element 0 is read. For the first material "Copper wire" is shown
    // and "铜线" accepted as well, which lets a name pasted from a Chinese datasheet work in the
    // English window.
    QCOMPARE(names[i].alsoAccepted.size(), std::size_t{1});
    QCOMPARE(ToQString(names[i].alsoAccepted[0]), ToQString(kMaterials[i].listText));
  }
  // A text of neither language passes unchanged.
  QCOMPARE(ShownPrompt(u"1.5"), QStringLiteral("1.5"));
}

void LanguageTest::Play(const std::vector<Step>& steps) {
  auto* list = Find<QComboBox>(QStringLiteral("CmbWire"));
  for (const Step& step : steps) {
    // A material is chosen by its place and never by its name, so that the same steps can be
    // played in both languages.
    if (step.materialIndex >= 0) {
      // Down and Up move the choice through the list, as a user does.
      list->setFocus();
      // Goes to the first row from wherever the choice is. With three materials two presses would
      // do, and a further Up on the first row changes nothing. From there materialIndex 2 takes
      // two presses of Down.
      for (int i = 0; i < list->count(); ++i) {
        QTest::keyClick(list, Qt::Key_Up);
      }
      for (int i = 0; i < step.materialIndex; ++i) {
        QTest::keyClick(list, Qt::Key_Down);
      }
      // Skips the typing below, which would otherwise put the step's empty text into the list's
      // field.
      continue;
    }
    Type(step.field, step.text);
    if (step.enter) {
      Enter(step.field);
    }
  }
}

QStringList LanguageTest::FieldTexts() {
  QStringList texts;
  // The list's own text differs between the languages, so an empty string stands in its place and
  // keeps the positions of the other fields. The choice itself is compared by its index in
  // sameNumbersInBothLanguages().
  for (const InputControl& control : InputControls(*window_)) {
    texts.append(control.field == Field::CmbWire ? QString() : control.edit->text());
  }
  return texts;
}

void LanguageTest::sameNumbersInBothLanguages_data() {
  QTest::addColumn<std::vector<Step>>("steps");
  // Makes a step that chooses the material at the given place.
  const auto choose = [](int index) { return Step{Field::CmbWire, {}, false, index}; };
  QTest::newRow("wire, then copied to the foil")
      << std::vector<Step>{{Field::TxtWireD, "0.81", true}, {Field::TxtFoilTh, "0.1", true}};
  QTest::newRow("each material, a length") << std::vector<Step>{
      {Field::TxtWireD, "1.2", true}, choose(1), {Field::TxtWireLeng, "25", true}, choose(2),
      {Field::TxtLitzD, "0.1", true}, choose(0)};
  // The second step empties the diameter and presses Enter, so an empty field is part of the
  // comparison too.
  QTest::newRow("gauge to diameter and back")
      << std::vector<Step>{{Field::TxtAwg, "24", true}, {Field::TxtWireD, "", true}};
  QTest::newRow("Litz from a count") << std::vector<Step>{
      {Field::TxtWireD, "2", true}, {Field::TxtLitzP, "40", true}, {Field::TxtLitzLeng, "3", true}};
  QTest::newRow("foil by width and length") << std::vector<Step>{{Field::TxtWireD, "1.5", true},
                                                                 {Field::TxtFoilWd, "20", true},
                                                                 {Field::TxtFoilLeng, "2.5", true}};
  QTest::newRow("skin depth both ways")
      << std::vector<Step>{{Field::TxtF, "100", true}, {Field::TxtHfT, "0.05", true}};
  // Awkward input has to give the same result in both windows: "1e400" is beyond the range of a
  // double, "-0.2" is negative and left without Enter, and "abc" is no number at all.
  QTest::newRow("texts that are no numbers") << std::vector<Step>{{Field::TxtWireD, "1e400", true},
                                                                  {Field::TxtLitzD, "-0.2", false},
                                                                  {Field::TxtF, "abc", true}};
  // Sessions drawn at random from the fields, numbers and choices, the same
  // ones on every run.
  const std::array<Field, 11> inputs{Field::TxtWireD,  Field::TxtWireLeng, Field::TxtAwg,
                                     Field::TxtLitzD,  Field::TxtLitzP,    Field::TxtLitzLeng,
                                     Field::TxtFoilTh, Field::TxtFoilWd,   Field::TxtFoilLeng,
                                     Field::TxtF,      Field::TxtHfT};
  // The seed is fixed so that a failing session can be repeated. All sessions draw from this one
  // generator, so an extra draw in one of them changes those that follow.
  QRandomGenerator random(20261225);
  for (int session = 0; session < 8; ++session) {
    std::vector<Step> steps;
    for (int i = 0; i < 12; ++i) {
      // About one step in six chooses a material. bounded(3) gives 0 to 2, the places of the three
      // materials in the list.
      if (random.bounded(6) == 0) {
        steps.push_back(choose(static_cast<int>(random.bounded(3))));
        continue;
      }
      const Field field = inputs[random.bounded(static_cast<quint32>(inputs.size()))];
      // A value from 0 up to 1000 is divided by 1, 10, 100 or 1000, so small numbers occur often
      // enough: 250 divided by 1000 gives 0.25.
      const double number = random.bounded(1000.0) / std::pow(10.0, random.bounded(4));
      // One to six significant digits are kept, and 'g' may choose the exponent form: 123.456 with
      // two digits is typed as "1.2e+02". Enter is left out in about one step of five.
      steps.push_back(
          {field, QString::number(number, 'g', 1 + random.bounded(6)), random.bounded(5) != 0});
    }
    QTest::newRow(qPrintable(QStringLiteral("random session %1").arg(session))) << steps;
  }
}

// Every field, digit for digit, after the same keys in the Chinese window and
// in the English one.
void LanguageTest::sameNumbersInBothLanguages() {
  QFETCH(std::vector<Step>, steps);
  UseInterfaceLanguage(InterfaceLanguage::Chinese);
  CreateWindow();
  ShowActive();
  Play(steps);
  const QStringList chinese = FieldTexts();
  // Read before the window is destroyed, like the field texts above.
  const int chineseMaterial = Find<QComboBox>(QStringLiteral("CmbWire"))->currentIndex();
  DestroyWindow();

  QCOMPARE(UseInterfaceLanguage(InterfaceLanguage::English), InterfaceLanguage::English);
  CreateWindow();
  ShowActive();
  Play(steps);
  const QStringList english = FieldTexts();
  // Compared by index because the same material has a different name in each window.
  QCOMPARE(Find<QComboBox>(QStringLiteral("CmbWire"))->currentIndex(), chineseMaterial);
  QCOMPARE(english.size(), chinese.size());
  // One less than kFieldCount, so a field added without an input control of its own makes this
  // check fail.
  QCOMPARE(english.size(), static_cast<int>(kFieldCount) - 1);
  // Compared one by one, so that a failure shows the first pair that differs. The equal sizes
  // checked above keep chinese[i] within its list.
  for (qsizetype i = 0; i < english.size(); ++i) {
    QCOMPARE(english[i], chinese[i]);
  }
  // Something was computed.
  QVERIFY(chinese.join(QString()).size() > 3);
}

}  // namespace wiretools

// Creates the application object and runs the test's slots. It stands outside the namespace
// because it defines main(), and the moc output is included after it because the class with
// Q_OBJECT is declared in this source file.
QTEST_MAIN(wiretools::LanguageTest)
#include "language_test.moc"
