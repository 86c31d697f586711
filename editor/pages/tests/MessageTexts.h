// Test aid: the texts of the message boxes a page or dialog showed, and the
// string-table texts to compare them with.
#pragma once

#include "Messages.h"
#include "QtText.h"
#include "StringTable.h"

#include <QComboBox>
#include <QStringList>

// The texts shown, in order.
inline QStringList Shown(const RecordingMessageSink& messages)
{
    QStringList texts;
    for (const CString& text : messages.Texts())
        texts << ToQString(text);
    return texts;
}

// The string-table text of `id`.
inline QString Message(unsigned id)
{
    return ToQString(LoadStringId(id));
}

// The user picks entry `index` of the combo's list.
inline void ChooseEntry(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}
