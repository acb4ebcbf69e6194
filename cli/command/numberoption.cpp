/*
 * Reads option numbers in two steps: Qt converts the whole text, then the limits are checked. Text
 * that is no number and a number out of range end in the same refusal.
 */
#include "cli/command/numberoption.h"

std::optional<int> wholeNumber(const QString &text) {
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

namespace {

std::optional<double> decimalNumber(const QString &text) {
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// The unnamed second parameter only selects the overload by type; its value is unused. Both
// overloads must stand above parse(), since lookup for int and double finds only what is declared
// before the template.
std::optional<int> numberOf(const QString &text, int) {
    return wholeNumber(text);
}

std::optional<double> numberOf(const QString &text, double) {
    return decimalNumber(text);
}

} // namespace

template <typename Number> QString NumberOption<Number>::range() const {
    return QStringLiteral("%1 to %2").arg(lowest).arg(highest);
}

template <typename Number> Result<Number> NumberOption<Number>::parse(const QString &text) const {
    const std::optional<Number> number = numberOf(text, Number());
    // Written so that NaN fails the range too.
    if (number && *number >= lowest && *number <= highest)
        return *number;
    // With limits 10 to 255, "300" converts but exceeds highest, and "abc" leaves number empty;
    // both arrive here.
    return refusal(text);
}

template <typename Number> Failure NumberOption<Number>::refusal(const QString &text) const {
    // In one pass, so that a '%1' in the text stays as typed.
    return Failure(QStringLiteral("invalid %1 '%2': expected %3 from %4")
                       .arg(QLatin1String(name), text, QLatin1String(expected), range()));
}

// The member templates are defined only in this source file, so another Number type needs its own
// line here to link.
template struct NumberOption<int>;
template struct NumberOption<double>;
