#pragma once

#include "CallLog.h"
#include "platform/SharedLibraries.h"

#include <map>
#include <set>

namespace fake {

// Library files by path, each with the names of the routines it exports,
// loaded only when the fake system's file there holds the image asked for.
// A bound routine logs its call with both texts and gives `result`.
class Libraries : public platform::SharedLibraries {
public:
    Libraries(CallLog &log, const std::map<Text, ByteSet> &files) : log_(log), files_(files) {}

    platform::BoundRoutine bindTwoTextRoutine(const Text &libraryPath, const ByteSet &image,
                                              const std::string &routineName) override;

    std::map<Text, std::set<std::string>> exports;
    int result = 0;

private:
    CallLog &log_;
    const std::map<Text, ByteSet> &files_;
};

} // namespace fake
