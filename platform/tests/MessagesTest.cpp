/*
 * Routes messages to a recording sink, which keeps their texts and buttons and answers in place of
 * a user. The sink is installed for the lifetime of a scope object, and scopes nest.
 */
#include "Messages.h"

#include <gtest/gtest.h>

namespace {

TEST(Messages, RecordingSinkRecordsAndAnswersFromItsScript)
{
    RecordingMessageSink sink;
    ScopedMessageSink scope(sink);
    sink.QueueAnswer(MessageAnswer::No);
    EXPECT_EQ(ShowMessage(u"save?", MessageButtons::YesNoCancel, MessageIcon::Question), MessageAnswer::No);
    // The one queued answer is used up, so a yes/no question falls back to Yes.
    EXPECT_EQ(ShowMessage(u"again?", MessageButtons::YesNo), MessageAnswer::Yes);
    EXPECT_EQ(ShowMessageId(61281), MessageAnswer::Ok);
    EXPECT_EQ(sink.Texts(), (std::vector<CString>{u"save?", u"again?", u"打开工程失败"}));
    EXPECT_EQ(sink.Records()[0].buttons, MessageButtons::YesNoCancel);
}

TEST(Messages, ScopeRestoresThePreviousSink)
{
    RecordingMessageSink outer;
    ScopedMessageSink outerScope(outer);
    {
        RecordingMessageSink inner;
        ScopedMessageSink innerScope(inner);
        ShowMessage(u"inner");
        EXPECT_EQ(inner.Records().size(), 1u);
    }
    // The inner scope ended at the brace, so this message reaches the outer sink again.
    ShowMessage(u"outer");
    EXPECT_EQ(outer.Texts(), std::vector<CString>{u"outer"});
}

} // namespace
