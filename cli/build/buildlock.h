#pragma once

#include "fontfile/fontfit.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>
#include <optional>

// The lock of a recipe (NAME.lock beside NAME.toml, TOML, meant to be committed): for each
// font what drew it and what it made, so that a build on another machine draws the same file
// or says why it cannot.

struct LockedFace {
    QString family;
    QString style;
    QString file; // relative to the recipe's folder when inside it
    QString sha256;
};

struct LockedFont {
    // The digest of the font's settings (its recipe table): a fit and the faces are locked for
    // these settings only.
    QString settings;
    // The digest of the settings, the program's version and the bytes of every input file:
    // the font is up to date while it and its outputs are unchanged.
    QString inputs;
    std::optional<FitSettings> fit; // the size and shift a fit chose
    QVector<LockedFace> faces;
    QList<QPair<QString, QString>> outputs; // file, SHA-256

    QString outputSha256(const QString &file) const;
};

struct BuildLock {
    QMap<QString, LockedFont> fonts; // by the recipe's font name
};

struct [[nodiscard]] LockReading {
    BuildLock lock;
    bool exists = false;
    QString error; // "FILE:LINE: ..." for a lock that is not one
};

// A lock that does not exist reads as an empty one.
LockReading readLock(const QString &path);

// The lock's text, fonts in name order, stable from run to run; recipeName names the recipe
// in the comment on top.
QByteArray lockText(const BuildLock &lock, const QString &recipeName);

// The lock's file for a recipe: its name with .lock for .toml, in its folder.
QString lockPathFor(const QString &recipePath);
