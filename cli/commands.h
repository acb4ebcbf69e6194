#pragma once

#include "cli/clicommand.h"

#include <memory>
#include <vector>

// Every command of orvik-font-cli, new, in the order the program's --help lists them.
std::vector<std::unique_ptr<CliCommand>> makeCommands();
