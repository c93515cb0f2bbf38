// The language of the window: Chinese, the program's own texts, or English
// from the catalogue compiled into the program. Chosen once from the desktop.
#pragma once

#include <string_view>

#include <QString>
#include <QStringList>

namespace wiretools {

enum class InterfaceLanguage { Chinese, English };

// The translation context of every text the window shows.
inline constexpr char kTextContext[] = "FrmWireTools";

// The desktop's language from the locale of its messages (the first set of
// LC_ALL, LC_MESSAGES, LANG) and the languages Qt reads from them and from
// LANGUAGE, most wanted first. A messages locale that Qt reads as C (C, POSIX,
// C.UTF-8, unset, or a value it cannot parse) gives Chinese whatever LANGUAGE
// says, as gettext does; otherwise the first language decides: any zh gives
// Chinese, every other English.
InterfaceLanguage LanguageForDesktop(const QString& messagesLocale, const QStringList& uiLanguages);
InterfaceLanguage DesktopLanguage();

// Installs the English catalogue on the application, or takes it away again.
// Chinese needs nothing loaded. Returns the language now in use: Chinese when
// the catalogue cannot be loaded.
InterfaceLanguage UseInterfaceLanguage(InterfaceLanguage language);
InterfaceLanguage CurrentInterfaceLanguage();

// The shown form of one of the program's own (Chinese) texts.
QString Shown(std::u16string_view text);
QString Shown(std::string_view utf8Text);

}  // namespace wiretools
