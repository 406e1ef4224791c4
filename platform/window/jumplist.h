#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#ifdef Q_OS_WIN
#include <QWinJumpList>
#endif

namespace Platform {

struct JumpListTask
{
    QString title;
    QString program;
    QStringList arguments;
};

// The Tasks category of the taskbar jump list, committed when the list goes
// out of scope. Where there is no taskbar jump list the last committed tasks
// are kept so that they can be read back.
class JumpList final
{
public:
    JumpList();
    ~JumpList();

    void addLink(const QString &title, const QString &program, const QStringList &arguments);
    void setTasksVisible(bool visible);

#ifndef Q_OS_WIN
    static QVector<JumpListTask> committedTasks();
#endif

private:
    Q_DISABLE_COPY(JumpList)

#ifdef Q_OS_WIN
    QWinJumpList list;
#else
    QVector<JumpListTask> tasks;
    bool tasksVisible = false;
#endif
};

} // namespace Platform
