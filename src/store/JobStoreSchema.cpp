#include "store/JobStoreSchema.h"

#include "store/JobAnalysis.h"
#include "store/JobDatabase.h"
#include "store/JobLoadingTables.h"
#include "store/JobWriter.h"
#include "store/SampleJobs.h"
#include "store/SteelCatalogueData.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace kestro {

std::string quoteIdentifier(std::string_view name)
{
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string createTableSql(const JobFieldTable& fields, Table table)
{
    std::string sql = "CREATE TABLE IF NOT EXISTS " + quoteIdentifier(tableName(table)) + " (";
    bool first = true;
    for (const auto& field : fields) {
        if (field.table != table) continue;
        sql += (first ? "" : ", ") + quoteIdentifier(field.column) + " " + sqlType(field);
        // The job's code is the store's own number.
        if (table == Table::Jobs && field.role == FieldRole::Key) sql += " PRIMARY KEY AUTOINCREMENT";
        first = false;
    }
    return sql + ");";
}

void createMissingTables(SQLite::Database& db, const JobFieldTable& fields)
{
    const bool jobsExisted = db.tableExists("Jobs");
    for (const Table table : {Table::Jobs, Table::Members, Table::PointLoads, Table::Joints})
        db.exec(createTableSql(fields, table));
    db.exec(R"sql(CREATE TABLE IF NOT EXISTS "steelsec" (
        "opt" INTEGER, "ite" INTEGER, "areasec" REAL, "depsec" REAL, "widsec" REAL, "modsec" REAL,
        "thicksec" REAL, "radiussec" REAL, "minertiasec" REAL, "namesec" TEXT);)sql");
    createAnalysisTable(db);
    createLoadingTables(db);
    if (!jobsExisted) {
        // A new table numbers its jobs from 217 on: jobs numbered lower are
        // read without their design option.
        db.exec("INSERT INTO sqlite_sequence(name, seq) VALUES('Jobs', " + std::to_string(LastOldJobCode) + ");");
    }
}

bool createMissingIndexes(SQLite::Database& db)
{
    const auto indexCount = [&db] {
        SQLite::Statement count(db, "SELECT count(*) FROM sqlite_master WHERE type = 'index';");
        return count.executeStep() ? count.getColumn(0).getInt64() : 0;
    };
    const long long before = indexCount();
    const char* indexes[] = {
        R"sql(CREATE INDEX IF NOT EXISTS "kestro_jobs_code" ON "Jobs" ("JOB CODE");)sql",
        R"sql(CREATE INDEX IF NOT EXISTS "kestro_members_code_m" ON "Members" ("JOB CODE", "M");)sql",
        R"sql(CREATE INDEX IF NOT EXISTS "kestro_pointloads_code_m_p" ON "Point Loads" ("JOB CODE", "M", "P");)sql",
        R"sql(CREATE INDEX IF NOT EXISTS "kestro_joints_code_j" ON "Joints" ("JOB CODE", "J");)sql",
    };
    for (const char* sql : indexes) {
        try {
            db.exec(sql);
        } catch (const SQLite::Exception&) {
            // Read-only or differently made stores are searched without the index.
        }
    }
    return indexCount() > before;
}

void seedNewStore(JobDatabase& store)
{
    auto& db = store.connection();
    SQLite::Statement insert(db, R"sql(INSERT INTO "steelsec" ("opt", "ite", "areasec", "depsec", "widsec", "modsec",
        "thicksec", "radiussec", "minertiasec", "namesec") VALUES (?,?,?,?,?,?,?,?,?,?);)sql");
    for (const auto& row : builtInSteelCatalogue()) {
        insert.reset();
        insert.bind(1, row.opt);
        insert.bind(2, row.ite);
        insert.bind(3, static_cast<double>(row.area));
        insert.bind(4, static_cast<double>(row.depth));
        insert.bind(5, static_cast<double>(row.width));
        insert.bind(6, static_cast<double>(row.modulus));
        insert.bind(7, static_cast<double>(row.thickness));
        insert.bind(8, static_cast<double>(row.radius));
        insert.bind(9, static_cast<double>(row.inertia));
        insert.bind(10, row.name);
        insert.exec();
    }

    for (auto& sample : sampleJobs()) {
        std::int32_t code = 0;
        if (auto error = insertJob(store, *sample, code)) throw SQLite::Exception(error->description, error->number);
    }
}

} // namespace kestro
