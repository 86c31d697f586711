// Test aid of the canvas and view tests: the sample project opened as the
// editor has it.
#pragma once

#include "CanvasTestSupport.h"
#include "EditorTestSupport.h"
#include "ScopedProgramFolder.h"

// The sample project in a fresh editor context: its messages recorded, its
// changes routed (and counted) as the main view has them. Open() reads it.
struct SampleProjectDocument {
    CEditorContext context;
    ScopedProgramFolder programFolder{SourceDir().toStdString()};
    RecordingMessageSink messages;
    ScopedMessageSink scope{messages};
    CRoutingHost host;
    CKQ820Doc doc{&host};

    bool Open(CString& error) { return OpenSampleProject(doc, error); }
};
