/*
 * Shows queued messages one after another in a box that slides up from the parent's bottom edge. A
 * state machine runs the cycle hidden, showing, visible, hiding: addMessage queues a text and
 * posts an event, and entering a state starts the slide or the timer whose end leads to the next.
 * The offset links the animation to the painting, with 0 for fully shown and 1 for below the edge.
 * On return to hidden the queue is checked again, which keeps the cycle going until it is empty.
 */
#include "qtmaterialsnackbar.h"

#include "qtmaterialsnackbartransition.h"
#include "qtmaterialstyle.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStateMachine>
#include <QTextLayout>
#include <QTimer>

namespace {
const QEvent::Type showMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

constexpr int displayTime = 3000;
constexpr int slideTime = 300;
constexpr int margin = 16;
constexpr int horizontalPadding = 16;
constexpr int verticalPadding = 12;
constexpr int maxBoxWidth = 420;
constexpr int maxLines = 3;
constexpr qreal cornerRadius = 8;
}

QtMaterialSnackbar::QtMaterialSnackbar(QWidget *parent)
    : QWidget(parent)
    , machine(new QStateMachine(this))
    , timer(new QTimer(this))
    , slide(new QPropertyAnimation(this, "offset", this))
{
    // The widget covers its whole parent, so without this it would take the clicks meant for the
    // widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont kitFont(QStringLiteral("Roboto"), 10, QFont::Medium);
    kitFont.setCapitalization(QFont::MixedCase);
    setFont(kitFont);

    timer->setSingleShot(true);
    timer->setInterval(displayTime);
    slide->setDuration(slideTime);
    slide->setEasingCurve(QEasingCurve::OutCubic);

    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    buildStateMachine();
}

// Changes the family alone; size and weight stay. Lines are wrapped anew at each paint, so a
// message already on show is refitted as well.
void QtMaterialSnackbar::setPersianFont()
{
    QFont persian = font();
    persian.setFamily(QStringLiteral("Vazir"));
    setFont(persian);
    update();
}

void QtMaterialSnackbar::setOffset(qreal offset)
{
    m_offset = offset;
    update();
}

// Returns at least one line, an empty one for empty text. maxLines must be 1 or more, since at 0
// the size test never matches and nothing limits the count.
QStringList QtMaterialSnackbar::wrapLines(const QString &text, const QFont &font, int width, int maxLines)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    QTextLayout layout(text, font);
    layout.setTextOption(option);

    // The layout breaks only between grapheme clusters, so no glyph is ever split.
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The last permitted line takes all the remaining text and elides it: with a limit of 3, a
        // text needing five lines keeps its first two and ends the third with an ellipsis.
        if (lines.size() == maxLines - 1) {
            lines << QFontMetrics(font).elidedText(text.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

// Drops a single final full stop, so "Saved." is shown as "Saved". An event posted while another
// message is on show finds no transition in that state and is lost; clearMessage posts a new one
// later.
void QtMaterialSnackbar::addMessage(QString message)
{
    if (message.endsWith(QLatin1Char('.')))
        message.chop(1);
    queue.enqueue(message);
    postShowIfQueued();
    raise();
}

bool QtMaterialSnackbar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The event is passed on, so the parent still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void QtMaterialSnackbar::paintEvent(QPaintEvent *)
{
    if (m_offset >= 1)
        return;
    // In a 400-pixel parent the box may be 368 pixels wide, which leaves 336 for the text.
    const int boxLimit = qMin(maxBoxWidth, width() - 2 * margin);
    const QStringList lines = wrapLines(current, font(), boxLimit - 2 * horizontalPadding, maxLines);
    const QFontMetrics metrics(font());
    int textWidth = 0;
    for (const QString &line : lines)
        textWidth = qMax(textWidth, metrics.horizontalAdvance(line));

    const int boxWidth = qMin(boxLimit, textWidth + 2 * horizontalPadding);
    const int boxHeight = lines.size() * metrics.lineSpacing() + 2 * verticalPadding;
    // With a height of 600 and a 60-pixel box, top is 524 at offset 0, 562 at 0.5 and 600, just
    // out of view, at 1.
    const int top = height() - margin - boxHeight + qRound(m_offset * (margin + boxHeight));
    const QRect box((width() - boxWidth) / 2, top, boxWidth, boxHeight);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor background = QtMaterialStyle::instance().themeColor(QStringLiteral("surface"));
    background.setAlpha(235);
    painter.setBrush(background);
    painter.drawRoundedRect(box, cornerRadius, cornerRadius);

    // Each line was already fitted; drawing must not wrap it a second time.
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(current.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    painter.setPen(QtMaterialStyle::instance().themeColor(QStringLiteral("text")));
    painter.setFont(font());
    QRectF lineRect(box.left() + horizontalPadding, box.top() + verticalPadding,
                    box.width() - 2 * horizontalPadding, metrics.lineSpacing());
    for (const QString &line : lines) {
        painter.drawText(lineRect, line, option);
        lineRect.translate(0, metrics.lineSpacing());
    }
}

void QtMaterialSnackbar::buildStateMachine()
{
    auto *hidden = new QState(machine);
    auto *showing = new QState(machine);
    auto *visible = new QState(machine);
    auto *hiding = new QState(machine);

    // showNextMessage dequeues without a check, so the queue must not be empty when showing is
    // entered.
    auto *show = new QtMaterialSnackbarTransition(showMessageEvent, [this] { return !queue.isEmpty(); });
    show->setTargetState(showing);
    hidden->addTransition(show);
    // The same finished signal serves showing and hiding; a transition reacts only while its
    // source state is active.
    showing->addTransition(slide, &QAbstractAnimation::finished, visible);
    visible->addTransition(timer, &QTimer::timeout, hiding);
    hiding->addTransition(slide, &QAbstractAnimation::finished, hidden);

    connect(hidden, &QState::entered, this, &QtMaterialSnackbar::clearMessage);
    connect(showing, &QState::entered, this, &QtMaterialSnackbar::showNextMessage);
    connect(visible, &QState::entered, timer, qOverload<>(&QTimer::start));
    connect(hiding, &QState::entered, this, [this] { slideTo(1); });
    // Messages added before the machine ran could not be posted to it.
    connect(machine, &QStateMachine::started, this, &QtMaterialSnackbar::postShowIfQueued);

    machine->setInitialState(hidden);
    machine->start();
}

// A stopped machine accepts no events, hence the running check. Once posted, the event belongs to
// the machine.
void QtMaterialSnackbar::postShowIfQueued()
{
    if (machine->isRunning() && !queue.isEmpty())
        machine->postEvent(new QEvent(showMessageEvent));
}

// No start value is set here, so the slide begins at the offset's current value.
void QtMaterialSnackbar::slideTo(qreal target)
{
    slide->stop();
    slide->setEndValue(target);
    slide->start();
}

void QtMaterialSnackbar::showNextMessage()
{
    current = queue.dequeue();
    slideTo(0);
}

void QtMaterialSnackbar::clearMessage()
{
    current.clear();
    update();
    postShowIfQueued();
}
