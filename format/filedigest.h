#pragma once

#include <QByteArray>

// The SHA-256 of a file's bytes in lower-case hex; empty when it cannot be read.
QByteArray fileSha256(const QByteArray &path);
