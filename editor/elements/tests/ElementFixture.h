// Test aid: the fixture most element tests start from: a fresh editor
// context (editor state, compile dictionaries, point-size cache), a 192 x 64
// panel, and the element labels off so only the element itself is drawn.
#pragma once

#include "CompileDict.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "PointFont.h"

#include <gtest/gtest.h>

class ElementTest : public testing::Test {
protected:
    void SetUp() override
    {
        GetEditorState().g_nDisplayWidth = 192;
        GetEditorState().g_nDisplayHeight = 64;
        GetEditorState().g_bShowElementLabels = 0;
    }
    void TearDown() override {}

    CEditorContext m_Context;
};
