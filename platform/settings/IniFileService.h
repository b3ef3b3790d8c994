#pragma once

#include "platform/IniService.h"
#include "platform/System.h"

#include <cstddef>
#include <string_view>

namespace platform {

// INI values in whole files, by Windows' rules, since other programs keep
// the same files: of a key given twice in a section the first counts, what
// follows a section's "]" is no part of its name, and new lines end as the
// file's own do. A read takes the file as it is; a write reads it, sets its
// lines and hands the whole file back to the system's file services, which
// replace it in one step (through a link, the file it names).
//
// A value is stored as it is, as any INI writer stores it, unless one line
// cannot hold it: a value with a line break, or with a blank at either end,
// which reading trims. Such a value, and one that begins with the mark
// below, is stored escaped after the mark:
//   "\\" a backslash         "\n" a line feed        "\r" a carriage return
//   "\t" a tab               "\s" a space at either end
//   "\xHH" a byte that is no part of a GBK character
// A GBK character is one unit: its second byte is never read as a
// backslash. A value without the mark reads exactly as stored, so values
// other programs write keep their backslashes.
class IniFileService : public IniService {
public:
    // The mark of a value this service escaped: no path and no text begins
    // so, nor any value that earlier builds of the program wrote.
    static constexpr std::string_view kEscapedMark = "\\:";
    // Far beyond any memo typed by hand or kept by the program, and read in
    // a moment: a longer file is not read, and a write that would make one is
    // refused.
    static constexpr size_t kMaxFileBytes = 16 << 20;

    explicit IniFileService(SystemServices &files) : files_(files) {}

    std::optional<Text> readIniValue(const Text &file, const Text &section, const Text &key) override;
    // A missing file is taken as empty: only the values written are in it
    // afterwards.
    bool writeIniValues(const Text &file, const Text &section, const std::vector<IniValue> &values) override;

private:
    // The file's bytes, the empty text for a missing file; nothing when it
    // is there but cannot be read.
    std::optional<ByteSet> contentsOf(const Text &file);

    SystemServices &files_;
};

} // namespace platform
