#pragma once

#include "Text.h"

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

// The same day with no time of day.
inline DateTime dateOf(const DateTime &t) { return {t.year, t.month, t.day}; }

// The run time's date text, without leading zeros: "2026年12月14日" for a
// value with no time of day (midnight), "2026年12月14日14时5分9秒" for one
// with a time of day. Whatever the time, the text before "日" names the
// calendar day alone.
Text toText(const DateTime &t);

} // namespace platform
