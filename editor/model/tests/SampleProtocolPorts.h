// Test aid: the fixture of the tests that compile register addresses: the
// project test catalogue as the program folder, ports 0..2 speaking the
// address sample protocol (id 40, default station 3), the CAN port none,
// and messages recorded instead of shown.
#pragma once

#include "CatalogueHome.h"
#include "EditorState.h"
#include "Messages.h"
#include "ProjectProcedures.h"

#include <gtest/gtest.h>

class SampleProtocolPorts : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int port = 0; port < 3; ++port)
            ASSERT_TRUE(LoadPortPLCConfig(port, true, 40));
        m_sink.Clear();
    }

    ScopedCatalogueHome m_home{ProjectFixtureCatalogue()};
    RecordingMessageSink m_sink;
    ScopedMessageSink m_scope{m_sink};
};
