/*
 * Chooses the interface language, loads its catalogue and translates texts by it. DesktopLanguage
 * reads the desktop's choice, UseInterfaceLanguage applies one, and both forms of Shown follow
 * what was applied. The language in use and the installed catalogue are function-local statics,
 * changed only in UseInterfaceLanguage and without a lock. Until that has run, texts come out in
 * Chinese.
 */
#include "window/language/interface_language.h"

#include <memory>

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace wiretools {

namespace {

// Always this one name inside the program's resources: nothing from the
// environment takes part in finding it.
constexpr char kCatalogue[] = ":/wiretools/i18n/wiretools_en.qm";

InterfaceLanguage& CurrentLanguage() {
  static InterfaceLanguage language = InterfaceLanguage::Chinese;
  return language;
}

// Owned here, as installTranslator takes no ownership: the translator must live as long as it is
// installed. Null means Chinese.
std::unique_ptr<QTranslator>& Catalogue() {
  static std::unique_ptr<QTranslator> catalogue;
  return catalogue;
}

}  // namespace

InterfaceLanguage LanguageForDesktop(const QString& messagesLocale,
                                     const QStringList& uiLanguages) {
  // Only compared as a locale name, never opened.
  if (QLocale(messagesLocale).language() == QLocale::C || uiLanguages.isEmpty()) {
    return InterfaceLanguage::Chinese;
  }
  // Later languages do not count: "en, zh" gives English, "zh-TW, en" Chinese.
  const QString& first = uiLanguages.first();
  // Qt writes a language as "zh", "zh-CN", "zh-Hant-TW"...
  if (first == u"C" || first == u"zh" || first.startsWith(u"zh-") || first.startsWith(u"zh_")) {
    return InterfaceLanguage::Chinese;
  }
  return InterfaceLanguage::English;
}

InterfaceLanguage DesktopLanguage() {
  QString messages;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // A variable set to nothing reads the same as an unset one, so the search goes on to the next.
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
    auto loaded = std::make_unique<QTranslator>();
    // If either step fails, loaded is destroyed at the end of this block and the catalogue stays
    // null.
    if (loaded->load(QString::fromLatin1(kCatalogue)) &&
        QCoreApplication::installTranslator(loaded.get())) {
      catalogue = std::move(loaded);
    }
  } else if (language == InterfaceLanguage::Chinese && catalogue != nullptr) {
    QCoreApplication::removeTranslator(catalogue.get());
    catalogue.reset();
  }
  // Taken from the catalogue, not from the request, so a failed load reports Chinese.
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
  // translate needs a terminated string, which a string_view need not be; the QByteArray copy ends
  // in a null. A text the catalogue lacks comes back unchanged.
  return QCoreApplication::translate(kTextContext, QByteArray(utf8Text.data(), size).constData());
}

QString Shown(std::u16string_view text) {
  QString shown = QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
  if (CurrentLanguage() == InterfaceLanguage::Chinese) {
    return shown;
  }
  return QCoreApplication::translate(kTextContext, shown.toUtf8().constData());
}

}  // namespace wiretools
