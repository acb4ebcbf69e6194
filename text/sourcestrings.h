#pragma once

#include <QString>
#include <QVector>

// The strings a firmware shows, read from the files it keeps them in: C and C++ sources
// (string literals), gettext catalogues (.po, .pot), JSON and plain text files.

enum class StringsKind { Unknown, CSource, Gettext, Json, PlainText };

// By the name's suffix: .c .h .cc .cpp .cxx .hh .hpp .hxx .ino; .po .pot; .json; .txt.
StringsKind stringsKindOf(const QString &fileName);

// One string and the name it goes by: a gettext entry's msgid (its msgctxt and "|" before it,
// when it has one; "[N]" after it for a plural form), a JSON value's key path ("menu.title",
// "items[2]"), a text file's line ("line 3"), a C literal's line.
struct SourceString {
    QString name;
    QString text;
    int line = 0;
};

struct [[nodiscard]] SourceStrings {
    QVector<SourceString> strings;
    QString error; // why the text is not valid in its kind; empty when it is
    int errorLine = 0;
    bool ok() const { return error.isEmpty(); }
};

// The string literals of C or C++ source, in order: plain, u8, L, u and U literals and raw
// strings of each, with escapes decoded and adjacent literals joined as the compiler joins
// them; comments, character literals and the file names of #include skipped. Narrow literals
// are UTF-8 once their escapes are bytes.
SourceStrings cSourceStrings(const QString &text);

// Each entry's translations (msgstr, msgstr[N]), or with msgids its msgid and msgid_plural;
// the header entry (msgid "") and empty translations are left out.
SourceStrings gettextStrings(const QString &text, bool msgids);

// Every string value of a JSON document, by key path. Like the two above, readSourceStrings
// takes a file apart with it; it is public so that the tests can give it a text.
SourceStrings jsonStrings(const QByteArray &bytes);

// The file read (bounded, as a custom set's text file) and taken apart by its kind; the error
// names the file and, for a fault of its kind, the line: "po/zh.po:12: ...".
SourceStrings readSourceStrings(const QString &fileName, bool msgids = false);

// The distinct characters of the strings, in the order they first appear, without control
// characters (line breaks and tabs are not drawn).
QString charactersOfStrings(const QVector<SourceString> &strings);
