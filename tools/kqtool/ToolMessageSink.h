// The messages the editor's libraries show, as kqtool prints them: one
// line "kqtool: <file>: <text>" on stderr naming the file the command works
// on; a project that opened damaged adds the cause and position the
// document kept ("(<cause> at byte N)"). Questions get the first button.
#pragma once

#include "Messages.h"

#include <string>

class CKQ820Doc;

class CToolMessageSink : public IMessageSink {
public:
    // The file the next messages are about, and the document that opens it
    // (null: none).
    void SetSubject(const std::string& file, const CKQ820Doc* document = nullptr);

    MessageAnswer Show(const CString& text, MessageButtons buttons, MessageIcon icon,
                       const CString& caption) override;

private:
    std::string m_file;
    const CKQ820Doc* m_pDocument = nullptr;
};

// The program's one sink (main installs it).
CToolMessageSink& ToolMessageSink();
