#include "SkinKitInstaller.h"

#include "platform/Services.h"

#include <cstdio>

platform::TwoTextRoutine skinAttachRoutine;

namespace {

void reportNoSkins(const std::string &why) { std::fprintf(stderr, "voicenote: no window skins: %s\n", why.c_str()); }

// Only the file just checked or written is bound, by its full path: a
// search by the bare file name could reach a library planted elsewhere.
void bindSkinKit(const Text &path)
{
    skinAttachRoutine = nullptr;
    platform::SharedLibraries *libraries = platform::services().libraries;
    if (!libraries) {
        reportNoSkins("libraries cannot be loaded");
        return;
    }
    platform::BoundRoutine bound = libraries->bindTwoTextRoutine(path, kSkinKitRoutineName);
    if (!bound.routine) {
        reportNoSkins(bound.failure);
        return;
    }
    skinAttachRoutine = std::move(bound.routine);
}

} // namespace

void installSkinKit()
{
    platform::SystemServices &system = platform::system();
    const Text path = system.specialFolder(platform::kLibraryFolder) + kSkinKitFileName;
    // A file already there is the user's to keep, whatever it holds.
    if (!system.fileExists(path)) {
        if (std::optional<ByteSet> image = system.programResource(kSkinKitFileName))
            system.writeFile(path, *image);
    }
    bindSkinKit(path);
}
