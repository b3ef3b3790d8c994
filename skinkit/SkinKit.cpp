// The skinning kit: a shared library that a program built on Qt Widgets
// loads at run time to draw its windows in a skin. It reaches the program
// through its running QApplication and exports one routine.

#include "SkinFile.h"
#include "platform/GbkCodec.h"
#include "platform/files/RegularFile.h"

#include <QApplication>
#include <QStyle>

#include <cstdio>
#include <string>

namespace {

// SkinH_Attach_Ex's answers.
enum Answer {
    kAttached = 0,
    kNoApplication = 1,
    kUnreadableFile = 2,
    kNotASkinFile = 3,
    kWrongPassword = 4,
    kTooLarge = 5,
};

} // namespace

// Attaches the skin file at path (a zero-terminated GBK text) to every
// window of the running program, those open now and those made later, in
// place of the skin attached before. The password (GBK too) is checked only
// against a skin that asks for one. Gives 0 once attached; on any other
// answer the program's look is left as it was.
extern "C" __attribute__((visibility("default"))) int SkinH_Attach_Ex(const char *path, const char *password)
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application)
        return kNoApplication;
    // A FIFO would keep the program waiting for a writer, and a device such
    // as /dev/zero never ends: only a regular file is read, and no more of
    // it than a skin file may hold.
    const std::string file = gbk::toUtf8(path ? Text(path) : Text());
    const std::optional<ByteSet> contents = platform::readRegularFile(file, skinkit::kMaxSkinFileBytes + 1);
    if (!contents)
        return kUnreadableFile;
    if (contents->size() > skinkit::kMaxSkinFileBytes) {
        std::fprintf(stderr, "voicenote: skin not applied: %s is larger than any skin file (%zu bytes)\n", file.c_str(),
                     skinkit::kMaxSkinFileBytes);
        return kTooLarge;
    }
    const std::optional<skinkit::SkinFile> skin =
        skinkit::SkinFile::parse(QByteArray(contents->data(), static_cast<qsizetype>(contents->size())));
    if (!skin)
        return kNotASkinFile;
    if (!skin->opensWith(QByteArray(password ? password : "")))
        return kWrongPassword;

    // A style sheet otherwise puts back, when it goes, each widget's palette
    // as it found it, dropping colours the program has set on a widget since
    // (the editor's background colour) at every change of skin.
    QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
    // The palette is set while no style sheet is in force, so that the next
    // sheet starts from the new palette rather than from the one the last
    // sheet left on each widget.
    application->setStyleSheet(QString());
    QApplication::setPalette(skin->palette(application->style()->standardPalette()));
    application->setStyleSheet(skin->styleSheet());
    return kAttached;
}
