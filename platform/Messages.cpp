/*
 * Passes every message to the one sink that g_sink points to and returns that sink's answer. The
 * pointer is never null: it starts at the standard error sink, and SetMessageSink puts that sink
 * back when given null. Installed sinks are not owned here, so each must stay alive until another
 * takes its place.
 */
#include "Messages.h"

#include "StringTable.h"

#include <cstdio>

namespace {

class StderrMessageSink : public IMessageSink {
public:
    // A caption "Save" with the text "Done" prints "Save: Done". ShowWithDefault arrives here
    // through the base class, so a YesNo question is answered Yes whatever default was named.
    MessageAnswer Show(const CString& text, MessageButtons buttons, MessageIcon, const CString& caption) override
    {
        const std::string line = (caption.IsEmpty() ? std::string() : caption.ToUtf8() + ": ") + text.ToUtf8();
        std::fprintf(stderr, "%s\n", line.c_str());
        return FirstButton(buttons);
    }
};

StderrMessageSink g_stderrSink;
IMessageSink* g_sink = &g_stderrSink;

} // namespace

MessageAnswer FirstButton(MessageButtons buttons)
{
    return (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel) ? MessageAnswer::Yes
                                                                                        : MessageAnswer::Ok;
}

MessageAnswer ShowMessage(const CString& text, MessageButtons buttons, MessageIcon icon, const CString& caption)
{
    return g_sink->Show(text, buttons, icon, caption);
}

MessageAnswer ShowMessage(const CString& text, MessageButtons buttons, MessageIcon icon, const CString& caption,
                          MessageAnswer defaultButton)
{
    return g_sink->ShowWithDefault(text, buttons, icon, caption, defaultButton);
}

MessageAnswer ShowMessageId(unsigned id, MessageButtons buttons, MessageIcon icon)
{
    return ShowMessage(LoadStringId(id), buttons, icon);
}

IMessageSink* SetMessageSink(IMessageSink* sink)
{
    IMessageSink* previous = g_sink;
    // The returned pointer may be the built-in sink, and handing it back later restores it. Nested
    // replacements must be undone in reverse order, as ScopedMessageSink does by scope.
    g_sink = sink ? sink : &g_stderrSink;
    return previous;
}

MessageAnswer RecordingMessageSink::Show(const CString& text, MessageButtons buttons, MessageIcon icon,
                                         const CString& caption)
{
    return ShowWithDefault(text, buttons, icon, caption, FirstButton(buttons));
}

// The message is recorded before an answer is chosen. Scripted answers go out in the order they
// were queued, without a check against `buttons`: with No queued, two YesNo messages that default
// to Yes get No, then Yes.
MessageAnswer RecordingMessageSink::ShowWithDefault(const CString& text, MessageButtons buttons, MessageIcon icon,
                                                    const CString& caption, MessageAnswer defaultButton)
{
    m_records.push_back(Record{text, buttons, icon, caption, defaultButton});
    if (m_answers.empty())
        return defaultButton;
    const MessageAnswer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

std::vector<CString> RecordingMessageSink::Texts() const
{
    std::vector<CString> texts;
    for (const auto& record : m_records)
        texts.push_back(record.text);
    return texts;
}
