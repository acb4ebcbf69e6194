#pragma once

#include "cli/command/command.h"

// `build`: makes the fonts of a recipe (see recipe.h) that are not up to date, keeps their
// lock (see buildlock.h), and with --check tells which are stale, writing nothing.
Command buildCommand();
