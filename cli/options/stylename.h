#pragma once

#include <QString>

struct StyleChoice {
    QString style; // as the font database lists it
    QString error; // the typed style is none of the family's
};

// The family's style that a --style names: the one equal to it when case, spaces, hyphens and
// underscores are ignored ("ExtraBold" for "Extra Bold"), by any name fontconfig knows for it.
// A style no style of the family matches is an error that lists them and suggests the
// closest. A family the font database does not list keeps the style as typed. Needs a
// QGuiApplication.
StyleChoice chooseStyle(const QString &family, const QString &typed);
