/*
 * Checks that a folder can be locked by one holder at a time, both between processes and within
 * one. A forked child takes the lock and reports through a pipe, so the parent tries the folder
 * only when it is known to be held. Other cases follow the lock through moves, release and the
 * start of another program. FolderLock::IsFree() is asked beside the objects' own state, because
 * it tells how the folder looks to others.
 */
#include "platform/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_system.h"
#include "tests/support/temp_home.h"

using penwick::test::MakeScratchFolder;

namespace {

// Runs a child process that takes the lock on folder, tells the parent,
// and holds it until the parent closes the pipe.
struct LockingChild {
    pid_t pid = -1;
    int release_fd = -1;

    // Returns once the child has answered y or n, so the caller needs no delay before trying the
    // lock. An n fails the expectation below.
    explicit LockingChild(const std::string& folder) {
        int ready[2];
        int release[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(release), 0);
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            // If the child kept this write end open, its wait below would not end when the parent
            // closes its own.
            close(release[1]);
            FolderLock lock;
            char ok = lock.Acquire(folder) ? 'y' : 'n';
            (void)!write(ready[1], &ok, 1);
            char ignored;
            (void)!read(release[0], &ignored, 1);
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        char ok = 0;
        EXPECT_EQ(read(ready[0], &ok, 1), 1);
        EXPECT_EQ(ok, 'y');
        close(ready[0]);
        release_fd = release[1];
    }

    // The child leaves through _exit(), which runs no destructors, so its lock ends with the
    // process. The wait makes that certain before the parent tries again.
    void Finish() {
        close(release_fd);
        int status = 0;
        waitpid(pid, &status, 0);
    }
};

}  // namespace

TEST(FolderLock, AnotherProcessHoldingTheFolderKeepsUsOut) {
    std::string folder = MakeScratchFolder("locked");
    LockingChild child(folder);

    FolderLock lock;
    EXPECT_FALSE(lock.Acquire(folder));
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_FALSE(FolderLock::IsFree(folder));

    child.Finish();
    EXPECT_TRUE(lock.Acquire(folder));
    EXPECT_EQ(lock.Path(), folder + "/lock");
}

TEST(FolderLock, SecondLockInTheSameProcessIsRefusedAndReleaseFreesIt) {
    std::string folder = MakeScratchFolder("twice");
    FolderLock first;
    FolderLock second;
    ASSERT_TRUE(first.Acquire(folder));
    // Needs a kind of lock that also conflicts inside one process; POSIX record locks taken with
    // fcntl() belong to the process and would let the second one through.
    EXPECT_FALSE(second.Acquire(folder));
    first.Release();
    EXPECT_TRUE(first.Path().empty());
    EXPECT_TRUE(platform::FileExists(folder + "/lock"));  // the file stays
    EXPECT_TRUE(second.Acquire(folder));
}

TEST(FolderLock, AMovedLockStaysHeldAndAnOverwrittenOneIsReleased) {
    std::string first_folder = MakeScratchFolder("moved_first");
    std::string second_folder = MakeScratchFolder("moved_second");
    FolderLock first;
    ASSERT_TRUE(first.Acquire(first_folder));
    FolderLock moved(std::move(first));
    EXPECT_FALSE(first.IsHeld());
    EXPECT_TRUE(moved.IsHeld());
    EXPECT_EQ(moved.Path(), first_folder + "/lock");
    EXPECT_FALSE(FolderLock::IsFree(first_folder));

    FolderLock second;
    ASSERT_TRUE(second.Acquire(second_folder));
    // Assigning has to give up the first folder's lock before or while taking over the second, or
    // the first would stay locked with no object left to release it.
    moved = std::move(second);
    EXPECT_TRUE(FolderLock::IsFree(first_folder)) << "the lock held before is given up";
    EXPECT_FALSE(FolderLock::IsFree(second_folder));
    EXPECT_EQ(moved.Path(), second_folder + "/lock");
    first.Release();  // a moved-from lock holds nothing
    EXPECT_FALSE(FolderLock::IsFree(second_folder));
}

TEST(FolderLock, ReleasingALockNeverTakenDoesNothing) {
    FolderLock lock;
    lock.Release();
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_TRUE(lock.Path().empty());
}

TEST(FolderLock, ReadOnlyLockFileIsMadeWritableAndTaken) {
    std::string folder = MakeScratchFolder("readonly");
    penwick::test::WriteFile(folder + "/lock", "");
    chmod((folder + "/lock").c_str(), 0444);
    FolderLock lock;
    EXPECT_TRUE(lock.Acquire(folder));
}

TEST(FolderLock, MissingFolderIsNotTaken) {
    FolderLock lock;
    EXPECT_FALSE(lock.Acquire(penwick::test::HomeFolder() + "/no/such/folder"));
}

TEST(FolderLock, LockIsNotInheritedByStartedPrograms) {
    std::string folder = MakeScratchFolder("cloexec");
    FolderLock lock;
    ASSERT_TRUE(lock.Acquire(folder));
    // A child that executes another program must not keep the lock alive:
    // the descriptor is closed on exec.
    pid_t pid = fork();
    if (pid == 0) {
        // The shell lists its own open descriptors and exits with 1 if one leads to a file named
        // lock, else with 0.
        execl("/bin/sh", "sh", "-c", "ls -l /proc/self/fd | grep -q '/lock$' && exit 1; exit 0",
              static_cast<char*>(nullptr));
        // Reached only when the shell could not be started; 2 keeps that apart from an inherited
        // lock.
        _exit(2);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
