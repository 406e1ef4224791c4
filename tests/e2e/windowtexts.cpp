/*
 * Holds the Persian texts and picture stems that the window is expected to show. Those about
 * elevation follow the rights of the running process, so the same expectations serve an elevated
 * and an unelevated run.
 */
#include "windowtexts.h"

#include "elevation.h"

QString forceInstallHint()
{
    return QStringLiteral("شما میتوانید از گزینه نصب اجباری که در پایین آمده برای تست هماهنگی تارنابل با بازی خودتان استفاده کنید، بخاطر داشته باشید در صورت پیش اومدن هرگونه مشکل، میتوانید براحتی تارنابل را حذف کنید. (در صورت هماهنگ بودن نصب اجباری با بازی لطفا به پشتیبانی پیام بدهید تا نسخه بازی شما به لیست پشتیبانی اضافه شود، و یا درصورت عمل نکردن نصب اجباری هم به پشتیبانی خبر دهید تا نسخه مورد نظر به اینستالر اضافه شود.)");
}

QString notElevatedAdvice()
{
    return QStringLiteral("شما برنامه را با دسترسی یوزر باز کردید، بهتره که برای اطمینان از داشتن تمام دسترسی ها، برنامه را با دسترسی ادمین باز کنید؛ البته اینکار اجباری نیست.");
}

QString permissionPicture()
{
    return Platform::isElevated() ? QStringLiteral("Admin2") : QStringLiteral("user");
}

QStringList permissionWarning()
{
    // Empty when elevated, so adding it to the expected lines changes nothing then. It must have
    // as many entries as permissionWarningIcon(), one icon to a line.
    return Platform::isElevated() ? QStringList() : QStringList { notElevatedAdvice() };
}

QStringList permissionWarningIcon()
{
    return Platform::isElevated() ? QStringList() : QStringList { QStringLiteral("user") };
}
