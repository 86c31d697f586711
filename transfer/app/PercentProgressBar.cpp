/*
 * Paints a progress bar whose text changes colour where the fill passes behind it. The setters
 * store their values and ask for a repaint, and paintEvent works out fill and text afresh from
 * those fields. m_nLastFill holds the last filled width, which lets SetPos skip needless repaints.
 * Changes belong on the widget's own thread, which is checked only where Qt's assertions are
 * compiled in.
 */
#include "PercentProgressBar.h"

#include "PercentBarText.h"
#include "QtText.h"

#include <QPainter>
#include <QThread>

CPercentProgressBar::CPercentProgressBar(QWidget* parent)
    : QWidget(parent)
{
    // The colours are taken once, when the bar is made.
    const QPalette colours = palette();
    m_clrBar = colours.color(QPalette::Highlight);
    m_clrBk = colours.color(QPalette::Base);
    // Text takes the colour of the opposite part, so it stands out on both.
    m_clrTextOnBk = colours.color(QPalette::Highlight);
    m_clrTextOnBar = colours.color(QPalette::Base);
    // Tells Qt not to clear the background first, so paintEvent has to cover the whole rectangle
    // on every path.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CPercentProgressBar::AssertGuiThread() const
{
    Q_ASSERT_X(QThread::currentThread() == thread(), "CPercentProgressBar", "used from another thread");
}

QSize CPercentProgressBar::sizeHint() const
{
    return QSize(300, fontMetrics().height() + 8);
}

void CPercentProgressBar::Reset()
{
    // The range goes first because SetPos works out the fill from it.
    SetRange(0, 100);
    SetPos(0);
    SetWindowText(QString());
}

void CPercentProgressBar::SetRange(int lower, int upper)
{
    AssertGuiThread();
    m_nLower = lower;
    m_nUpper = upper;
    // Forgets the last fill, so the next SetPos asks for a repaint even if the width comes out the
    // same.
    m_nLastFill = -1;
    update();
}

void CPercentProgressBar::GetRange(int& lower, int& upper) const
{
    lower = m_nLower;
    upper = m_nUpper;
}

int CPercentProgressBar::SetPos(int position)
{
    AssertGuiThread();
    const int old = m_nPos;
    m_nPos = position;
    // Redrawn only when the filled part changes.
    const int fill = FilledWidth();
    if (fill != m_nLastFill) {
        m_nLastFill = fill;
        update();
    }
    return old;
}

int CPercentProgressBar::SetStep(int step)
{
    AssertGuiThread();
    const int old = m_nStep;
    m_nStep = step;
    return old;
}

int CPercentProgressBar::StepIt()
{
    // Going through SetPos brings its thread check and repaint test along; the sum is not limited
    // to the range here.
    return SetPos(m_nPos + m_nStep);
}

void CPercentProgressBar::SetShowText(bool show)
{
    AssertGuiThread();
    m_bShowText = show;
    update();
}

void CPercentProgressBar::SetWindowText(const QString& text)
{
    AssertGuiThread();
    if (text == m_strText)
        return;
    m_strText = text;
    update();
}

QString CPercentProgressBar::DisplayText() const
{
    if (!m_bShowText)
        return QString();
    return ToQString(PercentBarText(FromQString(m_strText), m_nLower, m_nUpper, m_nPos));
}

int CPercentProgressBar::FilledWidth() const
{
    return PercentBarFill(m_nLower, m_nUpper, m_nPos, width());
}

void CPercentProgressBar::resizeEvent(QResizeEvent* event)
{
    // The same position fills a different width after a resize, so the remembered one no longer
    // counts.
    m_nLastFill = -1;
    QWidget::resizeEvent(event);
}

void CPercentProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect client = rect();
    // An empty or reversed range has no percentage to show, so only the background is painted,
    // without text.
    if (m_nLower >= m_nUpper) {
        painter.fillRect(client, m_clrBk);
        return;
    }
    const int fill = FilledWidth();
    const QRect filled(client.left(), client.top(), fill, client.height());
    const QRect rest(client.left() + fill, client.top(), client.width() - fill, client.height());
    painter.fillRect(filled, m_clrBar);
    painter.fillRect(rest, m_clrBk);

    const QString text = DisplayText();
    if (text.isEmpty())
        return;
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    // The text is drawn twice at the same place, centred in the whole bar and clipped to one part
    // each time, so a letter across the boundary is split between the two colours.
    painter.setClipRect(filled);
    painter.setPen(m_clrTextOnBar);
    painter.drawText(client, flags, text);
    painter.setClipRect(rest);
    painter.setPen(m_clrTextOnBk);
    painter.drawText(client, flags, text);
}
