#pragma once

#include "cli/command/command.h"

// `strings`: the distinct characters of the strings a firmware keeps in its sources,
// catalogues, JSON and text files, for a custom set.
Command stringsCommand();
