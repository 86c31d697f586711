// One change of an edit's text as the checking edits judge it: a stretch
// replaced by other text. Typing, pasting and removing are all of this kind,
// so one check can look at what a change puts where and at the text it
// leaves.
#pragma once

#include "CString.h"

struct TextChange {
    // Where the replaced stretch begins.
    int start = 0;
    // How many characters it has (0 for text put in at the caret).
    int removed = 0;
    // What takes its place (empty for a removal).
    CString inserted;

    // True when the change leaves the text as it is.
    bool IsNone() const { return removed == 0 && inserted.IsEmpty(); }
};

// The text after `change`.
CString ChangedText(const CString& text, const TextChange& change);

// The one stretch replacement that turns `before` into `after`: the longest
// common start and then the longest common end are kept. Where repeated
// characters make the place ambiguous, the stretch is put as far right as it
// can go; the text after the change is `after` either way.
TextChange ChangeBetween(const CString& before, const CString& after);
