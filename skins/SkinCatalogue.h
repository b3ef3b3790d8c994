#pragma once

#include <array>
#include <string_view>

// The 22 skins the program carries, by number: each is the skin file
// "<name>.she" among the program's resources.
struct SkinRow {
    int number;
    std::string_view name;
};

constexpr int kSkinCount = 22;

extern const std::array<SkinRow, kSkinCount> skinCatalogue;

// The row of a skin number from 1 to kSkinCount.
const SkinRow &skinRow(int skinNumber);
