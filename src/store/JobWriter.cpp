#include "store/JobWriter.h"

#include "model/FrameJob.h"
#include "store/JobStoreSchema.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <utility>
#include <vector>

namespace kestro {
namespace {

using FieldValue = std::pair<const char*, DbValue>;

DbValue real(float v) { return static_cast<double>(v); }
DbValue whole(long long v) { return v; }

/// INSERT of the fields the table has; fields an older store lacks are left out.
void insertRow(JobDatabase& store, Table table, const std::vector<FieldValue>& fields)
{
    std::string names, marks;
    std::vector<const DbValue*> values;
    for (const auto& [field, value] : fields) {
        const std::string column = store.columnName(table, field);
        if (column.empty()) continue;
        names += (values.empty() ? "" : ", ") + quoteIdentifier(column);
        marks += values.empty() ? "?" : ", ?";
        values.push_back(&value);
    }
    SQLite::Statement insert(store.connection(), "INSERT INTO " + quoteIdentifier(tableName(table)) + " (" + names +
                                                     ") VALUES (" + marks + ");");
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int at = static_cast<int>(i + 1);
        if (auto* n = std::get_if<long long>(values[i])) insert.bind(at, static_cast<int64_t>(*n));
        else if (auto* d = std::get_if<double>(values[i])) insert.bind(at, *d);
        else if (auto* s = std::get_if<std::string>(values[i])) insert.bind(at, *s);
        else insert.bind(at);
    }
    insert.exec();
}

std::int32_t assignedCode(SQLite::Database& db)
{
    SQLite::Statement read(db, R"sql(SELECT "JOB CODE" FROM "Jobs" WHERE rowid = last_insert_rowid();)sql");
    if (read.executeStep() && !read.getColumn(0).isNull()) return read.getColumn(0).getInt();
    // A store whose code is not an auto-number: the next code above every other.
    SQLite::Statement highest(db, R"sql(SELECT max(coalesce(max("JOB CODE"), 0), 216) + 1 FROM "Jobs";)sql");
    highest.executeStep();
    const std::int32_t code = highest.getColumn(0).getInt();
    SQLite::Statement set(db, R"sql(UPDATE "Jobs" SET "JOB CODE" = ? WHERE rowid = last_insert_rowid();)sql");
    set.bind(1, code);
    set.exec();
    return code;
}

} // namespace

std::optional<DbError> insertJob(JobDatabase& store, const FrameJob& job, std::int32_t& code)
{
    if (!store.isOpen()) return DbError{SQLITE_CANTOPEN, "The job database is not open."};
    try {
        SQLite::Transaction transaction(store.connection());
        insertRow(store, Table::Jobs,
                  {{"Description", job.Description}, {"NM", whole(job.NM)}, {"NJ", whole(job.NJ)},
                   {"SN", whole(job.SN)}, {"concd", whole(job.CONCD)}});
        const std::int32_t newCode = assignedCode(store.connection());

        for (int m = 1; m <= job.NM; ++m) {
            const int j1 = job.LJ[m], j2 = job.RJ[m];
            insertRow(store, Table::Members,
                      {{"M", whole(m)},
                       {"AREM(M)", real(job.AREM[m])},
                       {"LJ(M)", whole(j1)},
                       {"RJ(M)", whole(j2)},
                       {"C10", real(static_cast<float>(job.LENMM[m] / 1000.0))},
                       {"KR(M)", real(job.KR[m])},
                       {"KS(M)", real(job.KS[m])},
                       {"AMS(M)", static_cast<double>(job.AMS[m]) * 180.0 / Pi},
                       {"W(M)", real(job.W[m])},
                       {"SC(J1)", whole(job.SC[j1])},
                       {"SC(J2)", whole(job.SC[j2])},
                       {"NB(J1)", whole(job.NB(m, j1))},
                       {"NB(J2)", whole(job.NB(m, j2))},
                       {"X(J1)", real(job.X[j1])},
                       {"Y(J1)", real(job.Y[j1])},
                       {"X(J2)", real(job.X[j2])},
                       {"Y(J2)", real(job.Y[j2])},
                       {"DLW(M)", whole(job.DLW[m])},
                       {"NP(M)", real(job.NP[m])},
                       {"JOB CODE", whole(newCode)},
                       {"HCDA", real(job.HCDA[m])},
                       {"BRDA", real(job.BRDA[m])},
                       {"tfp", whole(job.tfp[m])},
                       {"TFDDA", real(job.TFDDA[m])},
                       {"TFWDA", real(job.TFWDA[m])},
                       {"bfp", whole(job.tfp[m])},
                       {"BFDDA", real(job.BFDDA[m])},
                       {"BFWDA", real(job.BFWDA[m])},
                       {"OPT(M)", whole(job.OPT[m])},
                       {"ITE(M)", whole(job.ITE[m])},
                       // The loader takes the section position from these two.
                       {"OPTP(M)", whole(job.OPT[m])},
                       {"ITEP(M)", whole(job.ITE[m])}});
        }
        for (int m = 1; m <= job.NM; ++m)
            for (int p = 1; p <= MaxPointLoads; ++p)
                insertRow(store, Table::PointLoads,
                          {{"JOB CODE", whole(newCode)},
                           {"M", whole(m)},
                           {"P", whole(p)},
                           {"DLP(m)", whole(job.DLP(m, p))},
                           {"LX(M,P)", real(job.LX(m, p))},
                           {"C50", real(static_cast<float>(job.C50(m, p) / 1000.0))}});
        for (int j = 1; j <= job.NJ; ++j)
            insertRow(store, Table::Joints,
                      {{"JOB CODE", whole(newCode)},
                       {"J", whole(j)},
                       {"RH(J)", real(job.RH[j])},
                       {"RV(J)", real(job.RV[j])},
                       {"RR(J)", real(job.RR[j])},
                       {"RHQ(J)", whole(0)},
                       {"RVQ(J)", whole(0)},
                       {"RRQ(J)", whole(0)},
                       {"CANTFRE(J)", whole(job.CANTFRE[j])}});
        transaction.commit();
        code = newCode;
    } catch (const SQLite::Exception& e) {
        store.reopen();
        return DbError{e.getErrorCode(), e.what()};
    }
    // Rows kept from earlier lookups no longer tell the whole story.
    store.reopen();
    return std::nullopt;
}

} // namespace kestro
