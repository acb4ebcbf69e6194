// The commands that read a font file back, linked with the format library alone. Run, it
// prints their names.

#include "cli/read/readcommands.h"
#include "cli/read/sourcecommands.h"

#include <QTextStream>

int main() {
    QTextStream out(stdout);
    for (const Command &command :
         {inspectCommand(), dumpCommand(), renderCommand(), exportCommand(), encodeCommand()})
        out << command.name << '\n';
    return 0;
}
