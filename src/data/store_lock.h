#pragma once

#include <QString>
#include <memory>

namespace varnel {

class StoreDir;

// The hold a program has on a store, as a lock on the lock file beside its database. Every
// program that works on the store holds it shared for as long as it runs; work on the file as a
// whole (compaction, restore) needs it alone and holds it exclusive. Locks belong to the open
// file, not to the process, so two holds taken in one program are two holders, as two programs
// would be. A program that ends, however it ends, lets go of its hold.
class StoreLock {
public:
    enum class Mode { Shared, Exclusive };

    // Takes the hold without waiting. Null when another holder is in the way (an exclusive
    // hold for a shared one; any hold for an exclusive one). Throws DbError (CannotOpen) when
    // the lock file cannot be opened or made.
    static std::unique_ptr<StoreLock> tryTake(const StoreDir& dir, Mode mode);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    Mode mode() const { return m_mode; }
    // Raises a shared hold to exclusive in one step, without waiting: nobody can slip in between.
    // False when someone else holds the store; the hold then stays shared.
    bool tryExclusive();
    // Lowers an exclusive hold to shared, again in one step.
    void share();

private:
    StoreLock(int fd, Mode mode, QString path);
    int m_fd;
    Mode m_mode;
    QString m_path;
};

// The store to ourselves for one piece of whole-file work. When the program already holds the
// store (its shared hold is passed in), that hold is raised to exclusive and lowered again at
// the end; otherwise a separate exclusive hold is taken and let go. held() is false when another
// program has the store; nothing may then be done to the file.
class ExclusiveUse {
public:
    ExclusiveUse(const StoreDir& dir, StoreLock* own);
    ~ExclusiveUse();
    ExclusiveUse(const ExclusiveUse&) = delete;
    ExclusiveUse& operator=(const ExclusiveUse&) = delete;
    bool held() const { return m_held; }

private:
    StoreLock* m_own;
    std::unique_ptr<StoreLock> m_separate;
    bool m_held = false;
    bool m_raised = false;
};

} // namespace varnel
