// Root passes every file permission check through two capabilities. Without them it is bound by
// a file's mode bits like any user, so tests of a refused open or create hold when run as root.
#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

inline constexpr int kPermissionOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};

// The calling thread does without the overrides for the life of the object. They stay in its
// permitted set, so they come back afterwards; other threads keep theirs.
class PermissionsBind {
public:
    PermissionsBind()
    {
        if (::syscall(SYS_capget, &fHeader, fSaved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {fSaved[0], fSaved[1]};
        for (int capability : kPermissionOverrides)
            reduced[capability / 32].effective &= ~(1u << (capability % 32));
        fDropped = ::syscall(SYS_capset, &fHeader, reduced) == 0;
    }
    ~PermissionsBind()
    {
        if (fDropped)
            ::syscall(SYS_capset, &fHeader, fSaved);
    }
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;

private:
    __user_cap_header_struct fHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct fSaved[2]{};
    bool fDropped = false;
};

// Whether a file's mode bits bind the calling thread under PermissionsBind; not so for a root
// that keeps its overrides all the same. probePath: a file name free to be created and removed.
inline bool PermissionsBindHere(const char* probePath)
{
    const PermissionsBind bind;
    const int created = ::open(probePath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0400);
    if (created < 0)
        return false;
    ::close(created);
    const int reopened = ::open(probePath, O_WRONLY | O_CLOEXEC);
    if (reopened >= 0)
        ::close(reopened);
    ::unlink(probePath);
    return reopened < 0;
}

// In a child between fork and exec: a program started as root gets no overrides at all.
inline void DropPermissionOverridesForGood()
{
    for (int capability : kPermissionOverrides)
        ::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
}
