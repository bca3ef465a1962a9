#pragma once
// Qt's own texts in the client's language: the standard buttons, the file and folder choosers and the
// other dialogs Qt draws speak Chinese (the Qt translations of zh_CN, Debian's qt6-translations-l10n).

namespace kwo::ui {

// Loads Qt's Chinese translations into the application and makes Chinese the program's default locale.
// One per application, however many modules call it; false when the translations are not installed
// (the dialogs' own texts then stay in English).
bool InstallQtTranslations();

}  // namespace kwo::ui
