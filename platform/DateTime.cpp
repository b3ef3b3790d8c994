/*
 * Writes a date, and a time unless it is midnight, as GBK text with Chinese unit markers.
 */
#include "DateTime.h"

#include "GbkCodec.h"

#include <string>

namespace platform {

Text toText(const DateTime &t)
{
    Text text = std::to_string(t.year) + gbkText("年") + std::to_string(t.month) + gbkText("月") + std::to_string(t.day)
                + gbkText("日");
    // Only 0:0:0 counts as no time of day, so 0:0:1 still gets the time part.
    if (t.hour != 0 || t.minute != 0 || t.second != 0)
        text += std::to_string(t.hour) + gbkText("时") + std::to_string(t.minute) + gbkText("分")
                + std::to_string(t.second) + gbkText("秒");
    return text;
}

} // namespace platform
