/*
 * Tests applySkin and the main window's skin menu items against SkinFixture's fake system, whose
 * log records each call in order. A choice turns a catalogue number into a skin path under a
 * special folder. It writes the skin from the resources only when no file is at that path, then
 * attaches it through SkinH_Attach_Ex with the password. A given existing path is attached as it
 * stands, while a missing or empty one is replaced by the catalogue path and handed back.
 */
#include "SkinFixture.h"

#include "app/MainWindow.h"
#include "platform/GbkCodec.h"
#include "skins/ApplySkin.h"
#include "skins/SkinKitInstaller.h"

#include <climits>
#include <string>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class ApplySkinTest : public SkinFixture {
protected:
    // The kit is installed before each test and the log then cleared, so expected call lists start
    // with the skin's own steps.
    ApplySkinTest()
    {
        installSkinKit();
        clearLog();
    }

    // Runs the handler bound to a menu caption; captions are kept in GBK, so the UTF-8 literal is
    // converted first, and at() throws when no item has that caption.
    void chooseSkinItem(const char *caption) { mainWindowBindings().menuItems.at(gbkText(caption))(); }

    static std::string attached(const std::string &path, const std::string &password = "")
    {
        // Example: attached("/p.she") gives "SkinH_Attach_Ex /p.she " with a trailing blank for
        // the empty password.
        return "SkinH_Attach_Ex " + path + " " + password;
    }
};

TEST_F(ApplySkinTest, BrightBlueIsWrittenOnTheFirstChoiceAndOnlyAttachedOnTheNext)
{
    const Text path = skinPath("qq2008");
    chooseSkinItem("炫蓝皮肤");

    // On the first choice no file exists at the path, so the resource is written before the
    // attach; on the second, the write is left out.
    EXPECT_THAT(log.calls, ElementsAre("specialFolder 11", "fileExists " + path, "writeFile " + path, attached(path)));
    EXPECT_EQ(system.files.at(path), system.resources.at("skins/qq2008.she"));

    clearLog();
    chooseSkinItem("炫蓝皮肤");
    EXPECT_THAT(log.calls, ElementsAre("specialFolder 11", "fileExists " + path, attached(path)));
}

TEST_F(ApplySkinTest, EachSkinItemAttachesItsOwnSkin)
{
    const std::pair<const char *, const char *> items[] = {
        {"银白皮肤", "aero"},       {"浅白皮肤", "hlong"},      {"浅灰皮肤", "itunes"},
        {"浅蓝皮肤", "royale"},     {"浅黑皮肤", "darkroyale"}, {"炫银皮肤", "asus"},
        {"炫白皮肤", "office2007"}, {"炫蓝皮肤", "qq2008"},     {"深黑皮肤", "longhorn"},
    };
    for (const auto &[caption, name] : items) {
        SCOPED_TRACE(caption);
        clearLog();
        chooseSkinItem(caption);
        EXPECT_THAT(attachCalls(), ElementsAre(attached(skinPath(name))));
        EXPECT_EQ(system.files.at(skinPath(name)), system.resources.at("skins/" + std::string(name) + ".she"));
    }
}

TEST_F(ApplySkinTest, AFileAlreadyThereIsAttachedAsFound)
{
    // Both the user's own bytes and an empty file count as present: nothing is written, and the
    // file keeps what was found.
    for (const ByteSet &found : {ByteSet("a skin of the user's own"), ByteSet()}) {
        SCOPED_TRACE(found.size());
        system.files[skinPath("aero")] = found;
        clearLog();
        onSkinMenuItem(1);

        EXPECT_THAT(log.matching("writeFile"), IsEmpty());
        EXPECT_EQ(system.files.at(skinPath("aero")), found);
        EXPECT_THAT(attachCalls(), ElementsAre(attached(skinPath("aero"))));
    }
}

TEST_F(ApplySkinTest, NumbersOutsideTheCatalogueTakeTheFirstSkin)
{
    // Zero, negative numbers, 23 and above, and both int extremes all fall back to the first
    // catalogue skin.
    for (int number : {0, -1, 23, 1000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(number);
        clearLog();
        applySkin(number);
        EXPECT_THAT(attachCalls(), ElementsAre(attached(skinPath("aero"))));
    }
    EXPECT_EQ(system.files.at(skinPath("aero")), system.resources.at("skins/aero.she"));
}

TEST_F(ApplySkinTest, AGivenExistingFileIsAttachedUnchangedWhateverTheNumber)
{
    const Text own = gbkText("/home/user/我的皮肤.she");
    system.files[own] = "own skin";
    for (int number : {2, 99}) {
        SCOPED_TRACE(number);
        Text path = own;
        clearLog();
        applySkin(number, &path);

        EXPECT_EQ(path, own);
        EXPECT_THAT(log.calls, ElementsAre("fileExists /home/user/我的皮肤.she", attached("/home/user/我的皮肤.she")));
    }
}

TEST_F(ApplySkinTest, AGivenMissingFileIsReplacedByTheCataloguePath)
{
    Text path = "/home/user/gone.she";
    // The missing given path is tested first; then number 19's catalogue path is looked up,
    // written and attached, and that path is written back into path.
    applySkin(19, &path);

    EXPECT_EQ(path, skinPath("royale"));
    EXPECT_THAT(log.calls,
                ElementsAre("fileExists /home/user/gone.she", "specialFolder 11", "fileExists " + skinPath("royale"),
                            "writeFile " + skinPath("royale"), attached(skinPath("royale"))));
}

TEST_F(ApplySkinTest, AnEmptyGivenPathIsNotTestedAndIsReplaced)
{
    Text path;
    // An empty path gets no fileExists check; only the catalogue file is checked.
    applySkin(5, &path);

    EXPECT_EQ(path, skinPath("darkroyale"));
    EXPECT_THAT(log.matching("fileExists"), ElementsAre("fileExists " + skinPath("darkroyale")));
}

TEST_F(ApplySkinTest, AGivenPasswordIsHandedOverUnchanged)
{
    Text password = gbkText("口令 with spaces");
    // A nullptr path means no given file; the password passes through with its spaces and stays
    // unchanged, and an empty one gives the same log entry as none.
    applySkin(2, nullptr, &password);
    EXPECT_EQ(password, gbkText("口令 with spaces"));

    Text empty;
    applySkin(2, nullptr, &empty);

    EXPECT_THAT(attachCalls(), ElementsAre(attached(skinPath("asus"), "口令 with spaces"), attached(skinPath("asus"))));
}

TEST_F(ApplySkinTest, AFailedWriteGoesUnnoticedAndTheKitGetsThePath)
{
    // unwritable makes writeFile fail for this path: the file stays absent, yet the kit still gets
    // the path.
    system.unwritable.insert(skinPath("longhorn"));
    chooseSkinItem("深黑皮肤");

    EXPECT_FALSE(system.files.count(skinPath("longhorn")));
    EXPECT_THAT(attachCalls(), ElementsAre(attached(skinPath("longhorn"))));
}

} // namespace
