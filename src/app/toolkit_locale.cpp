#include "app/toolkit_locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/i18n/toolkit_locale.h"

namespace vantrel::app {

void WireToolkitLocale() {
    static QTranslator* qtTexts = nullptr;
    bool chinese = i18n::ActiveToolkitLanguageTag() == i18n::kToolkitLanguageTags[1];
    QLocale::setDefault(chinese ? QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China)
                                : QLocale(QLocale::English, QLocale::UnitedStates));
    if (qtTexts != nullptr) {
        QCoreApplication::removeTranslator(qtTexts);
        delete qtTexts;
        qtTexts = nullptr;
    }
    if (!chinese) return;
    auto* t = new QTranslator();
    // Qt's own catalogue of its texts; when it is not installed, Qt's English stays.
    if (t->load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(t);
        qtTexts = t;
    } else {
        delete t;
    }
}

}  // namespace vantrel::app
