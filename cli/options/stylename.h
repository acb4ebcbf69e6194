#pragma once

#include "base/result.h"

#include <QString>

// The family's style that a --style names: the one equal to it when case, spaces, hyphens and
// underscores are ignored ("ExtraBold" for "Extra Bold"), by any name fontconfig knows for it.
// A style no style of the family matches is an error that lists them and suggests the
// closest. A family the font database does not list keeps the style as typed. Needs a
// QGuiApplication.
// The style as the font database lists it.
Result<QString> chooseStyle(const QString &family, const QString &typed);
