#pragma once

#include "cli/command/command.h"

// `fonts`: the installed families with their style names and what the default family is
// drawn with; given a repertoire, how many of its characters each family's own face covers,
// best first, so that a face can be chosen before generating.
Command fontsCommand();
