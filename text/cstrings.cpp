/*
 * Finds the string literals of a C or C++ source and gives each joined string with the line it
 * begins on. run walks the text once, and whatever moves m_position goes through advance, so that
 * m_line stays right. A literal's content goes into m_open, which stays open over blanks and
 * comments; the next other token closes it through endString, which decodes it and appends it to
 * m_result. Comments, numbers and character literals are consumed whole, because a quote inside
 * them must not open a string. A failure leaves its reason in m_result, which ends run's loop.
 */
#include "text/escapes.h"
#include "text/sourcestrings.h"

#include <QStringList>
#include <optional>

namespace {

bool isIdentifierStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

bool isIdentifierPart(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The literals of one source, read left to right. A literal is collected as code points;
// a narrow one as bytes first, decoded as UTF-8 when it ends.
class CLexer {
public:
    explicit CLexer(const QString &text) : m_text(text) {}
    SourceStrings run();

private:
    // Past the end this gives a null QChar, which equals none of the characters the lexer compares
    // with, so looking ahead needs no bounds check by the caller.
    QChar at(int offset = 0) const {
        const int index = m_position + offset;
        return index < m_text.size() ? m_text.at(index) : QChar();
    }
    bool atEnd() const { return m_position >= m_text.size(); }
    void advance(int count = 1);
    bool fail(const QString &reason, int line = 0);
    bool skipComment();
    bool skipDirective();
    void skipNumber();
    bool readLiteral(const QString &prefix);
    bool readRaw();
    bool readQuoted(QChar quote, LiteralWidth width, EscapedText &text);
    void endString();

    // A reference, so the text must outlive the lexer; cSourceStrings uses the lexer up within one
    // expression.
    const QString &m_text;
    int m_position = 0;
    int m_line = 1;
    bool m_lineStart = true; // nothing but blanks since the line began
    SourceStrings m_result;
    // The literals joined so far and where they began; reset by anything but a blank.
    std::optional<EscapedText> m_open;
    int m_openLine = 0;
};

void CLexer::advance(int count) {
    for (int i = 0; i < count && !atEnd(); ++i) {
        if (m_text.at(m_position) == QLatin1Char('\n')) {
            ++m_line;
            m_lineStart = true;
        }
        ++m_position;
    }
}

bool CLexer::fail(const QString &reason, int line) {
    m_result.error = reason;
    m_result.errorLine = line ? line : m_line;
    return false;
}

void CLexer::endString() {
    // An empty literal engages m_open too, so "" gives a string with an empty text, while no
    // literal at all gives none.
    if (!m_open)
        return;
    const Result<QString> text = m_open->decoded();
    if (!text)
        fail(text.reason(), m_openLine);
    else
        m_result.strings.append({QString::number(m_openLine), text.value(), m_openLine});
    m_open.reset();
}

bool CLexer::skipComment() {
    if (at() == QLatin1Char('/') && at(1) == QLatin1Char('/')) {
        while (!atEnd() && at() != QLatin1Char('\n')) {
            // A backslash at the end of the line continues the comment.
            if (at() == QLatin1Char('\\') && at(1) == QLatin1Char('\n'))
                advance();
            advance();
        }
        return true;
    }
    if (at() == QLatin1Char('/') && at(1) == QLatin1Char('*')) {
        const int line = m_line;
        advance(2);
        while (!(at() == QLatin1Char('*') && at(1) == QLatin1Char('/'))) {
            if (atEnd())
                return fail(QStringLiteral("a comment that never ends"), line);
            advance();
        }
        advance(2);
        return true;
    }
    return false;
}

// #include "file.h" and #include <file.h> name files, not strings; other directives are
// read as code (a #define's literal is a string of the program).
bool CLexer::skipDirective() {
    // Only looks ahead: when the result is false, m_position still stands at the '#', and run goes
    // on through the rest of the directive as code.
    int index = m_position + 1;
    while (index < m_text.size() &&
           (m_text.at(index) == QLatin1Char(' ') || m_text.at(index) == QLatin1Char('\t')))
        ++index;
    const QStringRef word = m_text.midRef(index, 7);
    if (!word.startsWith(QLatin1String("include")) && !word.startsWith(QLatin1String("import")))
        return false;
    while (!atEnd() && at() != QLatin1Char('\n'))
        advance();
    return true;
}

// A pp-number, with C++14 digit separators: 1'000 is no character literal.
void CLexer::skipNumber() {
    while (!atEnd()) {
        const QChar c = at();
        // A sign belongs to the number only after an exponent letter: 1.5e-3 is one number, 1-3 is
        // two with a minus between them. A number starts with a digit or a point, so at(-1) is
        // read only once something has been consumed.
        if ((c == QLatin1Char('+') || c == QLatin1Char('-')) &&
            QStringLiteral("eEpP").contains(at(-1))) {
            advance();
        } else if (c == QLatin1Char('\'') && isIdentifierPart(at(1))) {
            advance();
        } else if (isIdentifierPart(c) || c == QLatin1Char('.')) {
            advance();
        } else {
            break;
        }
    }
}

// Reads from the opening quote to just past the closing one, for strings and character literals
// alike. The width applies to the escapes read from here on; what earlier joined literals put into
// text stays as it was.
bool CLexer::readQuoted(QChar quote, LiteralWidth width, EscapedText &text) {
    const int line = m_line;
    text.setWidth(width);
    advance(); // the opening quote
    while (at() != quote) {
        // A literal without its end is reported at the line of its opening quote, which a
        // continued line may have left behind; a bad escape is reported at the line it stands on.
        if (atEnd() || at() == QLatin1Char('\n'))
            return fail(quote == QLatin1Char('"')
                            ? QStringLiteral("a string literal that never ends")
                            : QStringLiteral("a character literal that never ends"),
                        line);
        if (at() == QLatin1Char('\\')) {
            if (at(1) == QLatin1Char('\n')) { // a line continued
                advance(2);
                continue;
            }
            // appendEscape does not move the lexer; it tells how many characters the escape takes.
            // A closing quote ends the digits, so "\x41" "B" gives A and B, not one longer escape.
            const Result<int> length = text.appendEscape(m_text, m_position);
            if (!length)
                return fail(length.reason());
            advance(length.value());
            continue;
        }
        const QChar c = at();
        if (c.isHighSurrogate() && at(1).isLowSurrogate()) {
            text.appendCharacter(QChar::surrogateToUcs4(c, at(1)));
            advance(2);
        } else {
            text.appendCharacter(c.unicode());
            advance();
        }
    }
    advance();
    return true;
}

// Needs m_open, which readLiteral has set up. A raw string has no escapes to decode, so the width
// its prefix names makes no difference here.
bool CLexer::readRaw() {
    const int line = m_line;
    advance(); // the quote
    const int open = m_text.indexOf(QLatin1Char('('), m_position);
    const int lineEnd = m_text.indexOf(QLatin1Char('\n'), m_position);
    if (open < 0 || (lineEnd >= 0 && lineEnd < open) || open - m_position > 16)
        return fail(QStringLiteral("a raw string without its '(' delimiter"), line);
    // The delimiter is what stands between the quote and the '(', at most 16 characters on the
    // same line. In R"x(a)b)x" it is x, so closing is )x" and the body is a)b.
    const QString closing =
        QLatin1Char(')') + m_text.mid(m_position, open - m_position) + QLatin1Char('"');
    const int close = m_text.indexOf(closing, open + 1);
    if (close < 0)
        return fail(QStringLiteral("a raw string that never ends"), line);
    EscapedText &text = *m_open;
    const QString body = m_text.mid(open + 1, close - open - 1);
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (c.isHighSurrogate() && i + 1 < body.size() && body.at(i + 1).isLowSurrogate()) {
            text.appendCharacter(QChar::surrogateToUcs4(c, body.at(i + 1)));
            ++i;
        } else {
            text.appendCharacter(c.unicode());
        }
    }
    // Advancing over the whole literal, instead of setting m_position, counts the line feeds in
    // its body.
    advance(close + closing.size() - m_position);
    return true;
}

// At the quote after prefix ("", "u8", "L", "u", "U", each with "R" for a raw string).
bool CLexer::readLiteral(const QString &prefix) {
    // u8R loses its R and leaves u8, which like the empty prefix falls through to Narrow.
    const bool raw = prefix.endsWith(QLatin1Char('R'));
    const QString widthName = raw ? prefix.chopped(1) : prefix;
    const LiteralWidth width = widthName == QLatin1String("u")   ? LiteralWidth::Utf16
                               : widthName == QLatin1String("U") ? LiteralWidth::Utf32
                               : widthName == QLatin1String("L") ? LiteralWidth::Wide
                                                                 : LiteralWidth::Narrow;
    if (!m_open) {
        m_open.emplace();
        m_openLine = m_line;
    }
    if (raw)
        return readRaw();
    return readQuoted(QLatin1Char('"'), width, *m_open);
}

SourceStrings CLexer::run() {
    static const QStringList stringPrefixes{
        QStringLiteral("u8"), QStringLiteral("L"),  QStringLiteral("u"),
        QStringLiteral("U"),  QStringLiteral("R"),  QStringLiteral("u8R"),
        QStringLiteral("LR"), QStringLiteral("uR"), QStringLiteral("UR")};
    static const QStringList characterPrefixes{QStringLiteral("u8"), QStringLiteral("L"),
                                               QStringLiteral("u"), QStringLiteral("U")};
    while (!atEnd() && m_result.ok()) {
        const QChar c = at();
        if (c.isSpace()) {
            advance();
            continue;
        }
        if (skipComment())
            continue;
        if (!m_result.ok())
            break;
        if (c == QLatin1Char('#') && m_lineStart) {
            // A directive separates strings: a literal before an #include is not joined with one
            // after it.
            endString();
            if (skipDirective())
                continue;
        }
        m_lineStart = false;
        if (c == QLatin1Char('"')) {
            readLiteral(QString());
            continue;
        }
        if (isIdentifierStart(c)) {
            const int start = m_position;
            while (!atEnd() && isIdentifierPart(at()))
                advance();
            const QString word = m_text.mid(start, m_position - start);
            // The whole word must be a prefix and the quote must follow it directly. In "a" NAME
            // "b" the word closes the first string, so two strings come out.
            if (at() == QLatin1Char('"') && stringPrefixes.contains(word)) {
                readLiteral(word);
                continue;
            }
            endString();
            if (at() == QLatin1Char('\'') && characterPrefixes.contains(word)) {
                EscapedText ignored;
                readQuoted(QLatin1Char('\''), LiteralWidth::Utf32, ignored);
            }
            continue;
        }
        endString();
        if (c.isDigit() || (c == QLatin1Char('.') && at(1).isDigit())) {
            skipNumber();
        } else if (c == QLatin1Char('\'')) {
            // Read only to be passed over: the quote in '"' must not open a string. Utf32 gives
            // the escapes the widest range, so that none is refused for the literal's width.
            EscapedText ignored;
            readQuoted(QLatin1Char('\''), LiteralWidth::Utf32, ignored);
        } else {
            advance();
        }
    }
    // A string at the very end of the text has no token after it to close it. After a failure the
    // open string is dropped, and the strings already found stay in the result beside the error.
    if (m_result.ok())
        endString();
    return m_result;
}

} // namespace

SourceStrings cSourceStrings(const QString &text) {
    return CLexer(text).run();
}
