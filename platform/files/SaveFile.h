#pragma once

#include "FileProgress.h"
#include "platform/Text.h"

#include <filesystem>
#include <functional>

namespace platform {

// The steps of a save in place, after each of which a caller may look.
enum class InPlaceStep {
    // The old bytes are in the backup; the file is not touched yet.
    BackedUp,
    // The space for the new bytes is reserved.
    SpaceReserved,
    // The new bytes are written, not yet synced to the disk.
    Written,
    // The new bytes are on the disk; the backup is not removed yet.
    Synced,
};
using InPlaceObserver = std::function<void(InPlaceStep)>;

// Replaces the whole content of a file with the bytes, or makes the file,
// keeping what the file is besides its bytes: its owner, group and mode, its
// ACL and other extended attributes, its hard links; a link to it stays a
// link, also when its file is made by the save. Only regular files are written
// (links followed), and only those the user may write.
//
// A file is replaced atomically where that keeps all of it: the bytes go to
// a new file beside it, which takes its mode and is renamed over it, so a
// failure or a kill at any point leaves the old file whole.
//
// Otherwise (the file has other links or another owner or group, its folder
// takes no new files, or its extended attributes cannot all go to a new
// file) the bytes are written into the file itself:
// its old bytes are first copied to a backup in the user's own folder
// ($XDG_STATE_HOME/voicenote/backup), the space for the new ones is
// reserved, they are written and synced, and the backup is removed. A
// failure up to the write leaves the old bytes untouched; a failure during
// it puts them back; a kill during it leaves the backup.
//
// False when the file could not be saved; the reason goes to standard
// error. The observer sees the steps of a save in place; the progress, if
// given, hears how far the save has come through the bytes it reads and
// writes, those of a backup included, on one scale.
bool saveFile(const std::filesystem::path &path, const ByteSet &bytes, const InPlaceObserver &observer = {},
              const FileProgress &progress = {});

} // namespace platform
