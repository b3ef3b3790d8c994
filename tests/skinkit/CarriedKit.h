#pragma once

// The skinning kit as the program carries it (the padded library the build
// made), for the tests that load it through the real loader. Those that
// compile this in define VOICENOTE_CARRIED_DIR.

#include "platform/GbkCodec.h"
#include "platform/library/DlopenLibraries.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace carriedkit {

inline ByteSet image()
{
    QFile file(QStringLiteral(VOICENOTE_CARRIED_DIR "/SkinH_EL.dll"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray contents = file.readAll();
    return ByteSet(contents.constData(), static_cast<size_t>(contents.size()));
}

// A copy of the kit in a folder of the test's own, as the program keeps it
// in the user's folder; under a GBK path.
inline Text copyInto(const QTemporaryDir &folder, const QString &name = QStringLiteral("SkinH_EL.dll"))
{
    const QString path = QDir(folder.path()).filePath(name);
    QFile::copy(QStringLiteral(VOICENOTE_CARRIED_DIR "/SkinH_EL.dll"), path);
    return gbk::fromUtf8(path.toStdString());
}

// The kit's attach routine, bound once for the whole test program from a
// copy that stays until the program ends.
inline const platform::BoundRoutine &attachRoutine()
{
    static const platform::BoundRoutine bound = [] {
        static const QTemporaryDir folder;
        return platform::DlopenLibraries().bindTwoTextRoutine(copyInto(folder), image(), "SkinH_Attach_Ex");
    }();
    return bound;
}

} // namespace carriedkit
