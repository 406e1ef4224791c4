#pragma once

#include "questionanswerer.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class Installer;
class QMessageBox;

// The built main window, started in the current directory as the player
// starts it, and read back through the object names of its form.
class WindowDriver
{
public:
    WindowDriver();
    ~WindowDriver();

    QWidget *window() const;
    template <class T>
    T *find(const QString &name) const
    {
        return window()->findChild<T *>(name);
    }

    // The shown page of app_pages and the shown pane of stackedChecks, once
    // no slide is under way.
    QString page() const;
    QString pane() const;
    bool waitForPage(const QString &name, int timeout = 20000) const;
    bool waitForPane(const QString &name, int timeout = 20000) const;
    // Until the worker thread has stopped: then the window closes without a question.
    bool waitForWorker(int timeout = 20000) const;

    QStringList logLines() const;
    QStringList warningLines() const;
    // The picture stem of each warning line's icon, matched against the resources.
    QStringList warningIcons() const;
    // The picture stem that a row's style sheet shows, empty when none.
    QString rowPicture(const QString &row) const;

    QString text(const QString &widget) const;
    QString toolTip(const QString &widget) const;
    bool isEnabled(const QString &widget) const;
    bool isShown(const QString &widget) const;

    // A left press and release, as the player gives it.
    void click(const QString &button) const;
    // Closes the window and hands the question that asks first to answer;
    // whether a question came.
    bool closeAnswering(const std::function<void(QMessageBox *)> &answer) const;

    // The accent strip of a stage button, as painted while active.
    QColor accent(const QString &stageButton) const;
    // The start page's bar, gone once the process page has been prepared.
    QColor barColour() const;
    bool barExists() const;
    // Whether the process page's ring paints its arc in this colour.
    bool ringShows(const QColor &colour) const;
    int ringValue() const;
    // The window's two-second timers (progress bar removal, finish page) not yet fired.
    int pendingWindowTimers() const;

    // Saves the window as painted when SCREENSHOT_DIR names a folder.
    void screenshot(const QString &name) const;

private:
    QStringList listLines(const QString &list) const;

    const QuestionAnswerer unanswered;
    std::unique_ptr<Installer> installer;
};
