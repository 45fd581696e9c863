#pragma once

namespace varnel {

class Database;

// The version of the tables this program writes. A store with a lower PRAGMA user_version is
// brought up to it when it is opened; a higher one was made by a newer program and is refused.
inline constexpr int SchemaVersion = 4;

// Creates every table, index and counter row of a new store, and the inventory types.
void createSchema(Database& db);

// Brings an opened store to SchemaVersion, one step at a time, each in its own transaction.
// Throws DbError for a store made by a newer program.
void migrate(Database& db);

int schemaVersion(Database& db);

} // namespace varnel
