#pragma once

#include "base/result.h"

#include <QString>
#include <optional>

// The numbers the command line's options take, read by one parser: the whole number or the
// decimal a text spells as QString::toInt and toDouble read it (an optional sign, spaces
// around it; toDouble also takes an exponent), nothing else. The whole number alone is for
// parts of a value ("32x32"); NumberOption reads both.
std::optional<int> wholeNumber(const QString &text);

// An option's number and its limits, in one definition: what the parser accepts, and the
// range its help and its error line state.
template <typename Number> struct NumberOption {
    const char *name;     // the error line's word for it: "dpi", "thread count"
    const char *expected; // what it takes: "a whole number", "whole pixels", "points"
    Number lowest;
    Number highest;

    // "10 to 255", as help texts and error lines state the range.
    QString range() const;
    // The number text spells when it lies within the limits; else refusal(text).
    Result<Number> parse(const QString &text) const;
    // The error line "invalid NAME 'TEXT': expected EXPECTED from LOWEST to HIGHEST".
    Failure refusal(const QString &text) const;
};

using WholeNumberOption = NumberOption<int>;
using DecimalOption = NumberOption<double>;

extern template struct NumberOption<int>;
extern template struct NumberOption<double>;
