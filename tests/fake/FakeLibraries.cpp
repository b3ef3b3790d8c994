/*
 * Fakes binding a two-text routine: after logging the request it refuses, with a message and no
 * routine, unless the fake system's file at the path holds exactly the image, the path is in
 * exports and the routine is listed under it.
 */
#include "FakeLibraries.h"

#include "platform/GbkCodec.h"

namespace fake {

platform::BoundRoutine Libraries::bindTwoTextRoutine(const Text &libraryPath, const ByteSet &image,
                                                     const std::string &routineName)
{
    log_.add("bindTwoTextRoutine " + gbk::toUtf8(libraryPath) + " " + routineName);
    auto file = files_.find(libraryPath);
    if (file == files_.end() || file->second != image)
        return {nullptr, gbk::toUtf8(libraryPath) + " is not the library this program carries"};
    auto library = exports.find(libraryPath);
    if (library == exports.end())
        return {nullptr, gbk::toUtf8(libraryPath) + ": no such library"};
    if (!library->second.count(routineName))
        return {nullptr, gbk::toUtf8(libraryPath) + ": no routine " + routineName};
    // The routine returns result as it stands at call time, so a test may set it after binding; it
    // captures this, so the Libraries must outlive it.
    return {[this, routineName](const Text &first, const Text &second) {
                log_.add(routineName + " " + gbk::toUtf8(first) + " " + gbk::toUtf8(second));
                return result;
            },
            {}};
}

} // namespace fake
