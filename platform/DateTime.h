#pragma once

namespace platform {

// The run time's date and time; its parts are read as plain integers.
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

} // namespace platform
