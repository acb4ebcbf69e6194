#pragma once

#include "cli/command/command.h"

#include <QString>
#include <QStringList>
#include <optional>

// What `build` was asked to do; paths absolute.
struct BuildRequest {
    QString recipePath;
    QStringList fontNames; // empty: every font
    bool check = false;
    bool updateLock = false;
    bool listOutputs = false;
    int jobs = 1;
    // The process draws with the given font files alone (see useGivenFontsOnly): every font
    // named is no-host-fonts. A font whose no-host-fonts differs is made by a run of its own.
    bool givenFontsOnly = false;
    std::optional<QString> depfilePath;
    std::optional<QString> stampPath;
};

// Runs the build: its exit status (0, or 1 when a font failed, or with check one is stale).
// Needs a QGuiApplication.
int runBuild(const BuildRequest &request, CommandStreams &streams);
