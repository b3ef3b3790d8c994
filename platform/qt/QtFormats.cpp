/*
 * Turns the program's colours and font names into what Qt takes. A packed colour is split into its
 * three bytes, and a font name Qt does not know is resolved through fontconfig, with each result
 * cached by name.
 */
#include "QtFormats.h"

#include <QColor>
#include <QFontDatabase>
#include <QHash>
#include <fontconfig/fontconfig.h>

namespace qtgui {

// Red is the low byte: 0x0000FF gives QColor(255, 0, 0).
QColor toQColor(platform::Colour colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

QString resolveFontFamily(const QString &name)
{
    // The cache lasts for the run, so each name goes through fontconfig at most once.
    static QHash<QString, QString> resolved;
    if (auto known = resolved.constFind(name); known != resolved.constEnd())
        return *known;
    QString family = name;
    if (!QFontDatabase::hasFamily(name)) {
        FcPattern *pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.toUtf8().constData()));
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8 *>("zh-cn"));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // If nothing matches, or the match has no family, the name itself is kept.
        if (FcPattern *match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8 *matchedFamily = nullptr;
            if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch)
                family = QString::fromUtf8(reinterpret_cast<const char *>(matchedFamily));
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    resolved.insert(name, family);
    return family;
}

} // namespace qtgui
