#include "SkinKitInstaller.h"

#include "platform/Services.h"

#include <cstdio>

platform::TwoTextRoutine skinAttachRoutine;

namespace {

void reportNoSkins(const std::string &why) { std::fprintf(stderr, "voicenote: no window skins: %s\n", why.c_str()); }

// Only the file just checked or written is bound, by its full path: a
// search by the bare file name could reach a library planted elsewhere. It
// is bound only when it is the kit this program carries.
void bindSkinKit(const Text &path, const std::optional<ByteSet> &image)
{
    skinAttachRoutine = nullptr;
    platform::SharedLibraries *libraries = platform::services().libraries;
    if (!libraries) {
        reportNoSkins("libraries cannot be loaded");
        return;
    }
    if (!image) {
        reportNoSkins("the program carries no kit");
        return;
    }
    platform::BoundRoutine bound = libraries->bindTwoTextRoutine(path, *image, kSkinKitRoutineName);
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
    const std::optional<ByteSet> image = system.programResource(kSkinKitFileName);
    // A file already there is the user's to keep, whatever it holds; it is
    // used only when it is this program's kit.
    if (!system.fileExists(path) && image)
        system.writeFile(path, *image);
    bindSkinKit(path, image);
}
