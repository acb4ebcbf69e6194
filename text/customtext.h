#pragma once

#include <QString>

// The custom text as the custom text box holds it, made without the box.

// What the box (a QTextEdit) gives back from toPlainText() after setPlainText(text): a
// carriage return with the line feed after it, a lone carriage return, U+2028 LINE SEPARATOR,
// U+2029 PARAGRAPH SEPARATOR and the two noncharacters a document uses for frames (U+FDD0,
// U+FDD1) each become one line feed, and a no-break space U+00A0 a space; every other unit
// stays, lone surrogates, U+000B and U+000C included. One pass over the text, in place when
// it is not shared: a text of 64 MiB of line feeds would cost a document one block per line.
QString asCustomBoxText(QString text);

// The distinct characters of a text, each once, in the order they first appear (a surrogate
// pair is one character, a lone surrogate one of its own). Its units, collected as a custom
// set collects them, are the text's, in the same order: it makes the same custom set.
QString distinctCharacters(const QString &text);
