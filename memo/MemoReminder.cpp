#include "MemoReminder.h"

#include "MemoFile.h"
#include "platform/GbkCodec.h"
#include "platform/Services.h"
#include "platform/TextServices.h"

namespace {

constexpr int kReminderPart = 2;

} // namespace

// Date texts name the calendar day before their first "日", so comparing
// that much ignores any time of day a stored date carries.
void checkMemoReminder()
{
    const Text day = gbkText("日");
    // A memo file that cannot be read holds no date.
    const TextArray stored = platform::splitText(
        platform::ini().readIniValue(memoIniPath(), gbkText(kMemoSection), gbkText(kReminderDateKey)).value_or(Text()),
        day);
    const TextArray today = platform::splitText(platform::toText(platform::dateOf(platform::system().now())), day);
    if (stored.empty() || today.empty())
        return;
    if (stored.front() == today.front())
        platform::gui().mainWindow().statusBar().setPartText(kReminderPart, gbkText("您今天有一份备忘录噢^_^"));
}
