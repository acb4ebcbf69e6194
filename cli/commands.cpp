#include "cli/commands.h"

#include "cli/dumpcommand.h"
#include "cli/fontscommand.h"
#include "cli/generatecommand.h"
#include "cli/inspectcommand.h"
#include "cli/rendercommand.h"

std::vector<std::unique_ptr<CliCommand>> makeCommands() {
    std::vector<std::unique_ptr<CliCommand>> commands;
    commands.push_back(std::make_unique<GenerateCommand>());
    commands.push_back(std::make_unique<InspectCommand>());
    commands.push_back(std::make_unique<DumpCommand>());
    commands.push_back(std::make_unique<RenderCommand>());
    commands.push_back(std::make_unique<FontsCommand>());
    return commands;
}
