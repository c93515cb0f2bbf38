#include "window/interface_language.h"

#include <array>
#include <memory>

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "panels/vendor_settings.h"
#include "window/layout_tables.h"
#include "window/qt_text.h"

namespace wiretools {

namespace {

// Always this one name inside the program's resources: nothing from the
// environment takes part in finding it.
constexpr char kCatalogue[] = ":/wiretools/i18n/wiretools_en.qm";

// The model's own texts, as the window receives them, marked here for the
// catalogue. Each must equal the model's text to the character, which the
// window tests check in both languages.
[[maybe_unused]] constexpr char kApplicationTitleText[] =
    QT_TRANSLATE_NOOP("FrmWireTools", "导线换算程序");
[[maybe_unused]] constexpr char kFarewell[] =
    QT_TRANSLATE_NOOP("FrmWireTools", "祝您工作更轻松！谢谢您的使用！再见！");
constexpr char kClockPrefix[] = QT_TRANSLATE_NOOP("FrmWireTools", "现在是：");
constexpr char kNoticeFirst[] = QT_TRANSLATE_NOOP(
    "FrmWireTools",
    "让您提升10倍工作效率的好帮手！Vorlani专家系统----真正省时、省事、省人的变压器专家系统！");
constexpr char kNoticeSecond[] = QT_TRANSLATE_NOOP(
    "FrmWireTools",
    "让使用者工作更轻松，让经营者经营更省心更放心-----是我们Grelk人不断追求的目标！");
constexpr char kNoticeMobile[] = QT_TRANSLATE_NOOP("FrmWireTools", "24小时咨询手机:");
constexpr char kNoticeTelephone[] = QT_TRANSLATE_NOOP("FrmWireTools", "电话:");
constexpr char kNoticeFax[] = QT_TRANSLATE_NOOP("FrmWireTools", "传真:");
// Matched by index with kMaterials in ShownMaterialNames, so the order here must follow that
// table.
constexpr std::array<const char*, 3> kMaterialTexts{
    QT_TRANSLATE_NOOP("FrmWireTools", "铜线"),
    QT_TRANSLATE_NOOP("FrmWireTools", "铜包铝线 10A 10H"),
    QT_TRANSLATE_NOOP("FrmWireTools", "铜包铝线 15A 15H"),
};
constexpr char kPrintFailed[] = QT_TRANSLATE_NOOP("FrmWireTools", "打印失败：");

// Line feed before carriage return, as the model writes the notice.
constexpr char16_t kParagraphBreak[] = u"\n\r\n\r";

InterfaceLanguage& CurrentLanguage() {
  static InterfaceLanguage language = InterfaceLanguage::Chinese;
  return language;
}

// Non-null exactly while the translator is installed, which is how UseInterfaceLanguage tells
// whether anything remains to be done.
std::unique_ptr<QTranslator>& Catalogue() {
  static std::unique_ptr<QTranslator> catalogue;
  return catalogue;
}

}  // namespace

// With messages "de_DE.UTF-8", the list "de-DE", "zh-CN" gives English, since later entries are
// not looked at. The empty list is caught before first() is called, which needs an element.
InterfaceLanguage LanguageForDesktop(const QString& messagesLocale,
                                     const QStringList& uiLanguages) {
  // Only compared as a locale name, never opened.
  if (QLocale(messagesLocale).language() == QLocale::C || uiLanguages.isEmpty()) {
    return InterfaceLanguage::Chinese;
  }
  const QString& first = uiLanguages.first();
  // Qt writes a language as "zh", "zh-CN", "zh-Hant-TW"...
  if (first == u"C" || first == u"zh" || first.startsWith(u"zh-") || first.startsWith(u"zh_")) {
    // The separator after zh matters: a longer code that merely begins with these letters goes on
    // to English.
    return InterfaceLanguage::Chinese;
  }
  return InterfaceLanguage::English;
}

InterfaceLanguage DesktopLanguage() {
  QString messages;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // Set but empty counts as unset, and the search moves on. If all three are empty, the empty
    // name reads as C and the result is Chinese.
    messages = qEnvironmentVariable(variable);
    if (!messages.isEmpty()) {
      break;
    }
  }
  return LanguageForDesktop(messages, QLocale::system().uiLanguages());
}

InterfaceLanguage UseInterfaceLanguage(InterfaceLanguage language) {
  std::unique_ptr<QTranslator>& catalogue = Catalogue();
  if (language == InterfaceLanguage::English && catalogue == nullptr) {
    // Held locally until it is both loaded and installed: on failure it is destroyed here, the
    // catalogue stays null and a later call tries again.
    auto loaded = std::make_unique<QTranslator>();
    if (loaded->load(QString::fromLatin1(kCatalogue)) &&
        QCoreApplication::installTranslator(loaded.get())) {
      catalogue = std::move(loaded);
    }
  } else if (language == InterfaceLanguage::Chinese && catalogue != nullptr) {
    // Qt keeps a plain pointer to an installed translator without owning it, so it is taken off
    // the application before it is destroyed.
    QCoreApplication::removeTranslator(catalogue.get());
    catalogue.reset();
  }
  CurrentLanguage() =
      catalogue != nullptr ? InterfaceLanguage::English : InterfaceLanguage::Chinese;
  return CurrentLanguage();
}

InterfaceLanguage CurrentInterfaceLanguage() {
  return CurrentLanguage();
}

QString Shown(std::string_view utf8Text) {
  const auto size = static_cast<qsizetype>(utf8Text.size());
  if (CurrentLanguage() == InterfaceLanguage::Chinese) {
    return QString::fromUtf8(utf8Text.data(), size);
  }
  // The view need not end in a zero, which translate() relies on; the QByteArray copy adds one and
  // lives until the call returns.
  return QCoreApplication::translate(kTextContext, QByteArray(utf8Text.data(), size).constData());
}

QString Shown(std::u16string_view text) {
  if (CurrentLanguage() == InterfaceLanguage::Chinese) {
    return ToQString(text);
  }
  return QCoreApplication::translate(kTextContext, ToQString(text).toUtf8().constData());
}

QString ShownNotice() {
  QString notice = Shown(kNoticeFirst);
  notice += QStringView(kParagraphBreak);
  notice += Shown(kNoticeSecond);
  notice += QStringView(kParagraphBreak);
  // The Chinese line opens with a blank and joins its parts with blanks and
  // the numbers with a bare comma; the English one is punctuated as English.
  const bool english = CurrentLanguage() == InterfaceLanguage::English;
  const QString partBreak = english ? QStringLiteral("; ") : QStringLiteral(" ");
  if (!english) {
    notice += u' ';
  }
  notice += Shown(kNoticeMobile) + ToQString(kVendorMobileNumber);
  notice += partBreak + Shown(kNoticeTelephone) + ToQString(kVendorTelephoneNumbers[0]) +
            (english ? QStringLiteral(", ") : QStringLiteral(",")) +
            ToQString(kVendorTelephoneNumbers[1]);
  notice += partBreak + Shown(kNoticeFax) + ToQString(kVendorFaxNumber);
  return notice;
}

// The notice is no single catalogue entry, so it is recognised as a whole and rebuilt from its
// parts.
QString ShownPrompt(std::u16string_view prompt) {
  if (CurrentLanguage() == InterfaceLanguage::Chinese) {
    return ToQString(prompt);
  }
  static const std::u16string kNotice = NoticePrompt();
  if (prompt == kNotice) {
    return ShownNotice();
  }
  // The farewell, the application title: marked above.
  return Shown(prompt);
}

// Only the prefix is swapped: in "现在是：10:05:00" the "10:05:00" stays exactly as the model wrote
// it.
QString ShownClockCaption(std::u16string_view caption) {
  const QString prefix = QString::fromUtf8(kClockPrefix);
  QString text = ToQString(caption);
  if (CurrentLanguage() == InterfaceLanguage::English && text.startsWith(prefix)) {
    text.replace(0, prefix.size(), Shown(kClockPrefix));
  }
  return text;
}

QString ShownWindowCaption() {
  return Shown(kWindowCaption);
}

QString ShownPrintFailurePrefix() {
  return Shown(kPrintFailed);
}

MaterialNames ShownMaterialNames() {
  MaterialNames names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    names[i].shown = ToU16String(Shown(kMaterialTexts[i]));
    const std::u16string own(kMaterials[i].listText);
    if (names[i].shown != own) {
      // A name copied from a Chinese datasheet selects the same material.
      names[i].alsoAccepted.push_back(own);
    }
  }
  return names;
}

}  // namespace wiretools
