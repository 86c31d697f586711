// KQconfig: the editor of the panel's projects (arguments: KQ820App.h).
#include "KQ820App.h"
#include "TerminateWatcher.h"

int main(int argc, char* argv[])
{
    // Asked to end at any time from here on, the program ends (through its
    // window once that is up).
    CTerminateWatcher::CatchEarly();
    CKQ820App app(argc, argv);
    return app.Run();
}
