/*
 * Translates analysis results into changes on the start page. startup_analyzer_callback() receives
 * a step and its status, and outcomeOf() passes the status to the function for that step, which
 * describes the effect in a StepOutcome without touching a widget. The callback then applies that
 * description: row picture, warning line, passed count, operation and bar colour. The count and
 * the operation stay in the window for after_startup_analyze(), which decides from them whether
 * the run can go on.
 */
#include "installer.h"

#include "obscuredtext.h"
#include "qtmaterialcircularprogress.h"
#include "qtmaterialprogress.h"

#include <QIcon>
#include <QListWidgetItem>

#include <array>

namespace {

// The head of the status picture's style sheet; the tail names the picture.
const unsigned char statusIconStyleHead[] = {
    0x84, 0xe3, 0xd4, 0x24, 0x58, 0x62, 0x03, 0xef, 0xed, 0xda, 0xb8, 0x8e,
    0x21, 0x1a, 0x37, 0x17, 0xf9, 0xd3, 0xee, 0xd4, 0x71, 0x53, 0x32, 0x1b,
    0xe8, 0xdc, 0xa2, 0x99, 0x65, 0x4e, 0x64, 0x0b, 0xe8, 0xca, 0xaa, 0x96,
    0x39, 0x02, 0x35, 0x12, 0x1e, 0xf0, 0xce, 0xac, 0x9a, 0x68, 0x5c, 0x36,
    0x03, 0xad, 0x95, 0xb6, 0x92, 0x71, 0x5a, 0x37, 0x1d, 0xe1, 0xd8, 0xa2,
    0x8f, 0x27, 0x5b, 0x2d, 0x17, 0xe3, 0xc4, 0xb0, 0xd9, 0x22, 0x4f, 0x2f,
    0x72, 0x0c, 0xf8, 0xcc, 0xbe, 0x9b, 0x6d, 0x03, 0x77, 0x14, 0xf4, 0xd7,
    0xb8, 0x95, 0x63, 0x5f, 0x3a, 0x00, 0xe9, 0x81, 0xbb, 0x85, 0x7a, 0x41,
    0x33, 0x0f, 0xea, 0xca, 0xf9, 0xc2, 0x62, 0x45, 0x51, 0x2a, 0x18, 0xee,
    0x80,
};

// The text is decoded on the first call and kept for later ones, so the returned reference stays
// valid until the program ends.
const QString &statusIconStyleTemplate()
{
    static const QString style = revealText(statusIconStyleHead, int(sizeof statusIconStyleHead))
        + QStringLiteral(" background-image: url(:/png/images/png/%2.png); }");
    return style;
}

const QColor redBar(QStringLiteral("#ff0004"));
const QColor yellowBar(QStringLiteral("#ffff00"));

// Where the start page's bar stands once each step has reported.
constexpr std::array<int, 6> rowProgress { 10, 20, 40, 60, 80, 100 };

// Keep leaves whatever colour an earlier step set, so a later step without complaints does not
// hide a red bar.
enum class BarColour { Keep, Yellow, Red };

// What one analysis result changes on the start page.
struct StepOutcome
{
    QString picture;      // empty: the row stays without a picture
    QString warningIcon;  // picture stem of the warning line's icon
    QString warning;      // empty: no warning line
    BarColour bar = BarColour::Keep;
    bool passes = false;  // counts towards passedChecks
    // Needed beside operation because OpNone is itself a valid value: without the flag, a step
    // that has no say would reset operationType.
    bool setsOperation = false;
    OperationType operation = OpNone;
};

StepOutcome picture(const QString &stem)
{
    StepOutcome outcome;
    outcome.picture = stem;
    return outcome;
}

// An empty stem is allowed and gives a warning line with no row picture, as updateOutcome() uses
// it.
StepOutcome warned(const QString &stem, const QString &iconStem, const QString &text, BarColour bar)
{
    StepOutcome outcome = picture(stem);
    outcome.warningIcon = iconStem;
    outcome.warning = text;
    outcome.bar = bar;
    return outcome;
}

// Takes its argument by value and returns the changed copy, so it can wrap the result of picture()
// or warned() directly.
StepOutcome withOperation(StepOutcome outcome, OperationType operation)
{
    outcome.setsOperation = true;
    outcome.operation = operation;
    return outcome;
}

// Used for the game being found and for sufficient space. Using it for another step would upset
// the comparison with 2 in after_startup_analyze().
StepOutcome passed(const QString &stem)
{
    StepOutcome outcome = picture(stem);
    outcome.passes = true;
    return outcome;
}

// The common ending of the two unknown-files warnings. It tells the user about the forced install,
// and after_startup_analyze() shows that button for the same two results.
QString forceInstallHint()
{
    return QStringLiteral("شما میتوانید از گزینه نصب اجباری که در پایین آمده برای تست هماهنگی تارنابل با بازی خودتان استفاده کنید، بخاطر داشته باشید در صورت پیش اومدن هرگونه مشکل، میتوانید براحتی تارنابل را حذف کنید. (در صورت هماهنگ بودن نصب اجباری با بازی لطفا به پشتیبانی پیام بدهید تا نسخه بازی شما به لیست پشتیبانی اضافه شود، و یا درصورت عمل نکردن نصب اجباری هم به پشتیبانی خبر دهید تا نسخه مورد نظر به اینستالر اضافه شود.)");
}

StepOutcome gameExistOutcome(int status)
{
    switch (status) {
    case 1:
        return passed(QStringLiteral("ok"));
    case 0:
        return warned(QStringLiteral("error"), QStringLiteral("error"),
                      QStringLiteral("بازی در پوشه ایی که برنامه را در آن قرار دادید پیدا نشد."), BarColour::Red);
    // The spinner still goes and the bar still advances, but the check is not counted, so the run
    // ends with the blocking notice.
    default:
        return {};
    }
}

// Chooses among the pictures for recognised game files by the state of the executable; a value
// outside the three known ones shows the error picture.
QString executablePicture(qint16 exeCheck)
{
    switch (exeCheck) {
    case ExeMissing:
        return QStringLiteral("ok_no_exe");
    case ExeUnknown:
        return QStringLiteral("ok_exe_but_not_matched");
    case ExeSupported:
        return QStringLiteral("ok_gold");
    default:
        return QStringLiteral("error");
    }
}

StepOutcome supportGameOutcome(int status)
{
    // One int carries two answers, the state of the game files and that of the executable, and
    // these helpers separate them. The executable's part matters only when the files are all
    // unpatched or all patched; the other cases ignore it. This step picks no operation, which is
    // left to detectOperationOutcome().
    const auto fileOutcome = static_cast<qint16>(supportOutcome(status));
    const auto exeCheck = static_cast<qint16>(supportExeCheck(status));
    switch (fileOutcome) {
    case AllUnpatched:
    case AllPatched:
        return picture(executablePicture(exeCheck));
    case AllUnknown:
        return picture(QStringLiteral("question_mark"));
    case UnpatchedAndUnknown:
        return picture(QStringLiteral("question_mark_mixed_files"));
    case PartlyPatched:
        return picture(QStringLiteral("exclamation_mark"));
    case SupportSkipped:
        return picture(QStringLiteral("error"));
    case SupportUnreadable:
        return warned(QStringLiteral("hash_error"), QStringLiteral("hash_error"),
                      QStringLiteral("در بررسی فایل های بازی شما مشکل ناشناخته ایی پیش آمده، لطفا برنامه رو ببندید و مجدد امتحان کنید. همچنین به این نکته ها نیز توجه کنید:\n- دقت کنید که برنامه دسترسی نوشتن در این پوشه را داشته باشد.\n- بازی حتما بسته باشه و فایل های بازی در هیچ برنامه ی دیگه ایی باز نباشد."), BarColour::Red);
    default:
        return {};
    }
}

// Sets the operation for the rest of the run. For example, PartlyPatched gives the exclamation
// mark, a red bar and OpRepair, while AllUnpatched gives the install picture, an unchanged bar and
// OpInstall.
StepOutcome detectOperationOutcome(int status)
{
    switch (status) {
    case AllUnpatched:
        return withOperation(picture(QStringLiteral("install")), OpInstall);
    case AllPatched:
        return withOperation(picture(QStringLiteral("uninstall")), OpUninstall);
    case AllUnknown:
        // Yellow marks a run that can go on, but only if the user chooses the forced install.
        return withOperation(warned(QStringLiteral("question_mark"), QStringLiteral("question_mark"),
                                    QStringLiteral("تمام فایل های بازی شما ناشناخته هستند، %1").arg(forceInstallHint()), BarColour::Yellow),
                             OpForceInstall);
    case UnpatchedAndUnknown:
        return withOperation(warned(QStringLiteral("question_mark_mixed_files"),
                                    QStringLiteral("question_mark_mixed_files"),
                                    QStringLiteral("برخی از فایل های بازی شما ناشناخته هستند، %1").arg(forceInstallHint()), BarColour::Yellow),
                             OpForceInstall);
    case PartlyPatched:
        return withOperation(warned(QStringLiteral("exclamation_mark"), QStringLiteral("exclamation_mark"),
                                    QStringLiteral("فایل های بازی شما آسیب دیده است، برنامه سعی بر فیکس این مشکل میکند."), BarColour::Red),
                             OpRepair);
    case CheckUnreadable:
    case CheckSkipped: {
        // The reason goes into the list after the analysis, with the blocking line.
        StepOutcome outcome = withOperation(picture(QStringLiteral("error")), OpError);
        outcome.bar = BarColour::Red;
        return outcome;
    }
    // operationType keeps its earlier value, OpNone at the start, and that value blocks the run.
    default:
        return {};
    }
}

// The status is 0 for enough space, -1 for a drive that cannot be written to, and otherwise the
// free megabytes with a minus sign. The test for -1 must come before the general case, which would
// show it as an amount.
StepOutcome requiredSpaceOutcome(int status)
{
    if (status == 0)
        return passed(QStringLiteral("ok"));
    if (status == -1)
        return warned(QStringLiteral("error"), QStringLiteral("error"), QStringLiteral("برنامه اجازه نوشتن روی درایوی که داخلش قرار دارد را ندارد. دقت کنید که درایو محافظت شده نباشد."), BarColour::Red);
    // The sign is turned back for display: a status of -350 appears as 350 megabytes free. The
    // required amount is converted with 1000000 bytes to the megabyte.
    return warned(QStringLiteral("error"), QStringLiteral("error"),
                  QStringLiteral("فضای مورد نیاز برای نصب روی این درایو/پوشه وجود ندارد، شما حداقل به %1 مگابایت فضا نیاز دارید، اما فقط %2 مگابایت فضا دارید.")
                      .arg(QString::number(requiredFreeBytes / 1000000), QString::number(-status)),
                  BarColour::Red);
}

StepOutcome permissionOutcome(int status)
{
    // Running without elevation is advice, so the bar keeps its colour.
    switch (status) {
    // Neither answer here counts towards passedChecks, so missing elevation does not stop the run.
    case 0:
        return warned(QStringLiteral("user"), QStringLiteral("user"), QStringLiteral("شما برنامه را با دسترسی یوزر باز کردید، بهتره که برای اطمینان از داشتن تمام دسترسی ها، برنامه را با دسترسی ادمین باز کنید؛ البته اینکار اجباری نیست."), BarColour::Keep);
    case 1:
        return picture(QStringLiteral("Admin2"));
    default:
        return {};
    }
}

// A missing connection adds a line but leaves the bar's colour, the count and the operation alone,
// so the installer can be used offline.
StepOutcome updateOutcome(int status)
{
    switch (status) {
    case ConnInternet:
        return picture(QStringLiteral("noUpdate"));
    case ConnNone:
        return warned(QStringLiteral("noInternet"), QStringLiteral("noInternet"), QStringLiteral("شما به یک شبکه اینترنت متصل نیستید، لطفا برای بررسی آپدیت ها به اینترنت متصل شوید."),
                      BarColour::Keep);
    case ConnLocalOnly:
        return warned(QStringLiteral("localInternet"), QStringLiteral("localInternet"), QStringLiteral("شما به یک شبکه معتبر اینترنت متصل نیستید، لطفا برای بررسی آپدیت ها به اینترنت متصل شوید."),
                      BarColour::Keep);
    // No picture suits an unknown result, so the row keeps its present style and just the list
    // gets a line.
    default:
        return warned(QString(), QStringLiteral("error"), QStringLiteral("در هنگام بررسی اتصال اینترنت شما یک مشکل ناشناخته پیش آمده، لطفا مجدد امتحان کنید و درصورت تکرار مجدد این مشکل با پشتیبانی تماس بگیرید."), BarColour::Keep);
    }
}

StepOutcome outcomeOf(quint8 level, int status)
{
    switch (level) {
    case GameExist:
        return gameExistOutcome(status);
    case SupportGame:
        return supportGameOutcome(status);
    case DetectOperation:
        return detectOperationOutcome(status);
    case RequiredSpace:
        return requiredSpaceOutcome(status);
    case InstallerPermission:
        return permissionOutcome(status);
    // Stands for InstallerUpdate. The caller has already turned away larger steps; another caller
    // would need the same check.
    default:
        return updateOutcome(status);
    }
}

// The three translated states show the same word and differ in colour. NotTranslated shares cyan
// with TranslatedCyan, so there the word tells them apart.
enum TranslationStatus : quint8 {
    NotTranslated = 0,
    TranslatedCyan = 1,
    TranslatedLightBlue = 2,
    TranslatedGreen = 3,
};

// Subtitles, the other texts, Persian dubbing.
constexpr std::array<TranslationStatus, 3> statusLabelValues { TranslatedGreen, TranslatedGreen, NotTranslated };

void showTranslationStatus(QLabel *label, TranslationStatus status)
{
    switch (status) {
    case NotTranslated:
        label->setText(QStringLiteral("خیر"));
        label->setStyleSheet(QStringLiteral("QLabel { color : %1; }").arg(QStringLiteral("cyan")));
        break;
    case TranslatedCyan:
        label->setText(QStringLiteral("فارسی"));
        label->setStyleSheet(QStringLiteral("QLabel { color : cyan; }"));
        break;
    case TranslatedLightBlue:
        label->setText(QStringLiteral("فارسی"));
        label->setStyleSheet(QStringLiteral("QLabel { color : #52dfff; }"));
        break;
    case TranslatedGreen:
        label->setText(QStringLiteral("فارسی"));
        label->setStyleSheet(QStringLiteral("QLabel { color : green; }"));
        break;
    }
}

} // namespace

void Installer::startup_analyzer_callback(SAnalyzer level, int status)
{
    // step indexes rowProgress and statusWidgets, which have six entries, so a value beyond
    // InstallerUpdate has to stop here. Being unsigned, it cannot fall below zero.
    const auto step = static_cast<quint8>(level);
    if (step > InstallerUpdate)
        return;

    // The order must match the step numbers and the frames in setup_spinners(); a swapped pair
    // would show one step's result on another's row.
    const std::array<QWidget *, 6> statusWidgets { ui.Game_exist, ui.support_game, ui.detect_operation,
                                                    ui.Required_space, ui.Installer_permision, ui.Installer_update };
    // Steps 0 to 4 have a spinner, while the last one has a text to clear. Deleting the spinner
    // also takes it out of its frame, and the null makes a repeated report harmless, since
    // deleting null does nothing.
    if (step < spinners.size()) {
        delete spinners[step];
        spinners[step] = nullptr;
    } else {
        ui.Installer_update->setText(QString());
    }
    // The bar follows the step number and not the result: step 3 sets it to 60 even if the space
    // is too small.
    ui.progressBar->setValue(rowProgress[step]);

    const StepOutcome outcome = outcomeOf(step, status);
    QWidget *row = statusWidgets[step];
    if (!outcome.picture.isEmpty())
        row->setStyleSheet(status_icon_style(row->objectName(), outcome.picture));
    if (!outcome.warning.isEmpty())
        add_warning(outcome.warningIcon, outcome.warning);
    if (outcome.passes)
        ++passedChecks;
    if (outcome.setsOperation)
        operationType = outcome.operation;
    if (outcome.bar == BarColour::Red)
        turn_progress_red();
    else if (outcome.bar == BarColour::Yellow)
        ui.progressBar->setProgressColor(yellowBar);
}

QString Installer::status_icon_style(const QString &objectName, const QString &stem)
{
    // The two-argument arg() fills both places in one pass, so a percent sign in the object name
    // is not taken for a place marker.
    return statusIconStyleTemplate().arg(objectName, stem);
}

void Installer::update_status_labels()
{
    // Paired by index with statusLabelValues, so both lists have to keep the same order.
    const std::array<QLabel *, 3> labels { ui.status_sub, ui.status_texts, ui.status_dub };
    for (std::size_t i = 0; i < labels.size(); ++i)
        showTranslationStatus(labels[i], statusLabelValues[i]);
}

void Installer::add_warning(const QString &iconStem, const QString &text)
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/png/images/png/%1.png").arg(iconStem), QSize(), QIcon::Normal, QIcon::Off);
    // Passing the list as parent appends the item and gives the list ownership, so the pointer
    // need not be kept.
    new QListWidgetItem(icon, text, ui.warnings);
}

void Installer::turn_progress_red()
{
    // Several steps can ask for red; the colour is set again only if the bar shows another one.
    if (ui.progressBar->progressColor() != redBar)
        ui.progressBar->setProgressColor(redBar);
}
