// qwrun: runs the simulator's runtime without a window, for tests and for
// looking at what a panel shows. A thin main over RunQwrun.
#include "PendingTemporaries.h"
#include "QwrunProgram.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    RemoveTemporariesWhenInterrupted();
    return RunQwrun(std::vector<std::string>(argv + 1, argv + argc));
}
