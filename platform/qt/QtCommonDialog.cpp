/*
 * Shows a file or a font dialog, chosen by the stored kind, built from the settings stored before
 * open() is called. Each result is written back into the same fields that the getters read, and
 * only when the user accepts. After a cancel the earlier file name, font and colour stay as they
 * were.
 */
#include "QtCommonDialog.h"

#include "QtFontAndColourDialog.h"
#include "QtFormats.h"
#include "QtText.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QPalette>

namespace qtgui {

// Parts are read in pairs of name and pattern. "txt|*.txt|all" keeps only "txt (*.txt)" because an
// unpaired last part is dropped, and an empty filter gives an empty list.
QString toQtNameFilters(const Text &filter)
{
    const QStringList parts = toQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
    return filters.join(QStringLiteral(";;"));
}

bool CommonDialog::open() { return kind_ == platform::DialogKind::Font ? openFontDialog() : openFileDialog(); }

bool CommonDialog::openFileDialog()
{
    QFileDialog dialog(parent_, toQString(title_));
    // Only Save lets the user name a file that does not exist yet. Every other kind that reaches
    // here asks for an existing file.
    const bool saving = kind_ == platform::DialogKind::Save;
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(toQtNameFilters(filter_));
    dialog.setDefaultSuffix(toQString(defaultExtension_));
    // A name kept from an earlier call, or set by the caller, starts out selected.
    if (!fileName_.empty())
        dialog.selectFile(toQString(fileName_));
    // An accepted dialog that has no selected file counts as a cancel, so fileName_ keeps its old
    // value.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName_ = fromQString(dialog.selectedFiles().constFirst());
    return true;
}

bool CommonDialog::openFontDialog()
{
    // With no stored font the dialog starts at the program's default family, and a size of zero or
    // less starts at 9 points.
    QFont initial(resolveFontFamily(toQString(fontName_.empty() ? gbkText("宋体") : fontName_)),
                  fontSize_ > 0 ? fontSize_ : 9);
    // Until a colour is chosen the picker starts at the editor's own text colour.
    const QColor colour =
        colour_ == platform::kDefaultColour ? QGuiApplication::palette().color(QPalette::Text) : toQColor(colour_);
    FontAndColourDialog dialog(initial, colour, parent_);
    dialog.setWindowTitle(toQString(title_));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QFont font = dialog.currentFont();
    const QColor chosen = dialog.currentColour();
    fontName_ = fromQString(font.family());
    fontSize_ = font.pointSize();
    // The chosen colour is packed back into the program's own red, green, blue layout.
    colour_ = platform::rgbColour(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

} // namespace qtgui
