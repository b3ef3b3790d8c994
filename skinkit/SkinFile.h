#pragma once

#include <QByteArray>
#include <QColor>
#include <QPalette>
#include <QString>

#include <cstddef>
#include <map>
#include <optional>

namespace skinkit {

// No skin file comes near this many bytes (the largest the program carries
// has 114355): a file that is larger is no skin, and is not read further.
inline constexpr size_t kMaxSkinFileBytes = size_t{1} << 20;

// A skin file of this kit: a Qt style sheet that opens with a header
// comment of "key: value" lines,
//
//   /* SkinH_EL skin 1
//   window: #e6eff9
//   window-text: #10243c
//   ...
//   */
//
// giving the colours of the skin's palette by role (window, window-text,
// base, alternate-base, text, button, button-text, bright-text, highlight,
// highlighted-text, link, link-visited, tool-tip-base, tool-tip-text,
// placeholder-text) and, for a skin that opens only with a password, the
// password's SHA-256 in hex ("password-sha256"). Other keys are names and
// notes the kit does not use.
class SkinFile {
public:
    // Nothing when the contents are not a skin file of this kit.
    static std::optional<SkinFile> parse(const QByteArray &contents);

    // Any password opens a skin that asks for none.
    bool opensWith(const QByteArray &password) const;
    // The standard palette with the skin's colours in their roles.
    QPalette palette(const QPalette &standard) const;
    const QString &styleSheet() const { return styleSheet_; }

private:
    std::map<QPalette::ColorRole, QColor> colours_;
    QByteArray passwordHash_;
    QString styleSheet_;
};

} // namespace skinkit
