#pragma once

#include <QString>

// Makes a folder the current directory for one scope, as when the player
// starts the installer there; the previous one comes back on destruction.
class CurrentDirectory
{
public:
    explicit CurrentDirectory(const QString &folder);
    ~CurrentDirectory();

    bool isValid() const;

private:
    QString previous;
    bool entered;
};
