#pragma once

#include <string>
#include <vector>

// The platform calls a test has seen, in order, as readable UTF-8 lines.
struct CallLog {
    // Queries are logged too, from const members.
    mutable std::vector<std::string> calls;

    void add(std::string call) const { calls.push_back(std::move(call)); }
    // The calls that start with a prefix, in order.
    std::vector<std::string> matching(const std::string &prefix) const;
};
