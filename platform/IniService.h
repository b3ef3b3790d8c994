#pragma once

#include "Text.h"

#include <optional>
#include <vector>

namespace platform {

// One key of an INI section and the value to store under it.
struct IniValue {
    Text key;
    Text value;
};

// Values in INI files, by file, section and key, as Windows keeps them:
// other programs read and write the same files. Sections, keys and values
// are GBK texts; a value may hold any bytes, line breaks included, and comes
// back exactly as it was written.
class IniService {
public:
    virtual ~IniService() = default;

    // The empty text when the file, the section or the key is missing;
    // nothing when the file is there but cannot be read (it is not readable,
    // or far longer than an INI file is).
    virtual std::optional<Text> readIniValue(const Text &file, const Text &section, const Text &key) = 0;
    // Stores each value under its key in the section, creating the file, the
    // section and the keys as needed and keeping every other line as it is.
    // All values go into the file in one replacement: after a failure the
    // file is as it was. False when the file could not be written, and when
    // it is there but could not be read: what it holds would be lost.
    virtual bool writeIniValues(const Text &file, const Text &section, const std::vector<IniValue> &values) = 0;
};

} // namespace platform
