// The document host of programs without windows (kqtool, samplegen, the
// compile benchmark): nothing to show, and the process keeps the folder it
// was started in when a project opens.
#pragma once

#include "DocumentHost.h"

class CWindowlessHost : public IDocumentHost {
public:
    void SetCurrentFolder(const CString&) override {}
};
