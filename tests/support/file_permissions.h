#pragma once

// Lets a test that runs as root see a file's permissions the way a writer's
// own account does. Root reads and writes any file because it holds the
// capabilities that override permission checks; a process that gives them
// up is refused a file whose mode forbids it, like everyone else. Meant for
// a child process of the test: the capabilities cannot be taken back.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace penwick::test {

// Gives up the capabilities that let the process pass over file permissions
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH). False when that failed.
inline bool GiveUpPermissionOverride() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) {
        return false;
    }
    const __u32 overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    data[0].effective &= ~overrides;
    data[0].permitted &= ~overrides;
    data[0].inheritable &= ~overrides;
    return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace penwick::test
