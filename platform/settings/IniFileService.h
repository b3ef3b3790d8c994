#pragma once

#include "platform/IniService.h"
#include "platform/System.h"

namespace platform {

// INI values in whole files: a read takes the file as it is, and a write
// reads it, sets its lines with IniFile's rules and hands the whole file
// back to the system's file services, which replace it in one step.
//
// Values are stored escaped, because a value line ends at a line break and
// reading trims its outer blanks:
//   "\\" a backslash         "\n" a line feed        "\r" a carriage return
//   "\t" a tab               "\s" a space that begins or ends the value
// The escape works on bytes, not characters: the second byte of a GBK
// character that happens to be 0x5C is doubled like any backslash, so that
// any byte string comes back exactly. Reading turns "\s" into a space
// wherever it stands and keeps a backslash before anything else as it is.
class IniFileService : public IniService {
public:
    explicit IniFileService(SystemServices &files) : files_(files) {}

    Text readIniValue(const Text &file, const Text &section, const Text &key) override;
    // A file that cannot be read is taken as empty: only the values written
    // are in it afterwards.
    bool writeIniValues(const Text &file, const Text &section, const std::vector<IniValue> &values) override;

private:
    SystemServices &files_;
};

} // namespace platform
