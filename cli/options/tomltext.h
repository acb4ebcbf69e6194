#pragma once

#include <QString>

// A TOML basic string of text: quotes and backslashes escaped, and controls and U+FEFF, which an
// editor would hide, as \uXXXX.
QString tomlString(const QString &text);

// A TOML key: bare when it can be, else a string.
QString tomlKey(const QString &name);
