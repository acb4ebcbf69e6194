/*
 * Reads a file as text and turns away content that looks binary. The checks run in order, an
 * unreadable file, then a NUL byte, then too many control characters, and the first to fail gives
 * the error beside an empty text.
 */
#include "cli/textinput.h"

#include "cli/exitstatus.h"
#include "text/textfile.h"

#include <algorithm>

namespace {

// Line breaks, tabs and page breaks are a text's own controls.
bool isStrayControl(QChar character) {
    return character.category() == QChar::Other_Control &&
           !QStringLiteral("\t\n\v\f\r").contains(character);
}

int strayControls(const QString &text) {
    return int(std::count_if(text.cbegin(), text.cend(), isStrayControl));
}

} // namespace

TextInput readTextInput(const QString &path) {
    TextFileResult file = readTextFile(path);
    if (!file.ok())
        return {QString(), cannotReadTextFile(path, file.reason)};
    if (file.firstZeroByte >= 0)
        return {QString(), QStringLiteral("'%1' is not a text file: it holds a NUL byte at byte "
                                          "offset %2")
                               .arg(path)
                               .arg(file.firstZeroByte)};
    const int controls = strayControls(file.text);
    // More than half is refused: 3 controls in 5 characters give 6 > 5, while 2 in 4 give 4 > 4
    // and pass. An empty file gives 0 > 0 and is accepted.
    if (controls * 2 > file.text.size())
        return {QString(), QStringLiteral("'%1' is not a text file: %2 of its %3 characters are "
                                          "control characters")
                               .arg(path)
                               .arg(controls)
                               .arg(file.text.size())};
    return {std::move(file.text), QString()};
}
