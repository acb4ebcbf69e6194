/*
 * Checks the readers that collect texts from C sources, gettext catalogues, JSON and plain text
 * files, and the function that reduces those texts to their characters. Most tests are driven by
 * tables: a _data function fills the rows, and the test of the same name runs once for each row.
 * The string readers are fed sources held in memory, while filesByKind writes a real file so that
 * the choice of reader by file name is covered as well. Failures are checked by line number or by
 * a fragment of the message, so the full wording may change without breaking a row.
 */
#include "text/sourcestrings.h"

#include <QTemporaryDir>
#include <QtTest>

class TestSourceStrings : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests, except that a slot ending in _data supplies the
    // rows for the slot named without that ending. Renaming one of a pair means renaming the
    // other.
    void cLiterals_data();
    void cLiterals();
    void badSources_data();
    void badSources();
    void gettextCatalogues_data();
    void gettextCatalogues();
    void jsonValuesByKeyPath();
    void filesByKind_data();
    void filesByKind();
    void charactersLeaveOutControls();
};

namespace {

// Drops names and line numbers, so that a whole result can be compared with one list, order
// included.
QStringList textsOf(const SourceStrings &strings) {
    QStringList texts;
    for (const SourceString &string : strings.strings)
        texts << string.text;
    return texts;
}

} // namespace

void TestSourceStrings::cLiterals_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("strings");
    QTest::newRow("plain") << R"(puts("abc");)" << QStringList{"abc"};
    // The raw literal passes the backslashes on to the reader untouched. Octal 101 is 65, the
    // letter A, and hex 42 is B.
    QTest::newRow("escapes") << R"(s = "a\tb\n\"q\"\\ \101\x42\?";)"
                             << QStringList{"a\tb\n\"q\"\\ AB?"};
    // Escapes in a plain literal are bytes, not characters: e4 b8 ad together make U+4E2D, and
    // octal 346 226 207 is e6 96 87, which makes U+6587.
    QTest::newRow("UTF-8 bytes escaped")
        << R"(s = "\xe4\xb8\xad\346\226\207";)" << QStringList{"中文"};
    // Decoding has to wait until neighbouring literals are joined, since neither part is valid
    // UTF-8 by itself.
    QTest::newRow("bytes joined across literals")
        << R"(s = "\xe4\xb8" "\xad";)" << QStringList{"中"};
    QTest::newRow("universal names")
        << R"(s = "\u00e9\U0001F600";)" << QStringList{QString::fromUtf8("é\xF0\x9F\x98\x80")};
    // In the L and u literals a hex escape names a whole code unit, so 4e2d is one character
    // rather than UTF-8 bytes.
    QTest::newRow("prefixes") << R"(a = u8"á"; b = L"\x4e2d"; c = u"\x6587"; d = U"\U00004e00";)"
                              << QStringList{"á", "中", "文", "一"};
    // In the first string the backslash and the n stay two characters. In the second, a
    // parenthesis and quote without the delimiter sep do not end the string.
    QTest::newRow("raw strings") << "a = R\"(x\\n\"y)\"; b = u8R\"sep(\n)\" )sep\";"
                                 << QStringList{"x\\n\"y", "\n)\" "};
    // Line breaks and comments between literals do not stop the joining, but the semicolon does,
    // so "g" is a string of its own.
    QTest::newRow("concatenation across lines and comments")
        << "s = \"ab\" /* c */\n  \"cd\" // e\n \"ef\";\nt = \"g\";" << QStringList{"abcdef", "g"};
    // The lone quote inside the last comment must not open a string, or "yes" would be misread.
    QTest::newRow("comments skipped")
        << "/* \"no\" */ // \"nor\"\n x = 1; /* \"*/ \"yes\"" << QStringList{"yes"};
    // The backslash joins the second line to the comment, so only the third line is code.
    QTest::newRow("a comment continued by a backslash")
        << "// \"no\" \\\n\"still no\"\n\"yes\"" << QStringList{"yes"};
    QTest::newRow("character literals skipped")
        << R"(c = '"'; d = L'\''; s = "ok"; e = '\\';)" << QStringList{"ok"};
    // In 0x1'F the apostrophe has no partner: taken for the start of a character literal, it would
    // never be closed.
    QTest::newRow("digit separators") << "n = 1'000'000; s = \"x\"; m = 0x1'F;" << QStringList{"x"};
    // Only the include lines are skipped; a string in a #define still counts.
    QTest::newRow("include names skipped")
        << "#include \"ui.h\"\n  #  include <x.h>\n#define TITLE \"T\"\n"
        << QStringList{"T"};
    // The R belongs to the identifier fooR, so "a" is an ordinary string and not a raw one without
    // its parenthesis.
    QTest::newRow("identifiers ending like prefixes")
        << R"(fooR "a"; barL "b";)" << QStringList{"a", "b"};
    QTest::newRow("line continued inside a string") << "s = \"ab\\\ncd\";" << QStringList{"abcd"};
    QTest::newRow("non-ASCII source characters")
        << QString::fromUtf8("s = \"设置 ✓\";") << QStringList{QString::fromUtf8("设置 ✓")};
}

void TestSourceStrings::cLiterals() {
    QFETCH(QString, source);
    QFETCH(QStringList, strings);
    const SourceStrings read = cSourceStrings(source);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(textsOf(read), strings);
}

void TestSourceStrings::badSources_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");
    QTest::newRow("string never ends") << "a;\nb = \"abc\n;" << 2 << "never ends";
    QTest::newRow("comment never ends") << "a;\n\n/* x\n" << 3 << "comment";
    // The closing parenthesis and quote lack the delimiter x, so they are part of the content.
    QTest::newRow("raw string never ends") << "a = R\"x(abc)\";\n" << 1 << "raw string";
    QTest::newRow("unknown escape") << "\n\ns = \"\\q\";" << 3 << "unknown escape";
    QTest::newRow("short universal name") << "s = \"\\u12\";" << 1 << "hex digits";
    QTest::newRow("surrogate") << "s = \"\\uD800\";" << 1 << "no character";
    QTest::newRow("bytes not UTF-8") << "s =\n \"\\xff\\xfe\";" << 2 << "not UTF-8";
    // Hex 100 is 256, one more than a byte holds.
    QTest::newRow("byte escape too large") << "s = \"\\x100\";" << 1 << "out of range";
}

void TestSourceStrings::badSources() {
    QFETCH(QString, source);
    QFETCH(int, line);
    QFETCH(QString, reason);
    const SourceStrings read = cSourceStrings(source);
    QVERIFY(!read.ok());
    QCOMPARE(read.errorLine, line);
    QVERIFY2(read.error.contains(reason), qPrintable(read.error));
}

void TestSourceStrings::gettextCatalogues_data() {
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<bool>("msgids");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("errorLine");
    // The entry with the empty msgid is the catalogue's header and is expected in neither reading.
    // The entries after "Back" follow without blank lines, so a new msgid must end the entry
    // before it and drop its context.
    const QString catalogue = QString::fromUtf8("# header\n"
                                                "msgid \"\"\n"
                                                "msgstr \"\"\n"
                                                "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                                                "\n"
                                                "#: ui.c:3\n"
                                                "msgid \"Settings\"\n"
                                                "msgstr \"设\"\n"
                                                "\"置\"\n"
                                                "\n"
                                                "msgctxt \"menu\"\n"
                                                "msgid \"Back\"\n"
                                                "msgstr \"返\\t回\"\n"
                                                "msgid \"Untranslated\"\n"
                                                "msgstr \"\"\n"
                                                "msgid \"%d file\"\n"
                                                "msgid_plural \"%d files\"\n"
                                                "msgstr[0] \"%d 个\"\n"
                                                "msgstr[1] \"%d 个文件\"\n");
    // Untranslated is left out because its msgstr is empty. A context goes before the name with a
    // bar, and plural forms carry their index.
    QTest::newRow("translations")
        << catalogue << false << QStringList{"Settings", "menu|Back", "%d file[0]", "%d file[1]"}
        << QStringList{QString::fromUtf8("设置"), QString::fromUtf8("返\t回"),
                       QString::fromUtf8("%d 个"), QString::fromUtf8("%d 个文件")}
        << 0;
    // Reading the msgids keeps the untranslated entry; the singular has the plain name and the
    // plural gets [1].
    QTest::newRow("msgids") << catalogue << true
                            << QStringList{"Settings", "menu|Back", "Untranslated", "%d file",
                                           "%d file[1]"}
                            << QStringList{"Settings", "Back", "Untranslated", "%d file",
                                           "%d files"}
                            << 0;
    QTest::newRow("unknown keyword") << "msgid \"a\"\nmsgstr \"b\"\nmsgfoo \"c\"\n"
                                     << false << QStringList() << QStringList() << 3;
    QTest::newRow("unquoted") << "msgid \"a\"\nmsgstr b\n"
                              << false << QStringList() << QStringList() << 2;
    QTest::newRow("string before any entry") << "\"a\"\n"
                                             << false << QStringList() << QStringList() << 1;
}

void TestSourceStrings::gettextCatalogues() {
    QFETCH(QString, catalogue);
    QFETCH(bool, msgids);
    QFETCH(QStringList, names);
    QFETCH(QStringList, texts);
    QFETCH(int, errorLine);
    const SourceStrings read = gettextStrings(catalogue, msgids);
    QCOMPARE(read.errorLine, errorLine);
    // The rows with an error leave names and texts empty, so there is nothing more to compare.
    if (errorLine > 0)
        return;
    QVERIFY2(read.ok(), qPrintable(read.error));
    QStringList readNames;
    for (const SourceString &string : read.strings)
        readNames << string.name;
    QCOMPARE(readNames, names);
    QCOMPARE(textsOf(read), texts);
}

void TestSourceStrings::jsonValuesByKeyPath() {
    const SourceStrings read = jsonStrings(
        QString::fromUtf8(R"({"menu": {"title": "设置", "n": 3, "items": ["返回", {"x": "中"}]}})")
            .toUtf8());
    QVERIFY2(read.ok(), qPrintable(read.error));
    QStringList names;
    for (const SourceString &string : read.strings)
        names << string.name;
    // The names come sorted by key, items before title, not in source order. The number under n is
    // no string and is left out.
    QCOMPARE(names, (QStringList{"menu.items[0]", "menu.items[1].x", "menu.title"}));
    QCOMPARE(textsOf(read), (QStringList{QString::fromUtf8("返回"), QString::fromUtf8("中"),
                                         QString::fromUtf8("设置")}));
    const SourceStrings bad = jsonStrings("{\n\"a\": \"b\",\n\"c\" 1}");
    QVERIFY(!bad.ok());
    QCOMPARE(bad.errorLine, 3);
}

void TestSourceStrings::filesByKind_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("characters"); // empty: an error naming the file and line
    QTest::addColumn<QString>("error");
    // The joined text is "bab" and the result "ba": each character appears once, in the order it
    // is first met.
    QTest::newRow("C") << "ui.cpp" << QByteArray("f(\"ba\" \"b\");") << "ba"
                       << "";
    QTest::newRow("header") << "ui.h" << QByteArray("#define T u8\"\xe4\xb8\xad\"") << "中"
                            << "";
    QTest::newRow("text") << "t.txt" << QByteArray("ab\r\nba\n") << "ab"
                          << "";
    // The msgstr is empty, yet "a" is expected: a template is read by its msgids.
    QTest::newRow("catalogue template") << "t.pot" << QByteArray("msgid \"a\"\nmsgstr \"\"\n") << ""
                                        << "";
    QTest::newRow("JSON") << "t.json" << QByteArray("[\"x\", \"yx\"]") << "xy"
                          << "";
    QTest::newRow("unknown kind") << "t.xml" << QByteArray("<a/>") << ""
                                  << "t.xml: cannot tell";
    QTest::newRow("invalid UTF-8 source") << "t.c" << QByteArray("a;\nb = \"\xff\";") << ""
                                          << "t.c:2: not valid UTF-8";
    QTest::newRow("bad catalogue") << "t.po" << QByteArray("msgid \"a\"\nmsgstr \"b\n") << ""
                                   << "t.po:2: expected a quoted string";
}

void TestSourceStrings::filesByKind() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, characters);
    QFETCH(QString, error);
    QTemporaryDir folder;
    QFile file(folder.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes what QFile has buffered, so that the reader finds the whole content.
    file.close();
    const SourceStrings read = readSourceStrings(file.fileName());
    if (!error.isEmpty()) {
        QVERIFY(!read.ok());
        // The expected error is split at its first colon: for "t.c:2: not valid UTF-8", the
        // message must start with the full path of t.c and contain "2: not valid UTF-8".
        QVERIFY2(read.error.startsWith(folder.filePath(error.section(QLatin1Char(':'), 0, 0))),
                 qPrintable(read.error));
        QVERIFY2(read.error.contains(error.section(QLatin1Char(':'), 1)), qPrintable(read.error));
        return;
    }
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(charactersOfStrings(read.strings), characters);
}

void TestSourceStrings::charactersLeaveOutControls() {
    // The tab, the line feed and the delete character (7f) are dropped while the space is kept,
    // and the c found in both strings is listed once.
    const QVector<SourceString> strings{{"1", "a\tb\nc", 1}, {"2", "c\x7f d", 2}};
    QCOMPARE(charactersOfStrings(strings), QStringLiteral("abc d"));
}

// The tests run without an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source and not in a header.
QTEST_APPLESS_MAIN(TestSourceStrings)
#include "tst_sourcestrings.moc"
