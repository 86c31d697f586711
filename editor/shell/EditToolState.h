// The state the editing tools share: which tool is current (its shape: 1
// select, 0 insert), the kind and picture a pending insert will create,
// and whether the insert tool saw a button-down whose button-up is still
// to come.
#pragma once

class CCanvasModel;

inline constexpr int kShapeInsert = 0;
inline constexpr int kShapeSelect = 1;

struct CEditToolState {
    int m_nCurrentShape = kShapeSelect;
    int m_nPendingKind = 0;
    bool m_bInsertArmed = false;
    int m_nPendingPictureId = 0;

    // Back to the select tool: no insert pending, no tracking, no insert
    // outline, the whole canvas repainted.
    void ResetToSelect(CCanvasModel& canvas);
};
