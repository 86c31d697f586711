/*
 * Builds item texts and picks icons from plain values; the overloads taking an element or a screen
 * only fetch the number and kind or description and pass them on. An element's kind indexes two
 * parallel tables, one of prefixes and one of icon ids, so a new kind needs an entry at the same
 * position in both.
 */
#include "ProjectTreeLabels.h"

#include "EditorState.h"
#include "GraphElement.h"
#include "HMIFrame.h"
#include "KQ820Project.h"
#include "StringTable.h"

#include <string>

namespace {

CString FromUtf8(const std::string& text)
{
    return CString::FromUtf8(text);
}

} // namespace

CString ElementTreePrefix(int kind)
{
    static const char16_t* const prefixes[] = {u"LED", u"FK", u"ST",  u"DT",  u"REG", u"BAR",
                                               u"TRD", u"PIC", u"",   u"ASC", u"EV"};
    // The size comes from the table itself, so with eleven entries kind 10 is the last one
    // accepted.
    if (kind < 0 || kind >= static_cast<int>(std::size(prefixes)))
        return CString();
    return CString(prefixes[kind]);
}

unsigned ElementTreeImage(int kind)
{
    static const unsigned images[] = {194, 195, 196, 197, 198, 199, 200, 201, 194, 202, 209};
    if (kind < 0 || kind >= static_cast<int>(std::size(images)))
        return 203;
    return images[kind];
}

CString ElementTreeLabel(int kind, int number)
{
    // A kind with an empty prefix leaves the bare number: kind 8, number 5 gives "5".
    return ElementTreePrefix(kind) + FromUtf8(std::to_string(number));
}

CString ElementTreeLabel(const CGraphElement& element)
{
    return ElementTreeLabel(element.GetKind(), element.GetId());
}

CString OneRowText(const CString& text)
{
    CString row = text;
    // The pair goes first; otherwise "a\r\nb" would end up with two spaces.
    row.Replace(u"\r\n", u" ");
    row.Replace(u'\r', u' ');
    row.Replace(u'\n', u' ');
    return row;
}

CString ScreenTreeLabel(int number, const CString& description)
{
    return FromUtf8(std::to_string(number) + ":") + OneRowText(description);
}

CString ScreenTreeLabel(const CHMIFrame& screen)
{
    return ScreenTreeLabel(screen.GetNumber(), screen.GetDesc());
}

CString PortTreeLabel(const CKQ820Project& project, int port)
{
    CString label = FromUtf8("COM" + std::to_string(port) + ":");
    const CPLCConfig* config = GetPLCConfig(port);
    // An enabled port whose configuration is null also falls through to string 251.
    if (project.IsPortEnabled(port) && config)
        return label + config->m_strName;
    return label + LoadStringId(251);
}
