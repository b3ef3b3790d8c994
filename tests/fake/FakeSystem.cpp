#include "FakeSystem.h"

#include "platform/GbkCodec.h"

#include <stdexcept>

namespace fake {

std::optional<ByteSet> System::readFile(const Text &path)
{
    log_.add("readFile " + gbk::toUtf8(path));
    auto file = files.find(path);
    if (file == files.end() || unreadable.count(path))
        return std::nullopt;
    return file->second;
}

bool System::writeFile(const Text &path, const ByteSet &bytes)
{
    log_.add("writeFile " + gbk::toUtf8(path));
    if (unwritable.count(path))
        return false;
    files[path] = bytes;
    return true;
}

platform::DateTime System::now()
{
    log_.add("now");
    return clock;
}

int System::randomNumber(int smallest, int largest)
{
    if (randomNumbers.empty())
        throw std::logic_error("random number drawn with none scripted");
    int number = randomNumbers.front();
    randomNumbers.pop_front();
    log_.add("randomNumber " + std::to_string(smallest) + " " + std::to_string(largest));
    return number;
}

bool System::runExternalProgram(const Text &name)
{
    log_.add("runExternalProgram " + gbk::toUtf8(name));
    return true;
}

} // namespace fake
