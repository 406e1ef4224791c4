#pragma once

#include <string>

namespace Platform {

// A name claimed for the current user until the object goes or the process
// ends, however it ends: the kernel drops the claim itself, and no environment
// variable moves where it lives. On Linux an abstract socket, which the
// process's children do not inherit; elsewhere nothing is held and every
// claim succeeds.
class UserLock final
{
public:
    explicit UserLock(const std::string &name);
    ~UserLock();
    UserLock(const UserLock &) = delete;
    UserLock &operator=(const UserLock &) = delete;

    // False while another holder has the name.
    bool tryAcquire();
    // False where nothing is held and every claim succeeds.
    static bool isHeldHere();

private:
    std::string name;
    int handle = -1;
};

} // namespace Platform
