/*
 * Chooses a skin file, either the caller's existing file or the catalogue's file by number. For
 * the catalogue's file it makes sure the file exists in the skin folder, writing it from the
 * program's resources when needed. It then hands the path and password to the kit's attach
 * routine, if one was bound.
 */
#include "ApplySkin.h"

#include "SkinCatalogue.h"
#include "SkinKitInstaller.h"
#include "platform/Services.h"

namespace {

constexpr const char *kSkinFileExtension = ".she";

} // namespace

void applySkin(int skinNumber, Text *skinPath, Text *skinPassword)
{
    Text leftOutPath;
    Text leftOutPassword;
    // Null pointers are bound to locals, so the code below can write the chosen path back whether
    // or not the caller asked for it.
    Text &path = skinPath ? *skinPath : leftOutPath;
    Text &password = skinPassword ? *skinPassword : leftOutPassword;

    platform::SystemServices &system = platform::system();
    if (path.empty() || !system.fileExists(path)) {
        // For example, 0 or 23 becomes 1.
        if (skinNumber < 1 || skinNumber > kSkinCount)
            skinNumber = 1;
        const SkinRow &row = skinRow(skinNumber);
        // For example, skin 15 gives office2007.she.
        const Text fileName = Text(row.name) + kSkinFileExtension;
        path = system.specialFolder(platform::kSkinFolder) + fileName;
        // A file already there is used as found, whatever it holds.
        if (!system.fileExists(path)) {
            if (std::optional<ByteSet> skin = system.programResource("skins/" + fileName))
                system.writeFile(path, *skin);
        }
    }
    // Empty when the kit was not bound. The chosen path is still written back, but nothing is
    // attached.
    if (skinAttachRoutine)
        skinAttachRoutine(path, password);
}

void onSkinMenuItem(int skinNumber) { applySkin(skinNumber); }
