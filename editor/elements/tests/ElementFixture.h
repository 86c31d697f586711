// Test aid: the fixture most element tests start from: fresh editor state,
// compile dictionaries and point-size cache, a 192 x 64 panel, and the
// element labels off so only the element itself is drawn.
#pragma once

#include "CompileDict.h"
#include "EditorState.h"
#include "PointFont.h"

#include <gtest/gtest.h>

class ElementTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetEditorState();
        ResetCompileDicts();
        ResetPointSizeCache();
        GetEditorState().g_nDisplayWidth = 192;
        GetEditorState().g_nDisplayHeight = 64;
        GetEditorState().g_bShowElementLabels = 0;
    }
    void TearDown() override
    {
        ResetPointSizeCache();
        ResetCompileDicts();
        ResetEditorState();
    }
};
