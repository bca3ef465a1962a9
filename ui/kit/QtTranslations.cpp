#include "ui/kit/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QVariant>

namespace kwo::ui {

namespace {

constexpr char kInstalledProperty[] = "kwoQtTranslations";

}  // namespace

bool InstallQtTranslations() {
    auto* app = QCoreApplication::instance();
    if (app == nullptr)
        return false;
    if (app->property(kInstalledProperty).isValid())
        return app->property(kInstalledProperty).toBool();
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    // What Qt writes by the locale rather than by the translations (file kinds, dates, sizes, the
    // calendar's names) follows the program's language too, not the system's (a newcomer's machine
    // often runs with LANG=C.UTF-8).
    QLocale::setDefault(chinese);
    auto* translator = new QTranslator(app);
    const bool loaded = translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    app->setProperty(kInstalledProperty, loaded);
    return loaded;
}

}  // namespace kwo::ui
