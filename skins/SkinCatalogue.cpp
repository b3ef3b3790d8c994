/*
 * Holds the fixed number-to-name table of the skins the program carries and looks rows up by
 * number.
 */
#include "SkinCatalogue.h"

const std::array<SkinRow, kSkinCount> skinCatalogue = {{
    {1, "aero"},     {2, "asus"},      {3, "black"},       {4, "compact"},  {5, "darkroyale"}, {6, "dogmax"},
    {7, "elegance"}, {8, "enjoy"},     {9, "gem"},         {10, "hlong"},   {11, "homestead"}, {12, "insomnia"},
    {13, "itunes"},  {14, "longhorn"}, {15, "office2007"}, {16, "ouframe"}, {17, "pixos"},     {18, "qq2008"},
    {19, "royale"},  {20, "storm"},    {21, "wish"},       {22, "xmp"},
}};

// Rows sit at number minus one. at() throws std::out_of_range for any number outside 1 to 22; for
// example, 0 turns into the largest size_t.
const SkinRow &skinRow(int skinNumber) { return skinCatalogue.at(static_cast<size_t>(skinNumber - 1)); }
