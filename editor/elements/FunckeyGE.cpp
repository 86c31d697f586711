/*
 * Keeps a function key's settings, derives its size from them, draws it and compiles it into the
 * panel image. Size index and hand flag determine the rectangle through UpdateSize, which drawing
 * and compiling both run first because the height is part of the picture file names. Compiling
 * writes the common part, then the action word with its parameters, the access word, and last the
 * picture table, whose position is patched back into the common part. Stored kinds and modes pass
 * through InRange before they select a code or a parameter list.
 */
#include "FunckeyGE.h"

#include "EditorState.h"
#include "LinePen.h"
#include "Paths.h"
#include "SizeIndex.h"

#include <algorithm>

namespace {

constexpr int32_t kFunckeyVersion = 2;
// The first version that stores the keep-level flag.
constexpr int32_t kKeepLevelVersion = 2;

constexpr int kDefaultSizeIndex = 2;

// The canvas outline of the focus key and of a key without a code (blue).
constexpr COLORREF kFocusOutlineColor = 0xFF0000;

// Action codes (byte 1 of the action word).
constexpr uint32_t kBitActionCode = 16;
// Each mode is added to its action's base code, so jumps take 0 to 3, bit actions 16 to 23 and
// word actions 32 to 40. A longer mode list must not run into the next base.
constexpr uint32_t kWordActionCode = 32;
constexpr uint32_t kFocusActionWord = 0x0000F001;
// Flags of the action word.
constexpr int kKeyCodeShift = 16;
constexpr uint32_t kKeyCodeMask = 0x3F;
constexpr uint32_t kReverseFlag = 1u << 22;
constexpr uint32_t kImmediateFlag = 1u << 23;
constexpr uint32_t kKeepLevelFlag = 1u << 24;
// The access word: a one-word record with the password level in bits 10-15.
constexpr uint32_t kAccessWordBase = 1;
constexpr int kPasswordLevelShift = 10;
constexpr uint32_t kPasswordLevelMask = 0x3F;

// The written-register bit of the binding mask.
constexpr uint16_t kWrittenBinding = 2;

// A stored value outside its list (damaged or foreign data) counts as the
// list's first entry, so it can never compile into another action's code.
int InRange(int value, int count)
{
    return value >= 0 && value < count ? value : 0;
}

int DefaultKeyCode()
{
    // A project model without keys gives kNoKeyCode, which Draw shows as an outline and
    // CompileForDspPrm writes without a picture table.
    const std::vector<HardwareKeyEntry>& keys = GetEditorState().HardwareInfo().m_Keys;
    return keys.empty() ? kNoKeyCode : keys.front().m_nId;
}

bool IsSet(int flag)
{
    return flag != 0;
}

} // namespace

int FunckeyPixelSize(int sizeIndex)
{
    const bool known = sizeIndex >= 0 && sizeIndex < kFunckeySizeCount;
    return SizeIndexPixels(known ? sizeIndex : kDefaultSizeIndex);
}

CString FunckeyImageName(int keyCode, int state, int height)
{
    return CString::Format(u"FUNCKEY%d_%d_%d.dat", keyCode, state, height);
}

CString HandImageName(int state, int height)
{
    return CString::Format(u"HAND_%d_%d.dat", state, height);
}

CString FunckeyComponentPath(const CString& fileName)
{
    CString folder;
    GetModulePath(folder, true);
    return folder + u"lib/component/funckey/" + fileName;
}

CFunckeyGE::CFunckeyGE()
{
    m_Kind = kKindFunckey;
    m_KeyCode = DefaultKeyCode();
    UpdateSize();
}

void CFunckeyGE::Serialize(CArchive& ar)
{
    CGraphElement::Serialize(ar);
    int32_t version = kFunckeyVersion;
    ar.Exchange(version);
    ar.Exchange(m_bEnabled);
    ar.Exchange(m_Reserved);
    ar.Exchange(m_KeyCode);
    ar.Exchange(m_ActionKind);
    ar.Exchange(m_SizeIndex);
    ar.Exchange(m_PasswordLevel);
    ar.Exchange(m_bHand);
    ar.Exchange(m_bHidden);
    // Loading must ask only for fields the stored version has: reading the flag from a version 1
    // key would consume the first bytes of the address that follows.
    if (ar.IsStoring() || version >= kKeepLevelVersion)
        ar.Exchange(m_KeepLevel);
    else
        m_KeepLevel = 0;
    m_Addr.Serialize(ar);
    // The actions follow in place, each with its own version, no class tag.
    m_JumpFrame.Serialize(ar);
    m_BitSet.Serialize(ar);
    m_WordSet.Serialize(ar);
}

std::unique_ptr<CGraphElement> CFunckeyGE::Clone() const
{
    auto copy = std::make_unique<CFunckeyGE>();
    copy->CopyFrom(*this);
    return copy;
}

void CFunckeyGE::CopyFrom(const CGraphElement& other)
{
    CGraphElement::CopyFrom(other);
    // The base part is copied from an element of any class; the key's own settings change only
    // when the source is a key too.
    const auto* key = dynamic_cast<const CFunckeyGE*>(&other);
    if (!key)
        return;
    m_bEnabled = key->m_bEnabled;
    m_Reserved = key->m_Reserved;
    m_KeyCode = key->m_KeyCode;
    m_ActionKind = key->m_ActionKind;
    m_SizeIndex = key->m_SizeIndex;
    m_PasswordLevel = key->m_PasswordLevel;
    m_bHand = key->m_bHand;
    m_bHidden = key->m_bHidden;
    m_KeepLevel = key->m_KeepLevel;
    m_Addr.CopyFrom(key->m_Addr);
    m_JumpFrame.CopyFrom(key->m_JumpFrame);
    m_BitSet.m_Mode = key->m_BitSet.m_Mode;
    m_WordSet.m_Mode = key->m_WordSet.m_Mode;
    m_WordSet.m_Value = key->m_WordSet.m_Value;
    m_WordSet.m_Limit = key->m_WordSet.m_Limit;
    m_WordSet.m_Delay = key->m_WordSet.m_Delay;
    m_WordSet.m_Speed = key->m_WordSet.m_Speed;
    m_WordSet.m_bImmediate = key->m_WordSet.m_bImmediate;
}

int CFunckeyGE::GetFocusOrder() const
{
    if ((IsFocusKey() || m_KeyCode != kNoKeyCode) && !IsHidden())
        return m_FocusOrder == kNoFocusOrder ? 1 : m_FocusOrder;
    return kNoFocusOrder;
}

void CFunckeyGE::SetSizeIndex(int index)
{
    m_SizeIndex = index;
    // The size must be updated before KeepOnDisplay, which checks the new width and height against
    // the display edges.
    UpdateSize();
    KeepOnDisplay();
}

void CFunckeyGE::SetHand(bool hand)
{
    m_bHand = hand ? 1 : 0;
    UpdateSize();
    KeepOnDisplay();
}

void CFunckeyGE::UpdateSize()
{
    if (IsFocusKey())
        return;
    const int side = FunckeyPixelSize(m_SizeIndex);
    m_Height = side;
    m_Width = HasHand() ? 2 * side : side;
}

void CFunckeyGE::KeepOnDisplay()
{
    // Nothing to keep it on while no display size is known.
    const CEditorState& state = GetEditorState();
    // The sum is taken in 64 bits so a large position cannot overflow. On a 320-pixel-wide
    // display, a 64-pixel-wide key at 280 would end at 344, so it moves to 256. A key wider than
    // the display goes to 0.
    if (state.g_nDisplayWidth > 0 && int64_t{m_Left} + m_Width > state.g_nDisplayWidth)
        m_Left = std::max(0, state.g_nDisplayWidth - m_Width);
    if (state.g_nDisplayHeight > 0 && int64_t{m_Top} + m_Height > state.g_nDisplayHeight)
        m_Top = std::max(0, state.g_nDisplayHeight - m_Height);
}

std::vector<uint32_t> CFunckeyGE::ActionParameters() const
{
    if (IsFocusKey())
        return {};
    // The casts keep the bit pattern of negative numbers: -1 is compiled as 0xFFFFFFFF.
    const auto value = static_cast<uint32_t>(m_WordSet.m_Value);
    const auto limit = static_cast<uint32_t>(m_WordSet.m_Limit);
    switch (InRange(m_ActionKind, kActionKindCount)) {
    case kActionJump:
        // Screens run up to 65534: the 16-bit field is a screen number,
        // never a negative one.
        if (InRange(m_JumpFrame.m_JumpKind, kJumpKindCount) == kJumpToScreen)
            return {static_cast<uint16_t>(m_JumpFrame.m_Screen)};
        return {};
    case kActionWord:
        // The mode fixes the record's length: adding and subtracting need a limit, the repeating
        // modes also the two delays, and plain setting the value alone. BuildActionWord counts
        // these words, so both follow a change made here.
        switch (InRange(m_WordSet.m_Mode, kWordModeCount)) {
        case kWordAdd:
        case kWordSubtract:
        case kWordAddWrap:
            return {value, limit};
        case kWordIncrease:
        case kWordDecrease:
        case kWordIncreaseWrap:
            return {value, limit, static_cast<uint32_t>(m_WordSet.m_Delay),
                    static_cast<uint32_t>(m_WordSet.m_Speed)};
        default:
            return {value};
        }
    default:
        return {};
    }
}

uint32_t CFunckeyGE::BuildActionWord() const
{
    if (IsFocusKey())
        return kFocusActionWord;
    uint32_t code = 0;
    switch (InRange(m_ActionKind, kActionKindCount)) {
    case kActionBit:
        code = kBitActionCode + static_cast<uint32_t>(InRange(m_BitSet.m_Mode, kBitModeCount));
        break;
    case kActionWord:
        code = kWordActionCode + static_cast<uint32_t>(InRange(m_WordSet.m_Mode, kWordModeCount));
        break;
    default:
        code = static_cast<uint32_t>(InRange(m_JumpFrame.m_JumpKind, kJumpKindCount));
        break;
    }
    // The record: this word and its parameters.
    const auto length = static_cast<uint32_t>(1 + ActionParameters().size());
    // An increase-wrap action (mode 8) on key 5 has four parameters, so the length is 5 and the
    // code 32 + 8 = 40, giving 0x00052805 before the flags. The mask keeps a key code above 63
    // from spilling into the flag bits.
    uint32_t word = length | (code << 8) | ((static_cast<uint32_t>(m_KeyCode) & kKeyCodeMask) << kKeyCodeShift);
    if (IsReverse())
        word |= kReverseFlag;
    if (IsSet(m_WordSet.m_bImmediate))
        word |= kImmediateFlag;
    if (IsSet(m_KeepLevel))
        word |= kKeepLevelFlag;
    return word;
}

void CFunckeyGE::CompileForDspPrm(CByteArray& image)
{
    UpdateSize();
    const bool focus = IsFocusKey();
    const int kind = InRange(m_ActionKind, kActionKindCount);
    // Only bit and word actions bind the address as a written register; a jump or the focus key
    // compiles with no binding, whatever address is stored.
    const bool writes = !focus && (kind == kActionBit || kind == kActionWord);
    const bool hasTable = !focus && m_KeyCode != kNoKeyCode;
    const uint32_t tableMask = hasTable ? kTextTableBit : 0;
    // The returned slots are positions in the image, not pointers, so they stay valid while the
    // image grows. With a table requested, the first one is filled in at the end.
    const std::vector<size_t> slots = writes ? CompileCommonPart(image, kWrittenBinding, {&m_Addr}, tableMask)
                                             : CompileCommonPart(image, 0, {}, tableMask);
    AppendU32(image, BuildActionWord());
    for (uint32_t parameter : ActionParameters())
        AppendU32(image, parameter);
    const uint32_t level = static_cast<uint32_t>(m_PasswordLevel) & kPasswordLevelMask;
    // Level 3 gives 1 + (3 << 10) = 0x0C01.
    AppendU32(image, kAccessWordBase | (level << kPasswordLevelShift));
    // The table can be compiled only after the access word, since it is appended to the same
    // image. A hidden key returns 0, which leaves its slot at zero.
    if (hasTable)
        WriteU32At(image, slots.at(0), CompileKeyImage(image));
}

uint32_t CFunckeyGE::CompileKeyImage(CByteArray& image) const
{
    if (IsHidden())
        return 0;
    // The image always holds the normal pictures; the panel inverts them
    // for a reversed key.
    const CString keyName = FunckeyImageName(m_KeyCode, 0, m_Height);
    // An empty hand name is still part of the dictionary keys below, so the same key with and
    // without a hand gets separate records.
    const CString handName = HasHand() ? HandImageName(0, m_Height) : CString();
    const CCompileKey tableKey(u"FUNCKEY_IMAGE_%s_%s", {keyName, handName});
    return CompileIndexedTable(image, tableKey, 1, [&](CByteArray& target, int) -> uint32_t {
        const CCompileKey fileKey(u"FUNC_KEY_IMAGE_FILE_%s_%s", {keyName, handName});
        uint32_t text = 0;
        // Keys with the same pictures and height share one text record, so the pictures are
        // compiled once per image.
        if (GetCompileState().g_CompileDict1.Lookup(fileKey, text))
            return text;
        text = static_cast<uint32_t>(target.size());
        AppendU8(target, kTextRecordTag);
        // Holds the place of the glyph list's offset, which is known only after the list is
        // written; it is patched at text + 1, just past the tag byte.
        AppendU32(target, 0);
        // The key is drawn as a string of one or two picture glyphs, the
        // hand first.
        const std::vector<CString> pictures =
            handName.IsEmpty() ? std::vector<CString>{keyName} : std::vector<CString>{handName, keyName};
        uint32_t list = 0;
        if (!GetCompileState().g_CompileDict2.Lookup(fileKey, list)) {
            list = static_cast<uint32_t>(target.size());
            AppendU8(target, static_cast<uint8_t>(pictures.size()));
            // All offset slots are reserved before any picture is compiled into the same image,
            // which keeps the list contiguous. With a hand the list takes 9 bytes: the count, then
            // offsets at list + 1 and list + 5.
            for (size_t i = 0; i < pictures.size(); ++i)
                AppendU32(target, 0);
            for (size_t i = 0; i < pictures.size(); ++i)
                WriteU32At(target, list + 1 + 4 * i,
                           CompileBitmapFileAsChar(target, FunckeyComponentPath(pictures[i])));
            GetCompileState().g_CompileDict2.SetAt(fileKey, list);
        }
        WriteU32At(target, text + 1, list);
        GetCompileState().g_CompileDict1.SetAt(fileKey, text);
        return text;
    });
}

void CFunckeyGE::Draw(CRaster& dc)
{
    UpdateSize();
    const CRect view = GetViewRect();
    if (IsFocusKey() || m_KeyCode == kNoKeyCode) {
        CPen pen;
        pen.color = kFocusOutlineColor;
        pen.style = PenStyle::Dot;
        DrawRectOutline(dc, view, pen);
    } else {
        // Hidden takes precedence over reversed, so a key that is both shows picture state 2.
        const int state = IsHidden() ? 2 : (IsReverse() ? 1 : 0);
        const CString keyPath = FunckeyComponentPath(FunckeyImageName(m_KeyCode, state, m_Height));
        if (HasHand()) {
            // Measuring the half from the right edge gives an odd extra pixel to the hand: a view
            // 5 wide splits into 3 and 2.
            const int split = view.right - (view.right - view.left) / 2;
            // The hand has no hidden picture, so beside a hidden key it still shows its normal or
            // reversed state.
            const CString handPath = FunckeyComponentPath(HandImageName(IsReverse() ? 1 : 0, m_Height));
            DrawBitmapFile(dc, handPath, {view.left, view.top, split, view.bottom});
            DrawBitmapFile(dc, keyPath, {split, view.top, view.right, view.bottom});
        } else {
            DrawBitmapFile(dc, keyPath, view);
        }
    }
    CGraphElement::Draw(dc);
}
