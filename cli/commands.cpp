#include "cli/commands.h"

#include "cli/fontscommand.h"
#include "cli/generatecommand.h"

std::vector<std::unique_ptr<CliCommand>> makeCommands() {
    std::vector<std::unique_ptr<CliCommand>> commands;
    commands.push_back(std::make_unique<GenerateCommand>());
    commands.push_back(std::make_unique<FontsCommand>());
    return commands;
}
