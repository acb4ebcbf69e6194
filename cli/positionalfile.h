#pragma once

#include <QString>
#include <QStringList>

// The one font file a reading command takes after its name, into path; the usage error when
// there is none or more than one (empty when all is well).
QString takeFontFileArgument(const QStringList &positional, QString &path);
