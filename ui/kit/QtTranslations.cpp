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
    auto* translator = new QTranslator(app);
    const bool loaded =
        translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    app->setProperty(kInstalledProperty, loaded);
    return loaded;
}

}  // namespace kwo::ui
