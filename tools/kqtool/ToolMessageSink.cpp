#include "ToolMessageSink.h"

#include "KQ820Doc.h"
#include "ToolOutput.h"

void CToolMessageSink::SetSubject(const std::string& file, const CKQ820Doc* document)
{
    m_file = file;
    m_pDocument = document;
}

MessageAnswer CToolMessageSink::Show(const CString& text, MessageButtons buttons, MessageIcon, const CString&)
{
    std::string line = text.ToUtf8();
    // A damaged project's box lists the file and the cause on lines below
    // its message; one line here names the file in front already.
    if (m_pDocument && !m_pDocument->GetOpenFailureCause().IsEmpty())
        line = line.substr(0, line.find('\n')) + " (" + m_pDocument->GetOpenFailureCause().ToUtf8() + ")";
    ReportProblem(m_file, line);
    return FirstButton(buttons);
}

CToolMessageSink& ToolMessageSink()
{
    static CToolMessageSink sink;
    return sink;
}
