#include "QtApplicationSetup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qtgui {

void nameApplication()
{
    // The class name of every window comes from it too, and with it the
    // name that task bars and window lists give the program.
    QApplication::setApplicationName(QStringLiteral("澄禾语音阅读器"));
}

bool installChineseTranslations()
{
    // Only Qt's own dialogs read in the language installed here: a desktop's
    // native ones would follow the user's locale.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Dates and numbers that Qt's controls show themselves, such as the memo
    // window's date box, follow the same language.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qt_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

} // namespace qtgui
