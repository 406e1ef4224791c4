/*
 * Gathers jump list tasks: on Windows in QWinJumpList's tasks category, elsewhere in a member that
 * the destructor publishes to a process-wide list for committedTasks() to read.
 */
#include "jumplist.h"

#ifdef Q_OS_WIN
#include <QWinJumpListCategory>
#endif

namespace Platform {

#ifdef Q_OS_WIN

JumpList::JumpList() = default;

// QWinJumpList commits itself when destroyed.
JumpList::~JumpList() = default;

void JumpList::addLink(const QString &title, const QString &program, const QStringList &arguments)
{
    list.tasks()->addLink(title, program, arguments);
}

void JumpList::setTasksVisible(bool visible)
{
    list.tasks()->setVisible(visible);
}

#else

namespace {

QVector<JumpListTask> &committed()
{
    static QVector<JumpListTask> tasks;
    return tasks;
}

} // namespace

JumpList::JumpList() = default;

JumpList::~JumpList()
{
    // Replaces what an earlier JumpList committed instead of adding to it; with the tasks hidden,
    // the committed list becomes empty.
    committed() = tasksVisible ? tasks : QVector<JumpListTask>();
}

void JumpList::addLink(const QString &title, const QString &program, const QStringList &arguments)
{
    tasks.append({title, program, arguments});
}

void JumpList::setTasksVisible(bool visible)
{
    tasksVisible = visible;
}

QVector<JumpListTask> JumpList::committedTasks()
{
    return committed();
}

#endif

} // namespace Platform
