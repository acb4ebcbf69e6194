#pragma once

#include "base/result.h"
#include "cli/command/command.h"
#include "format/fontreader.h"

#include <QList>
#include <QString>
#include <QTextStream>
#include <optional>

// What the commands that read a font file back share: the file argument, the file read and
// parsed, its problems as error lines, and the characters it lacks in words.

// The FILE argument's row for a command's help.
Command::Rows fileArgument(const QString &description);

// The one font file a reading command takes after its name; the usage error when there is
// none or more than one.
Result<QString> takeFontFileArgument(const QStringList &positional);

// The font file read whole and parsed; when it cannot be read, the line that says why.
Result<FontReader> readFontInput(const QString &path);

// The font file read and parsed, for a command that uses it as a display would: when it cannot
// be read or has problems, nothing, after the lines that say why (one for each problem).
std::optional<FontReader> readValidFont(const QString &path, QTextStream &err);

// Each problem of the file as an error line on err, in the order of the file.
void printProblems(QTextStream &err, const FontReader &font);

// 0 for a valid file, 1 for a file with problems.
int validityStatus(const FontReader &font);

// "'é' U+00E9"; a character that would break the line or cannot be shown, by its number only.
QString describeCharacter(uint character);
// The characters, each described, after "N character(s) " and what is said of them.
QString charactersLine(const QList<uint> &characters, const QString &what);
