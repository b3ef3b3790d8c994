#pragma once

#include "CallLog.h"
#include "platform/SharedLibraries.h"

#include <map>
#include <set>

namespace fake {

// Library files by path, each with the names of the routines it exports.
// A bound routine logs its call with both texts and gives `result`.
class Libraries : public platform::SharedLibraries {
public:
    explicit Libraries(CallLog &log) : log_(log) {}

    platform::BoundRoutine bindTwoTextRoutine(const Text &libraryPath, const std::string &routineName) override;

    std::map<Text, std::set<std::string>> exports;
    int result = 0;

private:
    CallLog &log_;
};

} // namespace fake
