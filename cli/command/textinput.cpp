/*
 * Reads a text file and turns it down in three steps, from unreadable to NUL byte to stray
 * controls, so the first that applies words the failure.
 */
#include "cli/command/textinput.h"

#include "cli/command/exitstatus.h"
#include "text/textfile.h"

Result<QString> readTextInput(const QString &path) {
    TextFileResult file = readTextFile(path);
    if (!file.ok())
        return Failure(cannotReadTextFile(path, file.reason));
    // Offset 0 is a real find, so only a negative value means no NUL byte.
    if (file.firstZeroByte >= 0)
        return Failure(QStringLiteral("'%1' is not a text file: it holds a NUL byte at byte "
                                      "offset %2")
                           .arg(path)
                           .arg(file.firstZeroByte));
    if (isMostlyStrayControls(file.text))
        return Failure(QStringLiteral("'%1' is not a text file: %2 of its %3 characters are "
                                      "control characters")
                           .arg(path)
                           .arg(strayControls(file.text))
                           .arg(file.text.size()));
    // A member is not moved implicitly on return, hence the std::move.
    return std::move(file.text);
}
