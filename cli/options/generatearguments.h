#pragma once

#include "cli/command/command.h"
#include "cli/options/generateoptions.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>

// generate's options as a command line or a recipe gives them: the table of them (names, help
// and value names) and their values read into GenerateOptions. The window opens recipes with
// these, so it needs no command of the command line.

// generate's options, besides --help, in the order --help lists them.
QList<QCommandLineOption> generateOptionList();

// The values of generate's options into options, each checked against the bounds of the
// window's controls; the usage error for the first that is not.
Result<void> readGenerateOptions(const CommandArguments &arguments, GenerateOptions &options);
