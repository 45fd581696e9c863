#pragma once

#include "maintenance/cleanup_book.h"

#include <QString>
#include <functional>

namespace varnel {

class Database;
class StoreDir;
class StoreLock;

// Work on the store's database file as a whole. Every failure arrives as a Refusal whose
// message is what the person is told (the texts of maintenanceText), and leaves the store as it
// was; none of these ever deletes or overwrites the live file before its replacement is whole
// and checked.

// Copies the store to `target` while it stays in use: an online copy keyed with the store's
// key, written to a temporary file beside the target, checked (it opens with the key and passes
// the engine's quick check, which reads every page) and only then renamed to the target. A failed backup leaves no file
// behind. A target that is a device rather than a file (a tape, /dev/full) gets the checked copy
// written into it. `source` is an open connection to the store. Returns the path written.
QString backupStore(Database& source, const StoreDir& dir, const QString& target, const WorkProgress& progress = {});

// Compacts the store: a new copy without free pages is written beside it, checked (it opens with
// the key, passes the engine's check, holds the same rows in every table) and renamed over the
// live file, so that across a crash the store is the whole old one or the whole new one. A store
// of an earlier version gets this version's page size on the way. The store must be ours alone:
// `own` is the program's shared hold on it (raised to exclusive for the compaction), or null for
// a program that holds none. Other connections of
// this program may stay open: they read on meanwhile, their writes wait for the new file (or are
// refused as busy when that takes longer than the busy timeout), and each opens the new file
// before its next statement. keepGoing is asked now and then; false stops the compaction and
// leaves the store as it was.
void compactStore(const StoreDir& dir, StoreLock* own, const std::function<bool()>& keepGoing = {});

struct RestoreResult {
    QString keptAs; // where the replaced store was kept; empty when the directory held none
};

// Puts a backup in place as the store. The backup is copied beside the store and checked first
// (it opens with the key, passes the integrity check, was made by this or an older version);
// the replaced store is kept beside it under a dated name; the checked copy then takes the
// store's name in one rename, so that the store is always either the old one or the whole new
// one. Needs the store to itself: no program may hold it.
RestoreResult restoreStore(const StoreDir& dir, const QString& backupFile, const WorkProgress& progress = {});

// The cache whole-file work gives the engine, in KiB: with small pages, a big store is read page
// by page several times over without it.
inline constexpr int MaintenanceCacheKib = 64 * 1024;

} // namespace varnel
