#pragma once

#include <QByteArray>
#include <QStringList>

// One argument as typed, decoded from the locale's encoding. Qt's own decoding drops a
// leading U+FEFF as if it were a byte order mark; here it stays, since in --text it is a
// character of the custom set. Bytes that do not decode become U+FFFD as in Qt's decoding.
QString decodeArgument(const QByteArray &bytes);

// Every argument of main, the program name first.
QStringList decodeArguments(int argc, char *argv[]);
