#include "DrawWnd.h"

#include "CanvasScale.h"
#include "CommandIds.h"
#include "CommandRouter.h"
#include "CommandTable.h"
#include "CursorClip.h"
#include "ElementClipboard.h"
#include "EditorState.h"
#include "FileDialogs.h"
#include "GraphElement.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "LinePen.h"
#include "MemoryCanvas.h"
#include "Messages.h"
#include "OutlinePattern.h"
#include "QtText.h"
#include "ShellImages.h"
#include "ShellWindows.h"
#include "StringTable.h"
#include "ViewMessages.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// The background picture's size (canvas pixels) and its grid: a white dot
// every 16 canvas pixels (8 panel pixels), from 16 on.
constexpr int kBackgroundWidth = 432;
constexpr int kBackgroundHeight = 144;
constexpr int kGridStep = 16;
constexpr COLORREF kCanvasWhite = 0xFFFFFF;
// The pending insert's outline in the picture, and the outlines that follow
// the mouse.
constexpr COLORREF kInsertRectColor = 0x0DBC54; // RGB(84, 188, 13)

// Strings of the picture insert.
constexpr unsigned kIdsNotMonochrome = 104;
constexpr unsigned kIdsPictureLoadFailed = 61205;
constexpr unsigned kIdsPictureTooLarge = 61206;
constexpr char16_t kBitmapFilter[] = u"bitmap files (*.bmp;)|*.bmp;||";

QRgb ToQRgb(COLORREF color)
{
    return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

QImage ToQImage(const CMemoryCanvas& canvas)
{
    QImage image(canvas.Width(), canvas.Height(), QImage::Format_RGB32);
    const std::vector<COLORREF>& pixels = canvas.Pixels();
    for (int y = 0; y < canvas.Height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < canvas.Width(); ++x)
            line[x] = ToQRgb(pixels[static_cast<size_t>(y) * static_cast<size_t>(canvas.Width()) + x]);
    }
    return image;
}

QRect ToQRect(const CRect& rect)
{
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

CRect ClientRect(const QWidget& widget)
{
    return {0, 0, widget.width(), widget.height()};
}

// The background picture of the canvas inside `area`: the unlit panel with
// its grid.
void DrawBackground(CRaster& canvas, const CRect& area)
{
    const CRect background = ClipRect({0, 0, kBackgroundWidth, kBackgroundHeight}, area);
    if (background.IsRectEmpty())
        return;
    canvas.FillRect(background, kLcdUnlitColor);
    const auto firstDot = [](int from) { return std::max(kGridStep, (from + kGridStep - 1) / kGridStep * kGridStep); };
    for (int y = firstDot(background.top); y < background.bottom; y += kGridStep)
        for (int x = firstDot(background.left); x < background.right; x += kGridStep)
            canvas.SetPixel(x, y, kCanvasWhite);
}

bool Meets(const CRect& a, const CRect& b)
{
    return !ClipRect(a, b).IsRectEmpty();
}

// Copies the canvas's pixels inside `area` into the image (same size).
void CopyArea(const CMemoryCanvas& canvas, QImage& image, const CRect& area)
{
    const std::vector<COLORREF>& pixels = canvas.Pixels();
    for (int y = area.top; y < area.bottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(canvas.Width());
        for (int x = area.left; x < area.right; ++x)
            line[x] = ToQRgb(pixels[row + static_cast<size_t>(x)]);
    }
}

} // namespace

namespace {

// Which pixels of an area a picture has taken already, when pictures are
// put from the top down.
class CCoverage {
public:
    explicit CCoverage(const CRect& area)
        : m_area(area), m_width(std::max(0, area.Width())),
          m_taken(static_cast<size_t>(m_width) * static_cast<size_t>(std::max(0, area.Height())), 0),
          m_rowOpen(static_cast<size_t>(std::max(0, area.Height())), m_width),
          m_open(m_taken.size())
    {
    }
    const CRect& Area() const { return m_area; }
    bool Covered() const { return m_open == 0; }
    bool RowCovered(int y) const { return m_rowOpen[static_cast<size_t>(y - m_area.top)] == 0; }
    // True when (x, y) was still open; it is taken now.
    bool Take(int x, int y)
    {
        const size_t row = static_cast<size_t>(y - m_area.top);
        uint8_t& taken = m_taken[row * static_cast<size_t>(m_width) + static_cast<size_t>(x - m_area.left)];
        if (taken)
            return false;
        taken = 1;
        --m_rowOpen[row];
        --m_open;
        return true;
    }

private:
    CRect m_area;
    int m_width;
    std::vector<uint8_t> m_taken;
    std::vector<int> m_rowOpen;
    size_t m_open;
};

} // namespace

// What one element draws, kept apart from the canvas: the pixels it wrote
// inside its repaint area (its picture and its label). The kept picture of
// the screen is made again from these where it is damaged, so an element is
// drawn again only when a change of the document names it.
class CDrawWnd::CElementPicture : public CRaster {
public:
    CElementPicture(int canvasWidth, int canvasHeight, const CRect& area) : m_area(area)
    {
        m_Width = canvasWidth;
        m_Height = canvasHeight;
        const size_t size = static_cast<size_t>(std::max(0, area.Width())) * static_cast<size_t>(std::max(0, area.Height()));
        m_pixels.assign(size, 0);
        m_written.assign(size, 0);
    }
    COLORREF GetPixel(int x, int y) const override
    {
        const size_t at = Index(x, y);
        return at != kNone && m_written[at] ? m_pixels[at] : kInvalidPixel;
    }
    void SetPixel(int x, int y, COLORREF value) override
    {
        const size_t at = Index(x, y);
        if (at == kNone)
            return;
        m_pixels[at] = value;
        m_written[at] = 1;
    }
    // Done drawing: the written pixels are kept as runs along the rows, so
    // putting the picture on the canvas costs what the element covers.
    void Seal()
    {
        const int width = m_area.Width();
        const int rows = std::max(0, m_area.Height());
        m_rowFirstRun.assign(static_cast<size_t>(rows) + 1, 0);
        for (int row = 0; row < rows; ++row) {
            m_rowFirstRun[static_cast<size_t>(row)] = m_runs.size();
            const size_t line = static_cast<size_t>(row) * static_cast<size_t>(width);
            for (int x = 0; x < width;) {
                if (!m_written[line + static_cast<size_t>(x)]) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < width && m_written[line + static_cast<size_t>(x)])
                    ++x;
                m_runs.push_back({m_area.left + start, m_area.top + row, x - start,
                                  m_runPixels.size()});
                m_runPixels.insert(m_runPixels.end(), m_pixels.begin() + static_cast<ptrdiff_t>(line + start),
                                   m_pixels.begin() + static_cast<ptrdiff_t>(line + x));
            }
        }
        m_rowFirstRun[static_cast<size_t>(rows)] = m_runs.size();
        m_pixels = {};
        m_written = {};
    }
    // Puts the pixels written inside the coverage's area onto the canvas
    // where no picture above it has: the pictures are put from the top
    // down, so each pixel is written once. Only the runs of the rows still
    // open are looked at.
    void PutUnder(CMemoryCanvas& canvas, CCoverage& coverage) const
    {
        const CRect& clip = coverage.Area();
        const int firstRow = std::max(clip.top, m_area.top) - m_area.top;
        const int endRow = std::min(clip.bottom, m_area.bottom) - m_area.top;
        for (int row = firstRow; row < endRow; ++row) {
            const int y = m_area.top + row;
            if (coverage.RowCovered(y))
                continue;
            COLORREF* pixels = canvas.RowPixels(y);
            const size_t end = m_rowFirstRun[static_cast<size_t>(row) + 1];
            for (size_t i = m_rowFirstRun[static_cast<size_t>(row)]; i < end; ++i) {
                const Run& run = m_runs[i];
                const int from = std::max(run.x, clip.left);
                const int to = std::min(run.x + run.count, clip.right);
                const COLORREF* values = m_runPixels.data() + run.offset - run.x;
                for (int x = from; x < to; ++x)
                    if (coverage.Take(x, y))
                        pixels[x] = values[x];
            }
        }
    }
    const CRect& Area() const { return m_area; }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    size_t Index(int x, int y) const
    {
        if (x < m_area.left || y < m_area.top || x >= m_area.right || y >= m_area.bottom)
            return kNone;
        return static_cast<size_t>(y - m_area.top) * static_cast<size_t>(m_area.Width()) +
               static_cast<size_t>(x - m_area.left);
    }

    struct Run {
        int x;
        int y;
        int count;
        size_t offset;
    };
    CRect m_area;
    std::vector<COLORREF> m_pixels;
    std::vector<uint8_t> m_written;
    std::vector<Run> m_runs;
    std::vector<size_t> m_rowFirstRun; // per row of the area, its first run; then the run count
    std::vector<COLORREF> m_runPixels;
};

namespace {

// More separate damaged rectangles than this are painted as their bounding
// rectangle: each one costs a pass over the screen's elements.
constexpr int kMaxDamageRects = 8;

struct InsertCommand {
    unsigned id;
    int kind;
    CRect outline; // empty: taken from a text or the display
};

const InsertCommand kInsertCommands[] = {
    {ID_INSERT_LAMP, kKindLed, {0, 0, 16, 16}},
    {ID_INSERT_FUNCKEY, kKindFunckey, {0, 0, 16, 16}},
    {ID_INSERT_STATIC_TEXT, kKindStaticText, {}},
    {ID_INSERT_DYNAMIC_TEXT, kKindDynamicText, {}},
    {ID_INSERT_REGISTER, kKindRegister, {0, 0, 40, 16}},
    {ID_INSERT_BAR, kKindBar, {0, 0, 16, 48}},
    {ID_INSERT_TREND, kKindTrend, {0, 0, 96, 48}},
    {ID_INSERT_ASCII, kKindAscii, {0, 0, 24, 16}},
    {ID_INSERT_EVENT_LIST, kKindEventList, {}},
};

CRect InsertOutline(const InsertCommand& command)
{
    switch (command.kind) {
    case kKindStaticText:
        return TextInsertRect(LoadStringId(kIdsStaticTextSample));
    case kKindDynamicText:
        return TextInsertRect(LoadStringId(kIdsDynamicTextSample));
    case kKindEventList:
        return {0, 0, GetEditorState().g_nDisplayWidth, GetEditorState().g_nDisplayHeight};
    default:
        return command.outline;
    }
}

} // namespace

CDrawWnd::CDrawWnd(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CDrawWnd"));
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_model.SetWindow(this);
    RegisterCommands();
}

CDrawWnd::~CDrawWnd()
{
    // A hold on the pointer ends with its canvas: nothing may call back
    // into it once it is gone.
    ReleasePointerHeldBy(this);
    m_model.SetWindow(nullptr);
}

void CDrawWnd::SetDocument(CKQ820Doc* document)
{
    m_model.SetDocument(document);
    UpdateSizeFromDocument();
    InvalidateWholeCanvas();
}

void CDrawWnd::UpdateSizeFromDocument()
{
    if (const CKQ820Doc* document = GetDocument()) {
        const CSize size = document->GetViewSize();
        if (size.cx > 0 && size.cy > 0)
            setFixedSize(size.cx, size.cy);
    }
    m_model.SetClientRect(ClientRect(*this));
}

CEditTool* CDrawWnd::CurrentTool()
{
    if (m_toolState.m_nCurrentShape == kShapeInsert)
        return &m_insertTool;
    return &m_selectTool;
}

// --- Commands ---------------------------------------------------------------------

void CDrawWnd::RegisterCommands()
{
    CCanvasModel& m = m_model;
    const auto selected = [&m](size_t least) { return [&m, least] { return m.GetSelection().size() >= least; }; };
    const auto screen = [&m] { return m.CurrentScreen() != nullptr; };

    OnCommand(ID_EDIT_SELECT_ALL, [&m] { m.SelectAll(); },
              [&m] { return m.CurrentScreen() && !m.CurrentScreen()->GetElementList().empty(); });
    OnCommand(ID_EDIT_SELECT_NONE, [&m] { m.ClearSelection(true); }, selected(1));
    OnCommand(ID_EDIT_DELETE, [&m] { m.Delete(); }, selected(1));
    OnCommand(ID_EDIT_COPY, [&m] {
        m.m_ptPasteOffset = {};
        PutElementClipboardBytes(m.CopySelection());
    }, selected(1));
    // A cut keeps the paste offset: the elements come back where the
    // pastes so far would have put them.
    OnCommand(ID_EDIT_CUT, [&m] {
        PutElementClipboardBytes(m.CopySelection());
        m.Delete();
    }, selected(1));
    OnCommand(ID_MOVE_LEFT, [&m] { m.MoveSelection(-1, 0); }, selected(1));
    OnCommand(ID_MOVE_RIGHT, [&m] { m.MoveSelection(1, 0); }, selected(1));
    OnCommand(ID_MOVE_UP, [&m] { m.MoveSelection(0, -1); }, selected(1));
    OnCommand(ID_MOVE_DOWN, [&m] { m.MoveSelection(0, 1); }, selected(1));
    OnCommand(ID_BRING_TO_FRONT, [&m] { m.BringSelectionToFront(); }, selected(1));
    OnCommand(ID_SEND_TO_BACK, [&m] { m.SendSelectionToBack(); }, selected(1));
    const std::pair<unsigned, int> aligns[] = {{ID_ALIGN_LEFT, kAlignLeft},    {ID_ALIGN_HCENTER, kAlignHCenter},
                                               {ID_ALIGN_RIGHT, kAlignRight},  {ID_ALIGN_TOP, kAlignTop},
                                               {ID_ALIGN_VCENTER, kAlignVCenter}, {ID_ALIGN_BOTTOM, kAlignBottom}};
    for (const auto& [id, mode] : aligns)
        OnCommand(id, [&m, mode = mode] { m.AlignSelection(mode); }, selected(2));
    OnCommand(ID_SPACE_HORIZONTAL, [&m] { m.SpaceSelection(false); }, selected(3));
    OnCommand(ID_SPACE_VERTICAL, [&m] { m.SpaceSelection(true); }, selected(3));
    OnCommand(ID_CENTER_HORIZONTAL, [&m] { m.CenterSelection(kCenterHorizontal); }, selected(1));
    OnCommand(ID_CENTER_VERTICAL, [&m] { m.CenterSelection(kCenterVertical); }, selected(1));
    OnCommand(ID_CENTER_BOTH, [&m] { m.CenterSelection(kCenterBoth); }, selected(1));
    for (const InsertCommand& command : kInsertCommands)
        OnCommand(command.id, [this, &command] { BeginInsert(command.kind, InsertOutline(command)); }, screen);
    OnCommand(ID_INSERT_PICTURE, [this] { InsertPicture(); }, screen);
}

bool CDrawWnd::RunCommand(unsigned id)
{
    if (m_router)
        return m_router->Execute(id);
    CCommandRouter own;
    own.SetRoute({this});
    return own.Execute(id);
}

void CDrawWnd::BeginInsert(int kind, const CRect& outline, int pictureId)
{
    // A second insert command replaces the pending insert.
    EndToolState();
    m_model.SetTracking(true);
    m_model.SetInsertRect(outline);
    if (m_insertStarter) {
        m_insertStarter(kind, pictureId);
        return;
    }
    TakeFocus();
    m_toolState.m_nCurrentShape = kShapeInsert;
    m_toolState.m_nPendingKind = kind;
    m_toolState.m_nPendingPictureId = pictureId;
    m_toolState.m_bInsertArmed = false;
    QCursor::setPos(mapToGlobal(QPoint(0, 0)));
    if (isActiveWindow())
        HoldPointer();
}

bool CDrawWnd::IsInsertWaiting() const
{
    return m_toolState.m_nCurrentShape == kShapeInsert && m_model.IsTracking();
}

void CDrawWnd::HoldPointer()
{
    // A press off the canvas ends the insert and then does what it does
    // without one (another element key starts its own insert).
    HoldPointerFor(this, [this] { EndToolState(); });
}

bool CDrawWnd::IsToolBusy() const
{
    return m_toolState.m_nCurrentShape == kShapeInsert || m_model.IsTracking() || m_model.IsBanding() ||
           m_model.IsResizing();
}

void CDrawWnd::EndToolState()
{
    ReleaseCursorClip();
    if (IsToolBusy())
        m_toolState.ResetToSelect(m_model);
}

void CDrawWnd::InsertPicture()
{
    CKQ820Doc* document = GetDocument();
    CKQ820Project* project = document ? document->GetProject() : nullptr;
    if (!project)
        return;
    const QString folder = QDir::currentPath();
    if (const auto path = AskOpenFilePath(CString(), CString(), CString(kBitmapFilter), this)) {
        // An unused picture leaves the library when the project is saved,
        // so a refused or cancelled insert leaves nothing behind.
        const int id = project->m_BitmapLib.LoadFromFile(*path);
        const CRect display = m_model.GetDisplayRect();
        if (id == kBitmapLoadNotSingleColor) {
            ShowMessageId(kIdsNotMonochrome);
        } else if (id < 0) {
            ShowMessageId(kIdsPictureLoadFailed);
        } else if (project->m_BitmapLib.GetWidth(id) > display.Width() ||
                   project->m_BitmapLib.GetHeight(id) > display.Height()) {
            ShowMessageId(kIdsPictureTooLarge);
        } else {
            BeginInsert(kKindPicture, {0, 0, project->m_BitmapLib.GetWidth(id), project->m_BitmapLib.GetHeight(id)},
                        id);
            QCursor::setPos(mapToGlobal(QPoint(0, 0)));
        }
    }
    QDir::setCurrent(folder);
}

bool CDrawWnd::Paste()
{
    const std::optional<CByteArray> bytes = GetElementClipboardBytes();
    return m_model.PasteElements(bytes ? ReadClipboardData(*bytes) : std::nullopt);
}

bool CDrawWnd::CanPasteElements() const
{
    return m_model.CurrentScreen() && ClipboardHasElements();
}

void CDrawWnd::RegisterPasteOn(CCmdTarget& target)
{
    target.OnCommand(ID_EDIT_PASTE, [this] { Paste(); }, [this] { return CanPasteElements(); });
}

bool CDrawWnd::CanPaste() const
{
    return m_router && m_router->IsEnabled(ID_EDIT_PASTE);
}

void CDrawWnd::OnContextMenu(const QPoint& globalPos)
{
    // A pending insert is cancelled instead (its next click then only
    // returns to the select tool); a drag, band or resize under way is
    // given up the same way, moving and adding nothing.
    if (m_model.IsTracking() || m_model.IsBanding() || m_model.IsResizing()) {
        ReleaseCursorClip();
        m_model.ResetTracking();
        return;
    }
    if (m_contextMenu)
        m_contextMenu->deleteLater();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool any = !m_model.GetSelection().empty();
    const std::pair<unsigned, bool> items[] = {
        {ID_EDIT_CUT, any}, {ID_EDIT_COPY, any}, {ID_EDIT_PASTE, CanPaste()}, {ID_EDIT_DELETE, any}};
    for (const auto& [id, enabled] : items) {
        QAction* action = menu->addAction(CommandIcon(id), ToQString(CommandMenuText(id)));
        action->setData(id);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, [this, id = id] { RunCommand(id); });
    }
    m_contextMenu = menu;
    menu->popup(globalPos);
}

// --- Painting ---------------------------------------------------------------------

const CDrawWnd::CElementPicture& CDrawWnd::PictureOf(PictureSlot& slot, int canvasWidth, int canvasHeight)
{
    CGraphElement& element = *slot.element;
    std::unique_ptr<CElementPicture>& picture = slot.picture;
    const CRect area = ClipRect(ElementRepaintArea(element), {0, 0, canvasWidth, canvasHeight});
    if (!picture || !(picture->Area() == area)) {
        picture = std::make_unique<CElementPicture>(canvasWidth, canvasHeight, area);
        element.Draw(*picture);
        picture->Seal();
    }
    return *picture;
}

void CDrawWnd::MatchSlotsTo(const CHMIFrame& screen)
{
    const auto& elements = screen.GetElementList();
    const bool matching = m_slots.size() == elements.size() &&
                          std::equal(elements.begin(), elements.end(), m_slots.begin(),
                                     [](const auto& element, const PictureSlot& slot) { return element.get() == slot.element; });
    if (matching)
        return;
    // The screen's elements came, went or changed places: the slots follow
    // them, each keeping its picture.
    std::unordered_map<const CGraphElement*, std::unique_ptr<CElementPicture>> kept;
    for (PictureSlot& slot : m_slots)
        if (slot.picture)
            kept.emplace(slot.element, std::move(slot.picture));
    m_slots.clear();
    m_slots.reserve(elements.size());
    for (const auto& element : elements) {
        auto found = kept.find(element.get());
        m_slots.push_back({element.get(), found != kept.end() ? std::move(found->second) : nullptr});
    }
}

void CDrawWnd::ForgetPicture(PictureSlot& slot)
{
    if (!slot.picture)
        return;
    // What the element showed goes wherever it lay (a name wider than the
    // usual label area included).
    InvalidateCanvas(slot.picture->Area());
    slot.picture.reset();
}

void CDrawWnd::ForgetPictures(const std::vector<CGraphElement*>& elements)
{
    const std::unordered_set<const CGraphElement*> named(elements.begin(), elements.end());
    for (PictureSlot& slot : m_slots)
        if (named.count(slot.element))
            ForgetPicture(slot);
}

void CDrawWnd::ElementPicturesChanged(const std::vector<CGraphElement*>& elements, bool elementsWent)
{
    ForgetPictures(elements);
    if (!elementsWent)
        return;
    // A new element may come where a removed one lay in memory: only the
    // screen's own elements keep their pictures.
    std::unordered_set<const CGraphElement*> present;
    if (const CHMIFrame* screen = m_model.CurrentScreen())
        for (const auto& element : screen->GetElementList())
            present.insert(element.get());
    for (PictureSlot& slot : m_slots)
        if (!present.count(slot.element))
            ForgetPicture(slot);
    std::erase_if(m_slots, [&present](const PictureSlot& slot) { return !present.count(slot.element); });
}

void CDrawWnd::ElementPictureChanged(const CGraphElement& element)
{
    for (PictureSlot& slot : m_slots)
        if (slot.element == &element)
            ForgetPicture(slot);
}

void CDrawWnd::ForgetAllPictures()
{
    m_slots.clear();
}

void CDrawWnd::DrawScene(CMemoryCanvas& canvas, const CRect& area, bool keptPictures)
{
    canvas.SetClip(area);
    canvas.FillRect(area, kCanvasWhite);
    DrawBackground(canvas, area);
    if (m_model.IsTracking() && !m_model.GetInsertRect().IsRectEmpty()) {
        CPen pen;
        pen.color = kInsertRectColor;
        pen.style = PenStyle::Dot;
        pen.gapColor = kCanvasWhite;
        DrawRectOutline(canvas, ScaleRectDouble(m_model.GetInsertRect()), pen);
    }
    if (CHMIFrame* screen = m_model.CurrentScreen()) {
        // Only the elements whose picture or label meets the area are drawn.
        const auto& elements = screen->GetElementList();
        std::vector<size_t>& meeting = m_meetingElements;
        meeting.clear();
        for (size_t i = 0; i < elements.size(); ++i)
            if (Meets(ElementRepaintArea(*elements[i]), area))
                meeting.push_back(i);
        if (keptPictures) {
            // From the top down, until every pixel of the area is taken:
            // on a crowded screen the elements at the top hide the rest.
            MatchSlotsTo(*screen);
            CCoverage coverage(canvas.GetClip());
            for (auto i = meeting.rbegin(); i != meeting.rend() && !coverage.Covered(); ++i)
                PictureOf(m_slots[*i], canvas.Width(), canvas.Height()).PutUnder(canvas, coverage);
        } else {
            for (size_t i : meeting)
                elements[i]->Draw(canvas);
        }
        for (size_t i : meeting)
            if (elements[i]->m_bSelected)
                elements[i]->DrawFrame(canvas);
        if (m_model.GetSelection().size() >= 2)
            m_model.GetAnchor()->DrawSelected(canvas);
    }
    canvas.ResetClip();
}

void CDrawWnd::UpdateScene()
{
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    if (m_scene.size() != QSize(w, h) || m_canvas.Width() != w || m_canvas.Height() != h) {
        m_model.SetClientRect(ClientRect(*this));
        if (!m_canvas.Create(w, h))
            return;
        m_scene = QImage(w, h, QImage::Format_RGB32);
        m_damage = QRegion(0, 0, w, h);
    }
    m_damage &= QRect(0, 0, w, h);
    if (m_damage.isEmpty())
        return;
    ++m_sceneRenders;
    if (m_damage.rectCount() > kMaxDamageRects)
        m_damage = m_damage.boundingRect();
    for (const QRect& rect : m_damage) {
        const CRect area{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
        DrawScene(m_canvas, area, true);
        CopyArea(m_canvas, m_scene, area);
    }
    m_damage = QRegion();
}

QImage CDrawWnd::RenderFresh()
{
    CMemoryCanvas canvas;
    if (!canvas.Create(std::max(1, width()), std::max(1, height())))
        return {};
    // Every element draws itself afresh, nothing kept is used.
    DrawScene(canvas, canvas.GetRect(), false);
    QImage image = ToQImage(canvas);
    XorFrames(image, {0, 0}, m_model.GetXorFrames());
    return image;
}

void CDrawWnd::paintEvent(QPaintEvent* event)
{
    UpdateScene();
    // The kept picture with the outlines over it, exclusive-ored straight
    // into a copy of the painted area: each outline costs its edge pixels.
    const QRect area = event->rect() & m_scene.rect();
    QImage shown = m_scene.copy(area);
    m_outlines.Apply(shown, area.topLeft(), m_model.GetXorFrames());
    QPainter painter(this);
    painter.drawImage(area.topLeft(), shown);
}

QImage CDrawWnd::RenderToImage()
{
    UpdateScene();
    QImage image = m_scene.copy();
    m_outlines.Apply(image, {0, 0}, m_model.GetXorFrames());
    return image;
}

void CDrawWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_model.SetClientRect(ClientRect(*this));
    InvalidateWholeCanvas();
}

void CDrawWnd::InvalidateCanvas(const CRect& area)
{
    const QRect rect = ToQRect(area) & QRect(0, 0, width(), height());
    if (rect.isEmpty())
        return;
    m_damage += rect;
    update(rect);
}

void CDrawWnd::InvalidateWholeCanvas()
{
    // Whatever went before (another project, another screen) is drawn anew.
    ForgetAllPictures();
    m_damage = QRegion(0, 0, width(), height());
    update();
}

void CDrawWnd::XorAreaChanged(const CRect& area)
{
    // Shown again from the kept picture with the frames over it.
    update(ToQRect(area).adjusted(-1, -1, 1, 1));
}

void CDrawWnd::TakeFocus()
{
    setFocus(Qt::OtherFocusReason);
}

void CDrawWnd::SetMouseCapture(bool capture)
{
    // Qt keeps the mouse with the widget the button was pressed on; the
    // capture only adds the confinement: a drag or a resize keeps the
    // pointer on the canvas until the button goes up, a band may leave it.
    if (!capture)
        ReleaseCursorClip();
    else if (m_model.IsTracking() || m_model.IsResizing())
        ClipCursorToWindow(this);
}

void CDrawWnd::RefreshCursor()
{
    UpdateCursorAt(mapFromGlobal(QCursor::pos()));
}

void CDrawWnd::UpdateCursorAt(const QPoint& canvasPoint)
{
    switch (m_model.CursorAt(CanvasToPanel({canvasPoint.x(), canvasPoint.y()}))) {
    case CanvasCursor::SizeNS:
        setCursor(Qt::SizeVerCursor);
        break;
    case CanvasCursor::SizeWE:
        setCursor(Qt::SizeHorCursor);
        break;
    case CanvasCursor::SizeAll:
        setCursor(Qt::SizeAllCursor);
        break;
    case CanvasCursor::Arrow:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

// --- Input ------------------------------------------------------------------------

bool CDrawWnd::AcceptsMouse() const
{
    return GetEditorState().g_pCurrentProject && m_model.CurrentScreen();
}

namespace {

unsigned KeyFlags(const QMouseEvent& event)
{
    return event.modifiers() & Qt::ControlModifier ? kMkControl : 0;
}

bool IsCanvasKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down ||
           key == Qt::Key_Delete;
}

} // namespace

void CDrawWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        if (GetEditorState().g_pCurrentProject) {
            ReleaseCursorClip();
            TakeFocus();
        }
        QWidget::mousePressEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton || !AcceptsMouse())
        return;
    const QPoint raw = event->position().toPoint();
    CEditTool* tool = CurrentTool();
    tool->m_ptLast = {raw.x(), raw.y()};
    TakeFocus();
    tool->OnLButtonDown(m_model, KeyFlags(*event), CanvasToPanel({raw.x(), raw.y()}));
}

void CDrawWnd::mouseMoveEvent(QMouseEvent* event)
{
    QPoint raw = event->position().toPoint();
    // While an insert or a drag confines the pointer, it is brought back
    // onto the canvas and the move taken where it stays.
    if (IsCursorClipped())
        raw = mapFromGlobal(KeepCursorInClip(event->globalPosition().toPoint()));
    if (AcceptsMouse()) {
        CEditTool* tool = CurrentTool();
        tool->m_ptLast = {raw.x(), raw.y()};
        const CPoint point = CanvasToPanel({raw.x(), raw.y()});
        const CRect display = m_model.GetDisplayRect();
        if (display.PtInRect(point))
            SendToMainFrame(WM_CURSOR_POS, static_cast<WPARAM>(point.x - display.left), point.y - display.top);
        tool->OnMouseMove(m_model, KeyFlags(*event), point);
    }
    UpdateCursorAt(raw);
}

void CDrawWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_model.ClearResizeFlag();
    if (!AcceptsMouse()) {
        // No tool sees this release, so none ends the capture: the pointer
        // is freed here (an insert still waiting for its click keeps it).
        if (m_toolState.m_nCurrentShape != kShapeInsert)
            ReleaseCursorClip();
        return;
    }
    const QPoint raw = event->position().toPoint();
    CEditTool* tool = CurrentTool();
    tool->m_ptLast = {raw.x(), raw.y()};
    tool->OnLButtonUp(m_model, KeyFlags(*event), CanvasToPanel({raw.x(), raw.y()}));
    UpdateCursorAt(raw);
}

bool CDrawWnd::event(QEvent* event)
{
    // The arrows and Delete belong to the canvas whatever the modifiers:
    // no accelerator (Shift+Delete cuts) sees them first; nor does Escape
    // while it ends what the tools hold.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (IsCanvasKey(key) || (key == Qt::Key_Escape && IsToolBusy())) {
            event->accept();
            return true;
        }
    }
    // A modal window opened over the editor, or another window (of this
    // program or another) became the active one: the insert or drag ends
    // and the pointer is freed, so that window can be used with the mouse.
    if (event->type() == QEvent::WindowBlocked || (event->type() == QEvent::WindowDeactivate && IsToolBusy()))
        EndToolState();
    // An insert started while the window was not active holds the pointer
    // once it is.
    if (event->type() == QEvent::WindowActivate && IsInsertWaiting() && !IsCursorClipped())
        HoldPointer();
    return QWidget::event(event);
}

void CDrawWnd::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        m_model.MoveSelection(-1, 0);
        break;
    case Qt::Key_Right:
        m_model.MoveSelection(1, 0);
        break;
    case Qt::Key_Up:
        m_model.MoveSelection(0, -1);
        break;
    case Qt::Key_Down:
        m_model.MoveSelection(0, 1);
        break;
    case Qt::Key_Delete:
        RunCommand(ID_EDIT_DELETE);
        break;
    case Qt::Key_Escape:
        if (!IsToolBusy()) {
            QWidget::keyPressEvent(event);
            return;
        }
        EndToolState();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CDrawWnd::contextMenuEvent(QContextMenuEvent* event)
{
    OnContextMenu(event->globalPos());
}
