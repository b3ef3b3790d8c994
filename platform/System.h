#pragma once

#include "Text.h"

#include <optional>

namespace platform {

struct DateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

inline int yearOf(const DateTime &t) { return t.year; }
inline int monthOf(const DateTime &t) { return t.month; }
inline int dayOf(const DateTime &t) { return t.day; }
inline int hourOf(const DateTime &t) { return t.hour; }
inline int minuteOf(const DateTime &t) { return t.minute; }

// Files, clock and random numbers.
class SystemServices {
public:
    virtual ~SystemServices() = default;

    // The whole file, or nothing when it cannot be read.
    virtual std::optional<ByteSet> readFile(const Text &path) = 0;
    // Replaces the whole file with the bytes, atomically: after a failure the
    // file is as it was. False when it could not be written.
    virtual bool writeFile(const Text &path, const ByteSet &bytes) = 0;

    virtual DateTime now() = 0;
    // An integer from smallest to largest, both included.
    virtual int randomNumber(int smallest, int largest) = 0;

    // Starts a program by name without waiting for it; false when it could
    // not be started.
    virtual bool runExternalProgram(const Text &name) = 0;
};

} // namespace platform
