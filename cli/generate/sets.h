#pragma once

#include "cli/command/command.h"

// `sets`: the named character sets that `generate --set` and `fonts --set` take, each with
// its size and what it is.
Command setsCommand();
