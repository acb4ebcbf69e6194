#include "cli/generate/stringscommand.h"

#include "cli/command/exitstatus.h"
#include "text/sourcestrings.h"

namespace {

const QString kMsgid = QStringLiteral("msgid");

struct StringsValues {
    QStringList files;
    bool msgids = false;
};

int runStrings(const StringsValues &values, CommandStreams &streams) {
    QVector<SourceString> all;
    for (const QString &file : values.files) {
        const SourceStrings strings = readSourceStrings(file);
        if (!strings.ok())
            return failWith(streams.err, strings.error);
        all += strings.strings;
        if (values.msgids && stringsKindOf(file) == StringsKind::Gettext)
            all += readSourceStrings(file, true).strings;
    }
    streams.out << charactersOfStrings(all) << '\n';
    streams.out.flush();
    return ExitStatus::kSuccess;
}

} // namespace

Command stringsCommand() {
    Command command;
    command.name = QStringLiteral("strings");
    command.summary =
        QStringLiteral("Print the characters of a firmware's strings, for a custom set.");
    command.usage = QStringLiteral("FILE... [--msgid]");
    command.description = QStringLiteral(
        "Prints, on one line, the distinct characters of the strings in the files, in the order "
        "they first appear, without control characters: the string literals of C and C++ "
        "sources (.c .h .cc .cpp .cxx .hh .hpp .hxx .ino: plain, u8, L, u and U literals and "
        "raw strings, escapes decoded, comments skipped), the translations (msgstr) of gettext "
        "catalogues (.po .pot), every string value of JSON files (.json) and the lines of text "
        "files (.txt, UTF-8 when valid, else GBK). generate --strings-from and a recipe's "
        "strings key take the same files. A file of another kind, or one not valid in its kind, "
        "is an error naming the file and the line (exit status 1).");
    command.options = {
        {kMsgid, QStringLiteral("Also take each catalogue entry's msgid and msgid_plural.")},
    };
    command.arguments = {
        {QStringLiteral("FILE"), QStringLiteral("The files to read the strings of.")}};
    command.read = [](const CommandArguments &arguments) {
        StringsValues values;
        values.files = arguments.positional();
        values.msgids = arguments.isSet(kMsgid);
        if (values.files.isEmpty())
            return usageErrorOf(QStringLiteral("no file given"));
        return runOf([values](CommandStreams &streams) { return runStrings(values, streams); });
    };
    return command;
}
