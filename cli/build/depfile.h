#pragma once

#include <QByteArray>
#include <QStringList>

// A Make-format depfile, as Make, Ninja and CMake read one: "TARGETS: PREREQUISITES", each
// prerequisite on a line of its own, with spaces, '#' and '$' escaped as Make wants them.
QByteArray depfileText(const QStringList &targets, const QStringList &prerequisites);
