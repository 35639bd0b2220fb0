/*
 * Builds the schema's migrations and the recording-attach statement for a dialect, and applies the
 * migrations. Migrate runs at most one migration per exclusive transaction and rereads the stored
 * version each time, so a migration's position in the Migrations list is the schema version it
 * starts from. RefuseNewerSchema stops the loop when the database is ahead of that list.
 */
#include "schema.h"

#include <stdexcept>

namespace vontra::scores::sql {

std::vector<std::string> Migrations(const Dialect& dialect) {
  const std::string id(dialect.idColumn);
  const std::string bytes(dialect.bytes);
  return {
      "CREATE TABLE results (id " + id +
          ", name TEXT NOT NULL, score INTEGER NOT NULL, extra TEXT NOT NULL, "
          "address TEXT NOT NULL, created BIGINT NOT NULL);"
          "CREATE INDEX results_by_time ON results (created);"
          "CREATE INDEX results_by_sender ON results (address, name, score, created);"
          "CREATE INDEX results_by_name ON results (name, score DESC, id)",
      // The table is ranked in memory now; the index only slowed the writes.
      "DROP INDEX results_by_name",
      // A result's recording and its verification: state queued, running, verified, rejected
      // or unverifiable; reason the short word why; detail the verifier's own line.
      "CREATE TABLE recordings (result_id BIGINT PRIMARY KEY REFERENCES results (id), body " +
          bytes +
          " NOT NULL, received BIGINT NOT NULL, state TEXT NOT NULL, reason TEXT NOT NULL "
          "DEFAULT '', detail TEXT NOT NULL DEFAULT '', attempts INTEGER NOT NULL DEFAULT 0, "
          "finished BIGINT);"
          "CREATE INDEX recordings_by_state ON recordings (state, result_id);"
          "CREATE TABLE verified (id " +
          id + ", result_id BIGINT NOT NULL REFERENCES results (id))",
  };
}

std::string AttachRecording(const Dialect& dialect) {
  // ORDER BY id DESC LIMIT 1 picks the newest matching result that has no recording. ON CONFLICT
  // DO NOTHING makes a concurrent attach to the same result insert no row, so RETURNING yields
  // nothing for it.
  return "INSERT INTO recordings (result_id, body, received, state) "
         "SELECT r.id, CAST($5 AS " +
         std::string(dialect.bytes) +
         "), CAST($6 AS BIGINT), 'queued' FROM results r WHERE r.address = $4 "
         "AND r.name = $1 AND r.score = CAST($2 AS INTEGER) AND r.extra = $3 AND NOT EXISTS "
         "(SELECT 1 FROM recordings q WHERE q.result_id = r.id) ORDER BY r.id DESC LIMIT 1 "
         "ON CONFLICT (result_id) DO NOTHING RETURNING result_id";
}

void Migrate(MigrationTarget& db, const Dialect& dialect) {
  const auto migrations = Migrations(dialect);
  // Each pass commits its one migration before the next begins, so a failure leaves the database
  // at the last completed version.
  for (bool first = true;; first = false) {
    db.BeginExclusive();
    try {
      // The version table is created once, inside the first exclusive transaction, so it exists
      // before the first read.
      if (first) db.Exec(kVersionTable);
      const size_t version = db.ReadVersion();
      RefuseNewerSchema(version, migrations.size());
      // With version 3 and three migrations, nothing is left to run: the transaction commits empty
      // and Migrate returns. With version 1, the pass runs migrations[1] and writes 2.
      if (version == migrations.size()) {
        db.Commit();
        return;
      }
      db.Exec(migrations[version]);
      db.WriteVersion(version + 1);
      db.Commit();
    } catch (...) {
      // Rollback undoes a half-run migration and its version write together before the error is
      // rethrown.
      db.Rollback();
      throw;
    }
  }
}

void RefuseNewerSchema(size_t databaseVersion, size_t knownVersion) {
  // An older or equal version passes, since the migration loop brings an older one forward.
  if (databaseVersion <= knownVersion) return;
  throw std::runtime_error("the database's schema is version " + std::to_string(databaseVersion) +
                           ", newer than this vontra-scores knows (" +
                           std::to_string(knownVersion) +
                           "): run the newer vontra-scores, or restore a back-up taken before "
                           "the upgrade");
}

}  // namespace vontra::scores::sql
