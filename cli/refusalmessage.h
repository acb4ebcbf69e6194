#pragma once

#include <QString>

// An English line for a notice of the core (its refusals are the window's Portuguese
// notices), with the notice itself in parentheses so it can be matched to the window's.
QString refusalMessage(const QString &notice);
