#include "cli/commands.h"

#include "cli/generatecommand.h"

std::vector<std::unique_ptr<CliCommand>> makeCommands() {
    std::vector<std::unique_ptr<CliCommand>> commands;
    commands.push_back(std::make_unique<GenerateCommand>());
    return commands;
}
