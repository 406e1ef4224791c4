/*
 * Saves the working directory before switching; `previous` must stay declared ahead of `entered`,
 * since members are initialised in declaration order.
 */
#include "currentdirectory.h"

#include <QDir>

CurrentDirectory::CurrentDirectory(const QString &folder)
    : previous(QDir::currentPath())
    , entered(QDir::setCurrent(folder))
{
}

CurrentDirectory::~CurrentDirectory()
{
    QDir::setCurrent(previous);
}

bool CurrentDirectory::isValid() const
{
    return entered;
}
