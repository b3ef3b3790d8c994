/*
 * Fills the fake platform as the real one would be: folder ids 10 and 11, a kit of 704620 equal
 * bytes, each catalogue skin at its carried length, and a kit path whose library exports the
 * attach routine.
 */
#include "SkinFixture.h"

#include "skins/SkinCatalogue.h"

namespace {

// The catalogue's lengths, which the carried files keep.
constexpr int kCarriedLengths[] = {51816, 15923,  25848, 41877, 37885, 32396, 30525, 31848, 29134, 98953, 57181,
                                   55708, 114355, 69948, 30470, 53028, 48575, 18188, 37806, 37775, 53108, 38082};

} // namespace

SkinFixture::SkinFixture() : kitImage(704620, '\x7f')
{
    system.specialFolders = {{10, kLibraryFolder}, {11, kSkinFolder}};
    system.resources["SkinH_EL.dll"] = kitImage;
    for (const SkinRow &row : skinCatalogue) {
        // Row numbers start at 1; row 18, qq2008, takes 18188 bytes: its name followed by 18182
        // dots.
        const int length = kCarriedLengths[row.number - 1];
        system.resources["skins/" + std::string(row.name) + ".she"] =
            std::string(row.name).append(static_cast<size_t>(length) - row.name.size(), '.');
    }
    libraries.exports[kKitPath] = {"SkinH_Attach_Ex"};
}

Text SkinFixture::skinPath(const std::string &name) { return kSkinFolder + name + ".she"; }
