#pragma once

#include "platform/Text.h"

#include <string_view>

// The memo file, "备忘录.ini" in the run directory: one section holding the
// memo text and its reminder date. The first save makes it.
Text memoIniPath();

// In UTF-8; the file holds their GBK form.
inline constexpr std::string_view kMemoSection = "备忘录";
inline constexpr std::string_view kMemoTextKey = "备忘录";
inline constexpr std::string_view kReminderDateKey = "提示日期";
