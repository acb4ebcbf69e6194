/*
 * Reads a gettext catalogue line by line and gives either its msgids or its translations. A
 * keyword line makes m_current point to the text of m_entry that is being read, and the quoted
 * lines after it append to that text. finishEntry turns the entry into strings when a blank line,
 * the start of the next entry or the end of the catalogue closes it. The first fault ends the
 * reading and is reported with its line.
 */
#include "text/escapes.h"
#include "text/sourcestrings.h"

#include <QStringList>
#include <deque>
#include <optional>

namespace {

// One entry of a catalogue as it is read: the keyword whose strings come now, and each
// keyword's text so far.
struct Entry {
    // The line of the entry's first keyword, given to each string that comes from the entry.
    int line = 0;
    QString context;
    QString id;
    QString plural;
    // msgstr, or msgstr[0], msgstr[1] ...; a deque, so the text being read stays in place.
    std::deque<QString> translations;
    // Tells an empty msgctxt from a missing one: the first gives the name |Open, the second Open.
    bool hasContext = false;
};

class GettextReader {
public:
    GettextReader(const QString &text, bool msgids)
        : m_lines(text.split(QLatin1Char('\n'))), m_msgids(msgids) {}
    SourceStrings run();

private:
    bool fail(const QString &reason) {
        m_result.error = reason;
        m_result.errorLine = m_lineNumber;
        return false;
    }
    bool readKeyword(const QString &line);
    bool appendQuoted(const QString &quoted);
    void finishEntry();

    QStringList m_lines;
    bool m_msgids = false;
    int m_lineNumber = 0;
    SourceStrings m_result;
    std::optional<Entry> m_entry;
    // Points into m_entry, so finishEntry clears it together with the entry. Null means that a
    // quoted line has nothing to continue.
    QString *m_current = nullptr; // the text the next quoted line continues
    bool m_sawTranslation = false;
};

// A quoted string ("...") with C's escapes, appended to the current text.
bool GettextReader::appendQuoted(const QString &quoted) {
    const QString text = quoted.trimmed();
    // The size is checked because a lone quote would pass as both the opening and the closing one.
    if (text.size() < 2 || !text.startsWith(QLatin1Char('"')) || !text.endsWith(QLatin1Char('"')))
        return fail(QStringLiteral("expected a quoted string"));
    // Each quoted line is decoded by itself, at the default narrow width, so the escaped bytes of
    // one character must all stand on the same line.
    EscapedText escaped;
    for (int i = 1; i < text.size() - 1; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            const Result<int> length = escaped.appendEscape(text, i);
            if (!length)
                return fail(length.reason());
            // The escape has taken in the closing quote. In "ab\" the backslash is at 3 and the
            // escape is 2 long; 5 is beyond the last index, 4.
            if (i + length.value() > text.size() - 1)
                return fail(QStringLiteral("expected a quoted string"));
            // One less than the length, as the loop's ++i makes the last step.
            i += length.value() - 1;
        } else if (c == QLatin1Char('"')) {
            return fail(QStringLiteral("a quote inside a string must be \\\""));
        } else {
            escaped.appendCharacter(c.unicode());
        }
    }
    const Result<QString> decoded = escaped.decoded();
    if (!decoded)
        return fail(decoded.reason());
    *m_current += decoded.value();
    return true;
}

void GettextReader::finishEntry() {
    if (!m_entry)
        return;
    const Entry &entry = *m_entry;
    const QString name = entry.hasContext ? entry.context + QLatin1Char('|') + entry.id : entry.id;
    if (m_msgids) {
        // The catalogue's header entry has an empty msgid and is left out, here and among the
        // translations.
        if (!entry.id.isEmpty())
            m_result.strings.append({name, entry.id, entry.line});
        if (!entry.plural.isEmpty())
            m_result.strings.append({name + QStringLiteral("[1]"), entry.plural, entry.line});
    } else if (!entry.id.isEmpty()) {
        for (int i = 0; i < int(entry.translations.size()); ++i) {
            // A form not yet translated is left out, but the others keep their numbers: when the
            // first of two is empty, the second is still named [1].
            if (entry.translations.at(i).isEmpty())
                continue;
            const QString form =
                entry.plural.isEmpty() ? name : name + QStringLiteral("[%1]").arg(i);
            m_result.strings.append({form, entry.translations.at(i), entry.line});
        }
    }
    m_entry.reset();
    m_current = nullptr;
    m_sawTranslation = false;
}

bool GettextReader::readKeyword(const QString &line) {
    // Without a space, left(-1) gives the whole line as the keyword; a known keyword then fails in
    // appendQuoted, because its rest is empty.
    const int space = line.indexOf(QLatin1Char(' '));
    const QString keyword = line.left(space);
    const QString rest = space < 0 ? QString() : line.mid(space + 1);
    // A keyword before msgstr after a translation starts the next entry.
    const bool starts = keyword == QLatin1String("msgctxt") || keyword == QLatin1String("msgid");
    // After a msgctxt has opened an entry, the msgid below it joins that entry, as no translation
    // has been seen yet. A msgid after a msgstr opens a new one even without a blank line between
    // them.
    if (starts && (m_sawTranslation || !m_entry)) {
        finishEntry();
        m_entry.emplace();
        m_entry->line = m_lineNumber;
    }
    if (!m_entry)
        return fail(QStringLiteral("'%1' before any msgid").arg(keyword));
    if (keyword == QLatin1String("msgctxt")) {
        m_entry->hasContext = true;
        m_current = &m_entry->context;
    } else if (keyword == QLatin1String("msgid")) {
        m_current = &m_entry->id;
    } else if (keyword == QLatin1String("msgid_plural")) {
        m_current = &m_entry->plural;
    } else if (keyword == QLatin1String("msgstr") || keyword.startsWith(QLatin1String("msgstr["))) {
        // The number in msgstr[n] is not read: a form's index is its place in the order the forms
        // appear.
        m_entry->translations.emplace_back();
        m_current = &m_entry->translations.back();
        m_sawTranslation = true;
    } else {
        return fail(QStringLiteral("unknown keyword '%1'").arg(keyword));
    }
    return appendQuoted(rest);
}

SourceStrings GettextReader::run() {
    for (const QString &raw : m_lines) {
        ++m_lineNumber;
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            finishEntry();
            continue;
        }
        // A comment does not close the entry around it. Its flags are not looked at, so a fuzzy
        // translation counts like any other, and obsolete entries, whose lines begin with #~, are
        // passed over.
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const bool ok = line.startsWith(QLatin1Char('"'))
                            ? (m_current ? appendQuoted(line)
                                         : fail(QStringLiteral("a string outside any entry")))
                            : readKeyword(line);
        if (!ok)
            return m_result;
    }
    // The last entry may have no blank line after it.
    finishEntry();
    return m_result;
}

} // namespace

SourceStrings gettextStrings(const QString &text, bool msgids) {
    return GettextReader(text, msgids).run();
}
