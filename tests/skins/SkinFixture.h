#pragma once

#include "FakePlatform.h"

#include "platform/Text.h"

#include <string>

// A user's two special folders, the kit's library and the 22 skin files
// carried as the program carries them, and a kit at the library folder's
// path that exports its attach routine once it is there.
class SkinFixture : public FakePlatformTest {
protected:
    SkinFixture();

    // The skin folder's path of a catalogue name.
    static Text skinPath(const std::string &name);
    // The calls into the kit's attach routine.
    std::vector<std::string> attachCalls() const { return log.matching("SkinH_Attach_Ex"); }
    // Forgets the calls so far.
    void clearLog() { log.calls.clear(); }

    static constexpr const char *kLibraryFolder = "/home/user/.local/lib/voicenote/";
    static constexpr const char *kSkinFolder = "/home/user/.cache/voicenote/skins/";
    static constexpr const char *kKitPath = "/home/user/.local/lib/voicenote/SkinH_EL.dll";
    const ByteSet kitImage;
};
