/*
 * Reads a skin file's header into a colour map, an optional password hash and the style sheet that
 * follows it, and later turns that colour map into a whole palette. parse walks the text line by
 * line until the closing line, adding up the bytes it passes so that the style sheet starts right
 * after that line. opensWith and palette only read what parse stored, so they are meaningful only
 * on a SkinFile that parse returned.
 */
#include "SkinFile.h"

#include <QCryptographicHash>
#include <QList>

namespace skinkit {
namespace {

// Compared with the first line after trimming, so leading spaces or a trailing carriage return
// still match.
constexpr char kFirstLine[] = "/* SkinH_EL skin 1";
constexpr char kHeaderEnd[] = "*/";

const std::map<QByteArray, QPalette::ColorRole> &roleNames()
{
    // Keys missing from this map are skipped by parse, so an unknown or mistyped colour key is
    // ignored rather than rejected.
    static const std::map<QByteArray, QPalette::ColorRole> names = {
        {"window", QPalette::Window},
        {"window-text", QPalette::WindowText},
        {"base", QPalette::Base},
        {"alternate-base", QPalette::AlternateBase},
        {"text", QPalette::Text},
        {"button", QPalette::Button},
        {"button-text", QPalette::ButtonText},
        {"bright-text", QPalette::BrightText},
        {"highlight", QPalette::Highlight},
        {"highlighted-text", QPalette::HighlightedText},
        {"link", QPalette::Link},
        {"link-visited", QPalette::LinkVisited},
        {"tool-tip-base", QPalette::ToolTipBase},
        {"tool-tip-text", QPalette::ToolTipText},
        {"placeholder-text", QPalette::PlaceholderText},
    };
    return names;
}

// Halfway between a text colour and its background: the look of a
// disabled control's text.
QColor dimmed(const QColor &text, const QColor &background)
{
    // Each channel is an integer mean, so black text on a white background gives (127, 127, 127).
    return QColor((text.red() + background.red()) / 2, (text.green() + background.green()) / 2,
                  (text.blue() + background.blue()) / 2);
}

} // namespace

std::optional<SkinFile> SkinFile::parse(const QByteArray &contents)
{
    // Split on '\n' only. A '\r' left at the end of a line goes with trimming, but it still counts
    // in headerLength below.
    QList<QByteArray> lines = contents.split('\n');
    if (lines.isEmpty() || lines.front().trimmed() != kFirstLine)
        return std::nullopt;
    SkinFile skin;
    qsizetype headerLength = lines.front().size() + 1;
    for (qsizetype i = 1;; ++i) {
        if (i == lines.size())
            return std::nullopt; // the header never ends
        const QByteArray line = lines[i].trimmed();
        // Added before the end check, so the closing line and its newline are also skipped.
        headerLength += lines[i].size() + 1;
        if (line == kHeaderEnd)
            break;
        // Blank lines inside the header are allowed.
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        // A non-blank header line without a colon means the contents are not a skin file.
        if (colon < 0)
            return std::nullopt;
        const QByteArray key = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // A repeated password-sha256 line replaces the earlier one.
        if (key == "password-sha256") {
            skin.passwordHash_ = QByteArray::fromHex(value);
            continue;
        }
        auto role = roleNames().find(key);
        if (role == roleNames().end())
            continue;
        // A colour that does not parse fails the whole file, unlike an unknown key. A repeated
        // colour key keeps the last colour.
        const QColor colour = QColor::fromString(QLatin1String(value));
        if (!colour.isValid())
            return std::nullopt;
        skin.colours_[role->second] = colour;
    }
    // When the closing line is the file's last line and has no newline, headerLength runs past the
    // end and mid gives an empty sheet.
    skin.styleSheet_ = QString::fromUtf8(contents.mid(headerLength));
    return skin;
}

bool SkinFile::opensWith(const QByteArray &password) const
{
    // An empty hash, from a header without password-sha256, lets any password through. Otherwise
    // the password's raw bytes are hashed and compared with the decoded hex.
    return passwordHash_.isEmpty() || QCryptographicHash::hash(password, QCryptographicHash::Sha256) == passwordHash_;
}

QPalette SkinFile::palette(const QPalette &standard) const
{
    // Starts from standard, so roles the skin leaves out keep their standard colours.
    QPalette palette = standard;
    auto colour = [&](QPalette::ColorRole role) {
        auto found = colours_.find(role);
        // Falls back to the standard palette's Active colour, not to palette, so these lookups
        // never see the shades or the Disabled colours set below.
        return found == colours_.end() ? standard.color(QPalette::Active, role) : found->second;
    };
    // The shades of bevels and frames follow the button and window colours.
    if (colours_.count(QPalette::Button) || colours_.count(QPalette::Window)) {
        // QPalette's two-colour constructor derives its other colours from these two. Whichever of
        // the pair the skin leaves out comes from standard.
        const QPalette shades(colour(QPalette::Button), colour(QPalette::Window));
        for (QPalette::ColorRole role :
             {QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow})
            palette.setColor(role, shades.color(QPalette::Active, role));
    }
    // Set after the shades, and without a group, so each skin colour fills every colour group.
    for (const auto &[role, value] : colours_)
        palette.setColor(role, value);
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> texts[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
    };
    for (const auto &[text, background] : texts)
        palette.setColor(QPalette::Disabled, text, dimmed(colour(text), colour(background)));
    return palette;
}

} // namespace skinkit
