/*
 * Swaps the process's umask on construction and restores the replaced one on destruction.
 */
#include "umaskscope.h"

#include <sys/stat.h>

UmaskScope::UmaskScope(mode_t mask)
    : previous(::umask(mask))
{
}

UmaskScope::~UmaskScope()
{
    ::umask(previous);
}
