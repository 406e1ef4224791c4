#pragma once

#include <sys/types.h>

// Sets the process's file mode creation mask for one scope, as the account
// that runs the installer has it (022 under sudo, say), whatever the test's
// own; children started meanwhile inherit it.
class UmaskScope
{
public:
    explicit UmaskScope(mode_t mask);
    ~UmaskScope();
    UmaskScope(const UmaskScope &) = delete;
    UmaskScope &operator=(const UmaskScope &) = delete;

private:
    const mode_t previous;
};
