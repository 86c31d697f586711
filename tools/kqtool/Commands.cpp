#include "Commands.h"

const std::vector<KqCommand>& KqCommands()
{
    // Commands join this table as the libraries they drive arrive.
    static const std::vector<KqCommand> commands = {};
    return commands;
}
