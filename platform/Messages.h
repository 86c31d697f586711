// The one road by which model and tool code tells the user something or asks
// a question. The programs install a sink that shows a dialog; tests install
// a RecordingMessageSink that records the texts and gives scripted answers.
// Model code never shows anything itself.
#pragma once

#include "CString.h"

#include <deque>
#include <vector>

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class IMessageSink {
public:
    virtual ~IMessageSink() = default;
    virtual MessageAnswer Show(const CString& text, MessageButtons buttons, MessageIcon icon,
                               const CString& caption) = 0;
    // A box whose default button (the one Enter presses) is not the first,
    // such as a question that defaults to No. Sinks that show no buttons
    // need not override it.
    virtual MessageAnswer ShowWithDefault(const CString& text, MessageButtons buttons, MessageIcon icon,
                                          const CString& caption, MessageAnswer defaultButton)
    {
        (void)defaultButton;
        return Show(text, buttons, icon, caption);
    }
};

// Shows a message through the current sink.
MessageAnswer ShowMessage(const CString& text, MessageButtons buttons = MessageButtons::Ok,
                          MessageIcon icon = MessageIcon::Warning, const CString& caption = CString());
// The same with `defaultButton` as the box's default button.
MessageAnswer ShowMessage(const CString& text, MessageButtons buttons, MessageIcon icon, const CString& caption,
                          MessageAnswer defaultButton);
// Shows the string-table text of `id`.
MessageAnswer ShowMessageId(unsigned id, MessageButtons buttons = MessageButtons::Ok,
                            MessageIcon icon = MessageIcon::Warning);

// Installs the sink for the whole program; null restores the
// default sink, which writes to standard error and answers with the first
// button. Returns the sink that was installed before.
IMessageSink* SetMessageSink(IMessageSink* sink);

// Installs a sink for the lifetime of this object.
class ScopedMessageSink {
public:
    explicit ScopedMessageSink(IMessageSink& sink) : m_previous(SetMessageSink(&sink)) {}
    ~ScopedMessageSink() { SetMessageSink(m_previous); }
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

private:
    IMessageSink* m_previous;
};

// Records every message; answers from a script, then with the default
// button (the first one unless the caller named another).
class RecordingMessageSink : public IMessageSink {
public:
    struct Record {
        CString text;
        MessageButtons buttons;
        MessageIcon icon;
        CString caption;
        MessageAnswer defaultButton = MessageAnswer::Ok;
    };

    MessageAnswer Show(const CString& text, MessageButtons buttons, MessageIcon icon,
                       const CString& caption) override;
    MessageAnswer ShowWithDefault(const CString& text, MessageButtons buttons, MessageIcon icon,
                                  const CString& caption, MessageAnswer defaultButton) override;

    void QueueAnswer(MessageAnswer answer) { m_answers.push_back(answer); }
    const std::vector<Record>& Records() const { return m_records; }
    // The texts shown, in order.
    std::vector<CString> Texts() const;
    void Clear() { m_records.clear(); }

private:
    std::vector<Record> m_records;
    std::deque<MessageAnswer> m_answers;
};

// The answer a dialog with these buttons gives by default.
MessageAnswer FirstButton(MessageButtons buttons);
