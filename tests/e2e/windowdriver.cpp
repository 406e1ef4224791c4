/*
 * Builds and shows the installer window, then lets a test read and press it through the object
 * names of its widgets. Readers look their widget up afresh through find() and turn a missing one
 * into a marker value, such as an empty list, an invalid colour or -1, so the test sees a failed
 * comparison and not a null pointer. The waiting methods keep the event loop running, which
 * slides, timers and the worker's signals need, so a page or pane is best read after such a wait.
 * Screenshots are taken only on request through the environment.
 */
#include "windowdriver.h"

#include "circularprogress.h"
#include "installer.h"
#include "leftmenubutton.h"
#include "qcustomstackedwidget.h"
#include "qtmaterialprogress.h"
#include "workerthread.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>

namespace {

// File names, without folder and extension, that warningIcons() tries for each line. An icon whose
// picture is not listed here comes back as an empty stem.
const QStringList warningStems { QStringLiteral("error"), QStringLiteral("hash_error"),
                                 QStringLiteral("question_mark"), QStringLiteral("question_mark_mixed_files"),
                                 QStringLiteral("exclamation_mark"), QStringLiteral("user"),
                                 QStringLiteral("noInternet"), QStringLiteral("localInternet") };

// Brings both sides of a comparison to the same size and pixel format, since QImage treats images
// of different formats as unequal even when they look alike.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
}

QString shownOf(const QCustomStackedWidget *stack)
{
    // The stack changes its current page only when the slide has ended.
    return stack && stack->currentWidget() ? stack->currentWidget()->objectName() : QString();
}

} // namespace

WindowDriver::WindowDriver()
{
    // As main() does before it builds the window.
    static const bool fontsRegistered = [] {
        for (const char *font : { ":/font/Resource/font/Vazir.ttf", ":/font/Resource/font/Vazir-Black.ttf",
                                  ":/font/Resource/font/YekanBakh.ttf" })
            QFontDatabase::addApplicationFont(QString::fromLatin1(font));
        // The value itself is not used. It gives the static something to hold, so the lambda runs
        // for the first driver in the process and not again for later ones.
        return true;
    }();
    Q_UNUSED(fontsRegistered)
    installer.reset(new Installer);
    installer->show();
}

// Defined here because deleting through the unique_ptr needs the complete Installer, which the
// header only forward declares. The members go in reverse order, so the window is destroyed before
// unanswered.
WindowDriver::~WindowDriver() = default;

QWidget *WindowDriver::window() const
{
    return installer.get();
}

QString WindowDriver::page() const
{
    return shownOf(find<QCustomStackedWidget>(QStringLiteral("app_pages")));
}

QString WindowDriver::pane() const
{
    return shownOf(find<QCustomStackedWidget>(QStringLiteral("stackedChecks")));
}

bool WindowDriver::waitForPage(const QString &name, int timeout) const
{
    // The condition is evaluated again while events are processed, so each try finds the page that
    // is current at that moment. The result is false once the timeout has passed.
    return QTest::qWaitFor([&] { return page() == name; }, timeout);
}

bool WindowDriver::waitForPane(const QString &name, int timeout) const
{
    return QTest::qWaitFor([&] { return pane() == name; }, timeout);
}

bool WindowDriver::waitForWorker(int timeout) const
{
    // The leading colons pick the free function; without them the name would resolve to this
    // method, which takes no window.
    return ::waitForWorker(*installer, timeout);
}

QStringList WindowDriver::listLines(const QString &list) const
{
    QStringList lines;
    const auto *widget = find<QListWidget>(list);
    // A missing list stops the loop at once and gives the same empty result as a list without
    // lines.
    for (int i = 0; widget && i < widget->count(); ++i)
        lines << widget->item(i)->text();
    return lines;
}

QStringList WindowDriver::logLines() const
{
    return listLines(QStringLiteral("Logger"));
}

QStringList WindowDriver::warningLines() const
{
    return listLines(QStringLiteral("warnings"));
}

QStringList WindowDriver::warningIcons() const
{
    QStringList stems;
    const auto *list = find<QListWidget>(QStringLiteral("warnings"));
    for (int i = 0; list && i < list->count(); ++i) {
        const QImage shown = iconImage(list->item(i)->icon());
        QString match;
        for (const QString &stem : warningStems) {
            if (iconImage(QIcon(QStringLiteral(":/png/images/png/%1.png").arg(stem))) == shown)
                match = stem;
        }
        // Added even when nothing matched, so that the stem at an index belongs to the line at the
        // same index in warningLines().
        stems << match;
    }
    return stems;
}

QString WindowDriver::rowPicture(const QString &row) const
{
    const auto *widget = find<QWidget>(row);
    if (!widget)
        return QStringLiteral("<no row>");
    const QString style = widget->styleSheet();
    if (style.isEmpty())
        return QString();
    // The space after the name keeps row1 from accepting a sheet written for row10. A sheet for
    // row1 that contains url(:/png/images/png/user.png) passes and gives user.
    if (!style.startsWith(QStringLiteral("#%1 ").arg(row)))
        return QStringLiteral("<other widget>");
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("url\\(:/png/images/png/(\\w+)\\.png\\)")).match(style);
    return match.hasMatch() ? match.captured(1) : QStringLiteral("<no picture>");
}

QString WindowDriver::text(const QString &widget) const
{
    // Buttons and labels share no base class with a text(), so each kind is tried in turn.
    if (const auto *button = find<QAbstractButton>(widget))
        return button->text();
    if (const auto *label = find<QLabel>(widget))
        return label->text();
    return QStringLiteral("<no widget>");
}

QString WindowDriver::toolTip(const QString &widget) const
{
    const auto *found = find<QWidget>(widget);
    return found ? found->toolTip() : QStringLiteral("<no widget>");
}

bool WindowDriver::isEnabled(const QString &widget) const
{
    const auto *found = find<QWidget>(widget);
    return found && found->isEnabled();
}

bool WindowDriver::isShown(const QString &widget) const
{
    const auto *found = find<QWidget>(widget);
    // Asks whether the widget itself was hidden, not whether it can be seen now. A widget on a
    // page that is not current still counts as shown unless it was hidden on its own.
    return found && !found->isHidden();
}

void WindowDriver::click(const QString &button) const
{
    auto *found = find<QWidget>(button);
    // qFail() records the failure and returns, so the click must stay in the else branch. The
    // calling test goes on running after this.
    if (!found)
        QTest::qFail(qPrintable(QStringLiteral("no button %1").arg(button)), __FILE__, __LINE__);
    else
        QTest::mouseClick(found, Qt::LeftButton, Qt::NoModifier, found->rect().center());
}

QColor WindowDriver::accent(const QString &stageButton) const
{
    auto *button = find<LeftMenuButton>(stageButton);
    if (!button)
        return {};
    // Only an active button paints its strip; three pixels of it show at x 4 to 6.
    const bool wasActive = button->isActive();
    button->setActive(true);
    // grab() paints the button at once into a pixmap, so the active state has to be set before it
    // and can be put back right after.
    const QImage image = button->grab().toImage();
    button->setActive(wasActive);
    return image.pixelColor(5, image.height() / 2);
}

QColor WindowDriver::barColour() const
{
    // Differs only in case from the name of the ring on the process page. Object names are
    // compared case-sensitively, so the two must not be mixed up.
    const auto *bar = find<QtMaterialProgress>(QStringLiteral("progressBar"));
    return bar ? bar->progressColor() : QColor();
}

bool WindowDriver::barExists() const
{
    return find<QtMaterialProgress>(QStringLiteral("progressBar")) != nullptr;
}

bool WindowDriver::ringShows(const QColor &colour) const
{
    auto *ring = find<CircularProgress>(QStringLiteral("progressbar"));
    if (!ring)
        return false;
    const QImage image = ring->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The arc starts at the bottom of the ring, so its start lies on the centre line below the middle.
    const int x = image.width() / 2 - 3;
    // Walks down one column, from the middle to the bottom edge. In an image 100 wide and 100 high
    // that is x 47, y 50 to 99. The colour must match exactly, so a pixel blended by smoothing
    // does not count.
    for (int y = image.height() / 2; y < image.height(); ++y) {
        if (image.pixelColor(x, y) == colour)
            return true;
    }
    return false;
}

int WindowDriver::ringValue() const
{
    const auto *ring = find<CircularProgress>(QStringLiteral("progressbar"));
    return ring ? ring->progress() : -1;
}

int WindowDriver::pendingWindowTimers() const
{
    // QTimer::singleShot with a context parks a QSingleShotTimer under the
    // GUI thread's dispatcher until it fires; the window starts no others.
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    int pending = 0;
    for (QObject *child : dispatcher->children()) {
        // The timer class is private to Qt, so it can only be recognised by its class name.
        if (qstrcmp(child->metaObject()->className(), "QSingleShotTimer") != 0)
            continue;
        // Only intervals of exactly 2000 ms are counted. A window timer given another interval
        // would drop out of the count.
        for (const QAbstractEventDispatcher::TimerInfo &timer : dispatcher->registeredTimers(child))
            pending += timer.interval == 2000 ? 1 : 0;
    }
    return pending;
}

bool WindowDriver::closeAnswering(const std::function<void(QMessageBox *)> &answer) const
{
    // Has to exist before close(), because the question is asked while that call is still running.
    // Whether one came is known only after it returns.
    const QuestionAnswerer answering(answer);
    installer->close();
    return answering.asked();
}

void WindowDriver::screenshot(const QString &name) const
{
    const QString folder = qEnvironmentVariable("SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    // Creates missing parent folders too, and does no harm when the folder is already there.
    QDir().mkpath(folder);
    installer->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
