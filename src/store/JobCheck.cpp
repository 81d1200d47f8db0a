#include "store/JobCheck.h"

#include "store/JobAnalysis.h"
#include "store/JobLoadingTables.h"

#include "model/EscapedText.h"
#include "model/FrameJob.h"
#include "model/NumberText.h"
#include "store/JobStoreSchema.h"
#include "store/SqlValues.h"
#include "store/TypedRows.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace kestro {
namespace {

constexpr double ShortestMemberMm = 1;
/// m: two member rows placing one joint closer than this agree on its place.
constexpr double JointPlaceTolerance = 0.0005;
/// m: a point load this far beyond its member's length is at its end.
constexpr double LoadAtEndTolerance = 0.0005;

} // namespace

std::string releaseAtNoSupportNote(long joint, const char* release)
{
    return "joint " + std::to_string(joint) + " is no support: its " + release +
           " release has no effect (a hinge between members cannot be modelled)";
}

namespace {

/// A stored text as it may be shown.
std::string shown(const std::string& text) { return escapedControls(text); }

/// The values of one row that the check read, by field; none where the value failed its check.
class RowValues {
public:
    void clear() { values_.assign(values_.size(), std::nullopt); }
    void set(Field field, std::optional<double> value)
    {
        const auto at = static_cast<std::size_t>(field);
        if (at >= values_.size()) values_.resize(at + 1);
        values_[at] = value;
    }
    std::optional<double> operator[](Field field) const
    {
        const auto at = static_cast<std::size_t>(field);
        return at < values_.size() ? values_[at] : std::nullopt;
    }

private:
    std::vector<std::optional<double>> values_;
};

class Checker {
public:
    Checker(JobDatabase& store, std::int32_t code, const JobFieldTable& fields)
        : store_(store), code_(code), fields_(fields)
    {
    }

    JobCheck result;

    void run(int previousOption);

    void finish()
    {
        if (unlisted_ > 0) result.problems.push_back("and " + std::to_string(unlisted_) + " more problems");
    }

private:
    /// A value that cannot be read for what it means.
    void problem(std::string text)
    {
        result.readingProblem = true;
        listed(std::move(text));
    }

    void listed(std::string text)
    {
        if (result.problems.size() < MaxListedProblems) result.problems.push_back(std::move(text));
        else ++unlisted_;
    }

    void unfinishedFrame(const std::string& text)
    {
        result.unfinished.push_back(text);
        listed(text);
    }

    void calculationProblem(const std::string& text)
    {
        result.calculationOnly.push_back(text);
        listed(text);
    }

    /// The stored names of the fields; a missing one is a store error.
    std::optional<std::vector<std::string>> columns(Table table, const std::vector<const char*>& fields)
    {
        std::vector<std::string> stored;
        for (const char* field : fields) {
            stored.push_back(store_.columnName(table, field));
            if (stored.back().empty()) {
                result.storeError = DbError{SQLITE_ERROR, std::string("the table ") + tableName(table) +
                                                              " has no field " + field};
                return std::nullopt;
            }
        }
        return stored;
    }

    /// The job's rows of a table (more keys: the further fields they must equal), in table order.
    std::unique_ptr<TypedRows> rowsOf(Table table, const std::vector<std::string>& stored,
                                      const std::vector<std::string>& moreKeys = {})
    {
        std::vector<std::string> keys = {store_.columnName(table, "JOB CODE")};
        keys.insert(keys.end(), moreKeys.begin(), moreKeys.end());
        return std::make_unique<TypedRows>(store_.connection(), tableName(table), stored, keys);
    }

    std::unique_ptr<TypedRows> readRows(Table table, const std::vector<std::string>& stored)
    {
        auto rows = rowsOf(table, stored);
        rows->read({code_});
        return rows;
    }

    /// The job's rows of a table numbered by its first field, read in the order of
    /// the numbers (the index gives them without a sort) and visited in table order.
    struct NumberedRows {
        std::unique_ptr<TypedRows> rows;
        std::vector<std::size_t> tableOrder;
        const TypedRows& operator*() const { return *rows; }
    };

    NumberedRows readNumberedRows(Table table, std::vector<std::string> stored)
    {
        const std::size_t rowid = stored.size();
        stored.push_back("rowid");
        NumberedRows out;
        out.rows = std::make_unique<TypedRows>(store_.connection(), tableName(table), stored,
                                               std::vector{store_.columnName(table, "JOB CODE")}, RowOrder::FirstField);
        out.rows->read({code_});
        out.tableOrder.resize(out.rows->rowCount());
        for (std::size_t r = 0; r < out.tableOrder.size(); ++r) out.tableOrder[r] = r;
        const TypedRows& rows = *out.rows;
        std::sort(out.tableOrder.begin(), out.tableOrder.end(), [&rows, rowid](std::size_t a, std::size_t b) {
            return rows.cell(a, rowid).number < rows.cell(b, rowid).number;
        });
        return out;
    }

    /// A stored number: a text, NULL (which the loader would take as 0), an
    /// infinity or NaN is a problem; unless nullAllowed, for a field the calculation never reads.
    std::optional<double> number(const TypedRows& rows, std::size_t r, std::size_t c, const std::string& where,
                                 const char* field, bool nullAllowed = false)
    {
        const StoredCell& v = rows.cell(r, c);
        if (v.kind == StoredCell::Kind::Null) {
            if (nullAllowed) return 0.0;
            problem(where + ": " + field + " is empty (NULL), not a number");
            return std::nullopt;
        }
        if (v.kind == StoredCell::Kind::Number) {
            if (std::isfinite(v.number)) return v.number;
            problem(where + ": " + field + " is " + (std::isnan(v.number) ? "not a number" : "infinite"));
            return std::nullopt;
        }
        problem(where + ": " + field + " holds the text \"" + shown(std::string(rows.text(v))) + "\", not a number");
        return std::nullopt;
    }

    /// A number inside its field's range; whole fields are rounded as the loader rounds them.
    std::optional<double> value(const TypedRows& rows, std::size_t row, std::size_t c, const std::string& where,
                                const char* field, double low, double high, bool whole, bool nullAllowed = false)
    {
        const auto n = number(rows, row, c, where, field, nullAllowed);
        if (!n) return std::nullopt;
        const double r = whole ? std::nearbyint(*n) : *n;
        if (r < low || r > high) {
            problem(where + ": " + field + " = " + formatNumber(*n) + " is outside " + formatNumber(low) + " .. " +
                    formatNumber(high));
            return std::nullopt;
        }
        return r;
    }

    /// The fields of a table the check asks about, in the table's order.
    std::vector<const JobField*> checkedFields(Table table) const
    {
        std::vector<const JobField*> checked;
        for (const auto& field : fields_)
            if (field.table == table && field.check != FieldCheck::None) checked.push_back(&field);
        return checked;
    }

    static std::vector<const char*> columnsOf(const char* number, const std::vector<const JobField*>& checked)
    {
        std::vector<const char*> names = {number};
        for (const JobField* field : checked) names.push_back(field->column);
        return names;
    }

    /// The checked fields of a row, read from column 1 on, each as its check asks.
    /// A direction follows its load in the table, so the load is known by then.
    void checkRow(const TypedRows& rows, std::size_t r, const std::string& where,
                  const std::vector<const JobField*>& checked, double joints, RowValues& got)
    {
        got.clear();
        for (std::size_t k = 0; k < checked.size(); ++k) {
            const JobField& field = *checked[k];
            const double high = field.check == FieldCheck::JointNumber ? joints : field.high;
            // A code holds one of its values exactly: a fraction is refused, not rounded to another meaning.
            const bool code = isCode(field.id);
            auto v = value(rows, r, k + 1, where, field.checkName, field.low, high,
                           (field.type != FieldType::Real || field.count) && !code, field.nullAllowed);
            if (code && v && !codeValue(*v, field, where)) v.reset();
            got.set(field.id, v);
            if (field.check == FieldCheck::Release) releaseCode(v, where, field.checkName);
            if (field.check != FieldCheck::Direction || !v) continue;
            if (field.loadedBy && !field.checkedUnloaded) {
                const auto load = got[*field.loadedBy];
                if (!load || *load == 0) continue;
            }
            directionCode(*v, where, field.checkName);
        }
    }

    /// Rows numbered 1..count, each exactly once; the first row of each number.
    std::vector<long> numberedRows(const NumberedRows& numbered, const char* what, const char* field, long count,
                                   const char* table)
    {
        std::vector<long> first(static_cast<std::size_t>(count) + 1, -1);
        std::vector<int> seen(static_cast<std::size_t>(count) + 1, 0);
        const std::string where = std::string("a row of the table ") + table;
        const TypedRows& rows = *numbered;
        for (const std::size_t r : numbered.tableOrder) {
            const auto n = value(rows, r, 0, where, field, 1, static_cast<double>(count), /*whole=*/true);
            if (!n) continue;
            const auto k = static_cast<std::size_t>(*n);
            if (seen[k]++ == 0) first[k] = static_cast<long>(r);
        }
        for (long k = 1; k <= count; ++k) {
            const int n = seen[static_cast<std::size_t>(k)];
            if (n == 0) problem(std::string(what) + " " + std::to_string(k) + " has no row in the table " + table);
            if (n > 1)
                problem(std::string(what) + " " + std::to_string(k) + " has " + std::to_string(n) +
                        " rows in the table " + table);
        }
        return first;
    }

    static bool isCode(Field id)
    {
        return id == Field::Concd || id == Field::DLW || id == Field::DLP || id == Field::SCJ1 ||
               id == Field::SCJ2 || id == Field::CANTFRE;
    }

    /// A code's value is whole, and a mark (support, free end) is 0 or 1: a third
    /// value would be calculated as one of the two without a word.
    bool codeValue(double v, const JobField& field, const std::string& where)
    {
        if (v != std::floor(v)) {
            problem(where + ": " + field.checkName + " = " + formatNumber(v) + " is a fraction, not one of its codes");
            return false;
        }
        const bool mark = field.id == Field::SCJ1 || field.id == Field::SCJ2 || field.id == Field::CANTFRE;
        if (mark && v != 0 && v != 1) {
            problem(where + ": " + field.checkName + " = " + formatNumber(v) + " is not 0 (no) or 1 (" +
                    (field.id == Field::CANTFRE ? "a cantilever's free end" : "a support") + ")");
            return false;
        }
        return true;
    }

    /// 1 vertical or 2 horizontal: another code would be read as one of them without a word.
    void directionCode(double code, const std::string& where, const char* field)
    {
        if (code != 1 && code != 2)
            problem(where + ": " + field + " = " + formatNumber(code) + " is not 1 (vertical) or 2 (horizontal)");
    }
    /// 0 held or 1 released: a value between would be a third state.
    void releaseCode(const std::optional<double>& code, const std::string& where, const char* field)
    {
        if (code && *code != 0 && *code != 1)
            problem(where + ": " + field + " = " + formatNumber(*code) + " is not 0 (held) or 1 (released)");
    }

    void checkPointLoads(const std::vector<std::pair<long, long>>& loaded);
    void checkLoadsOfMember(long m, long count, const TypedRows& rows, const std::vector<std::size_t>& inTableOrder);
    void checkSteelSections(int designOption);
    void checkAnalysisRows();
    void checkLoadingRows(long members);

    JobDatabase& store_;
    std::int32_t code_;
    const JobFieldTable& fields_;
    std::size_t unlisted_ = 0;
    std::vector<double> memberLength_; ///< m, by member; NaN where not known

    /// What the first member row naming a joint says of it.
    struct JointSeen {
        long member = 0;
        std::optional<double> x, y, mark;
    };
    std::vector<JointSeen> jointSeen_;

    /// Every member row names the place and support mark of its joints: rows that
    /// disagree would leave the joint wherever the last of them puts it.
    void agreeOnJoint(long j, long m, std::optional<double> x, std::optional<double> y, std::optional<double> mark)
    {
        if (j < 1 || j >= static_cast<long>(jointSeen_.size())) return;
        JointSeen& seen = jointSeen_[static_cast<std::size_t>(j)];
        if (seen.member == 0) {
            seen = {m, x, y, mark};
            return;
        }
        const std::string who = "member " + std::to_string(m) + " and member " + std::to_string(seen.member);
        const auto apart = [](const std::optional<double>& a, const std::optional<double>& b) {
            return a && b && std::fabs(*a - *b) > JointPlaceTolerance;
        };
        if (apart(x, seen.x) || apart(y, seen.y))
            problem(who + " place joint " + std::to_string(j) + " apart: at (" + formatNumber(x.value_or(0)) + ", " +
                    formatNumber(y.value_or(0)) + ") m and at (" + formatNumber(seen.x.value_or(0)) + ", " +
                    formatNumber(seen.y.value_or(0)) + ") m");
        if (mark && seen.mark && *mark != *seen.mark)
            problem(who + " disagree whether joint " + std::to_string(j) + " is a support (SC " +
                    formatNumber(*mark) + " and " + formatNumber(*seen.mark) + ")");
    }
};

/// "Job Analysis" holds "method", "exact" or "second-order" for the job, in one row at most; NULL
/// or an empty text is no choice. Any other text would be taken for moment
/// distribution without a word.
void Checker::checkAnalysisRows()
{
    SQLite::Database& db = store_.connection();
    if (!db.tableExists("Job Analysis")) return;
    std::vector<std::string> choices;
    try {
        SQLite::Statement read(db, R"sql(SELECT "ANALYSIS" FROM "Job Analysis" WHERE "JOB CODE" = ?;)sql");
        read.bind(1, code_);
        while (read.executeStep()) {
            const SQLite::Column value = read.getColumn(0);
            if (value.isNull() || (value.isText() && value.getString().empty())) continue;
            const std::string text = value.getString();
            if (!value.isText() || !analysisNamed(text))
                problem("the table \"Job Analysis\" holds \"" + shown(text) +
                        "\" for the job: the analysis is \"method\", \"exact\" or \"second-order\"");
            choices.push_back(text);
        }
    } catch (const SQLite::Exception& e) {
        // A table of that name made by another program, without these fields, holds no choice.
        if (e.getErrorCode() != SQLITE_ERROR) throw;
        return;
    }
    if (choices.size() > 1)
        problem("the table \"Job Analysis\" holds " + std::to_string(choices.size()) +
                " rows for the job: it holds one at most");
}

/// The load cases, their loads and the combinations, read for what they mean:
/// every name and number they refer by found, every value a finite number, a
/// point load on its member.
void Checker::checkLoadingRows(long members)
{
    std::vector<std::string> unread;
    const JobLoading loading = storedLoading(store_, code_, &unread);
    for (const std::string& p : unread) problem(p);
    for (const std::string& p : loadingProblems(loading, static_cast<int>(members))) problem(p);
    for (const CaseLoad& load : loading.loads) {
        if (load.uniform || load.member < 1 || load.member > members || load.loadCase < 1 ||
            load.loadCase > static_cast<int>(loading.cases.size()))
            continue;
        const double length = memberLength_[static_cast<std::size_t>(load.member)] * 1000;
        if (load.distance < 0 || (std::isfinite(length) && load.distance > length + 0.5))
            problem("member " + std::to_string(load.member) + ": a point load of case \"" +
                    loading.cases[static_cast<std::size_t>(load.loadCase - 1)].name + "\" stands at " +
                    formatNumber(load.distance / 1000) + " m, off the member");
    }
}

void Checker::run(int previousOption)
{
    if (!store_.isOpen()) {
        result.storeError = DbError{SQLITE_CANTOPEN, "The job database is not open."};
        return;
    }
    const bool oldJob = code_ <= LastOldJobCode;
    std::vector<const char*> jobFields = {"NM", "NJ", "SN"};
    if (!oldJob) jobFields.push_back("concd");
    const auto jobColumns = columns(Table::Jobs, jobFields);
    if (!jobColumns || !columns(Table::Jobs, {"JOB CODE"})) return;
    const auto jobs = readRows(Table::Jobs, *jobColumns);
    if (jobs->rowCount() == 0) {
        problem("no job has the code " + std::to_string(code_) + " (deleted meanwhile?)");
        return;
    }
    const auto general = [&](std::size_t c, Field id) {
        const JobField& field = jobField(id);
        return value(*jobs, 0, c, "the job", field.checkName, field.low, field.high, true, field.nullAllowed);
    };
    checkAnalysisRows();
    const auto nm = general(0, Field::NM);
    const auto nj = general(1, Field::NJ);
    result.countsUnreadable = !nm || !nj;
    general(2, Field::SN);
    int designOption = previousOption <= 1 ? 1 : previousOption;
    if (!oldJob) {
        if (const auto option = number(*jobs, 0, 3, "the job", jobField(Field::Concd).checkName)) {
            const double whole = std::nearbyint(*option);
            // A fraction would be rounded to another design: 1.5 to steel.
            if (whole != *option || (whole != 0 && whole != 1 && whole != 2 && whole != 3))
                problem("the job: the design option concd = " + formatNumber(*option) + " is not 1, 2 or 3");
            else designOption = whole == 0 ? 1 : static_cast<int>(whole);
        }
    } else {
        const bool concrete = previousOption <= 1;
        result.warnings.push_back("the job's code " + std::to_string(code_) +
                                  " is 216 or lower: its design option is not read and it is designed " +
                                  (concrete ? std::string("as reinforced concrete")
                                            : "with option " + std::to_string(previousOption) +
                                                  " of the job calculated before it"));
    }
    if (!nm || !nj) return;

    const auto memberChecks = checkedFields(Table::Members);
    const auto jointChecks = checkedFields(Table::Joints);
    const auto memberColumns = columns(Table::Members, columnsOf("M", memberChecks));
    const auto jointColumns = columns(Table::Joints, columnsOf("J", jointChecks));
    if (!memberColumns || !jointColumns || !columns(Table::Members, {"JOB CODE"}) ||
        !columns(Table::Joints, {"JOB CODE"}))
        return;

    const long members = static_cast<long>(*nm), joints = static_cast<long>(*nj);
    const auto memberRows = readNumberedRows(Table::Members, *memberColumns);
    const auto firstMember = numberedRows(memberRows, "member", "M", members, "Members");

    std::vector<int> supportMark(static_cast<std::size_t>(joints) + 1, 0);
    std::vector<int> membersAt(static_cast<std::size_t>(joints) + 1, 0);
    std::vector<long> lastMemberAt(static_cast<std::size_t>(joints) + 1, 0);
    jointSeen_.assign(static_cast<std::size_t>(joints) + 1, {});
    memberLength_.assign(static_cast<std::size_t>(members) + 1, std::nan(""));
    std::vector<std::pair<long, long>> loaded; // member, point loads
    RowValues got;
    for (long m = 1; m <= members; ++m) {
        const long at = firstMember[static_cast<std::size_t>(m)];
        if (at < 0) continue;
        const auto r = static_cast<std::size_t>(at);
        const std::string where = "member " + std::to_string(m);
        checkRow(*memberRows, r, where, memberChecks, static_cast<double>(joints), got);
        const auto lj = got[Field::LJ], rj = got[Field::RJ], w = got[Field::W], np = got[Field::NP];
        const auto sc1 = got[Field::SCJ1], sc2 = got[Field::SCJ2];
        const std::optional<double> xy[4] = {got[Field::XJ1], got[Field::YJ1], got[Field::XJ2], got[Field::YJ2]};
        if (!lj || !rj) continue;
        if (*lj == *rj) {
            problem(where + " joins joint " + formatNumber(*lj) + " to itself");
            continue;
        }
        if (sc1) supportMark[static_cast<std::size_t>(*lj)] = static_cast<int>(*sc1);
        if (sc2) supportMark[static_cast<std::size_t>(*rj)] = static_cast<int>(*sc2);
        agreeOnJoint(static_cast<long>(*lj), m, xy[0], xy[1], sc1);
        agreeOnJoint(static_cast<long>(*rj), m, xy[2], xy[3], sc2);
        for (const double j : {*lj, *rj}) {
            ++membersAt[static_cast<std::size_t>(j)];
            lastMemberAt[static_cast<std::size_t>(j)] = m;
        }
        if (np && *np > 0) loaded.emplace_back(m, static_cast<long>(*np));
        if (!xy[0] || !xy[1] || !xy[2] || !xy[3]) continue;
        const double dx = *xy[2] - *xy[0], dy = *xy[3] - *xy[1];
        const double length = std::hypot(dx, dy);
        memberLength_[static_cast<std::size_t>(m)] = length;
        if (length == 0) {
            problem(where + " has no length: its joints " + formatNumber(*lj) + " and " + formatNumber(*rj) +
                    " are at the same place");
            continue;
        }
        // A shorter member would be all but infinitely stiff.
        if (length * 1000 <= ShortestMemberMm) {
            problem(where + " is " + formatNumber(length * 1000) + " mm long: a member must be longer than " +
                    formatNumber(ShortestMemberMm) + " mm");
            continue;
        }
        const bool isLoaded = (w && *w != 0) || (np && *np > 0);
        if (isLoaded && (dx < 0 || (dx == 0 && dy < 0)))
            result.methodNotes.push_back(where + " is entered " + (dx < 0 ? "right to left" : "top to bottom") +
                                      " (joint " + formatNumber(*lj) + " to joint " + formatNumber(*rj) +
                                      "): its fixed-end moments come out mirrored, as members are entered left "
                                      "to right and bottom to top");
        if (length * 1000 > LongestDiagramMm)
            result.warnings.push_back(where + " is " + formatNumber(length) + " m long: its diagrams end at " +
                                      formatNumber(LongestDiagramMm / 1000) + " m");
    }
    if (!loaded.empty()) checkPointLoads(loaded);
    checkLoadingRows(members);
    if (designOption == 2 || designOption == 3) checkSteelSections(designOption);

    const auto jointRows = readNumberedRows(Table::Joints, *jointColumns);
    const auto firstJoint = numberedRows(jointRows, "joint", "J", joints, "Joints");
    bool anySupport = false, holdsH = false, holdsV = false;
    for (long j = 1; j <= joints; ++j) {
        const long at = firstJoint[static_cast<std::size_t>(j)];
        if (at < 0) continue;
        checkRow(*jointRows, static_cast<std::size_t>(at), "joint " + std::to_string(j), jointChecks, 0, got);
        const auto rh = got[Field::RH], rv = got[Field::RV], rr = got[Field::RR], freeEnd = got[Field::CANTFRE];
        const auto place = static_cast<std::size_t>(j);
        // The calculation holds such a joint fixed (its releases apply); it is said, not done in silence.
        const bool heldAlone = membersAt[place] == 1 && supportMark[place] != 1 && (!freeEnd || *freeEnd != 1);
        if (heldAlone) result.warnings.push_back(heldAloneNote(j, lastMemberAt[place]));
        if (supportMark[place] != 1) {
            // Releases belong to supports; between members they would mean a hinge.
            const std::pair<const std::optional<double>&, const char*> releases[] = {
                {rh, "horizontal"}, {rv, "vertical"}, {rr, "rotation"}};
            for (const auto& [value, name] : releases)
                if (value && *value == 1 && !heldAlone) result.warnings.push_back(releaseAtNoSupportNote(j, name));
            continue;
        }
        anySupport = true;
        if (rh && *rh == 0) holdsH = true;
        if (rv && *rv == 0) holdsV = true;
    }
    if (!anySupport) unfinishedFrame("no joint is a support (SC = 1): the frame has nothing to stand on");
    else {
        if (!holdsH) unfinishedFrame("no support holds the frame horizontally: it is a mechanism");
        if (!holdsV) unfinishedFrame("no support holds the frame vertically: it is a mechanism");
    }
}

void Checker::checkPointLoads(const std::vector<std::pair<long, long>>& loaded)
{
    const auto stored = columns(Table::PointLoads, columnsOf("P", checkedFields(Table::PointLoads)));
    const auto keys = columns(Table::PointLoads, {"JOB CODE", "M"});
    if (!stored || !keys) return;
    const std::string& memberField = (*keys)[1];
    const std::string& loadField = (*stored)[0];
    if (textAffinity(store_.connection(), Table::PointLoads, memberField)) {
        // M = m would also find a text "m": each member's rows by a search of their own.
        const auto rows = rowsOf(Table::PointLoads, *stored, {memberField});
        for (const auto& [m, count] : loaded) {
            rows->read({code_, m});
            std::vector<std::size_t> all(rows->rowCount());
            for (std::size_t r = 0; r < all.size(); ++r) all[r] = r;
            checkLoadsOfMember(m, count, *rows, all);
        }
        return;
    }

    // One read of the job's loads in the order of the index, member after member.
    // A row numbered beyond every member's count is passed over below as well, so
    // such rows are left unread: a number is compared as a number, a row whose P
    // is no number is read.
    long most = 0;
    for (const auto& load : loaded) most = std::max(most, load.second);
    std::string sql = "SELECT ";
    for (const auto& field : *stored) sql += quoteIdentifier(field) + ", ";
    const std::string member = quoteIdentifier(memberField), load = quoteIdentifier(loadField);
    sql += member + ", rowid FROM " + quoteIdentifier(tableName(Table::PointLoads)) + " WHERE " +
           quoteIdentifier((*keys)[0]) + "=? AND (typeof(" + load + ") NOT IN ('integer', 'real') OR " + load +
           " + 0 <= ?) ORDER BY " + member + ", " + load + ", rowid;";
    const std::size_t memberAt = stored->size(), rowidAt = memberAt + 1;
    TypedRows rows(store_.connection(), sql, rowidAt + 1);
    rows.read({code_, most});

    // Numbers come after NULLs and before texts, in order: the rows of member m are those
    // whose M is the number m, one run of them.
    std::size_t r = 0;
    std::vector<std::size_t> ofMember;
    const auto memberNumber = [&rows, memberAt](std::size_t row) -> std::optional<double> {
        const StoredCell& c = rows.cell(row, memberAt);
        if (c.kind != StoredCell::Kind::Number) return std::nullopt;
        return c.number;
    };
    for (const auto& [m, count] : loaded) {
        const double wanted = static_cast<double>(m);
        while (r < rows.rowCount()) {
            const auto n = memberNumber(r);
            if (n && *n >= wanted) break;
            ++r;
        }
        ofMember.clear();
        for (; r < rows.rowCount(); ++r) {
            const auto n = memberNumber(r);
            if (!n || *n != wanted) break;
            ofMember.push_back(r);
        }
        std::sort(ofMember.begin(), ofMember.end(), [&rows, rowidAt](std::size_t a, std::size_t b) {
            return rows.cell(a, rowidAt).number < rows.cell(b, rowidAt).number;
        });
        checkLoadsOfMember(m, count, rows, ofMember);
    }
}

/// The loads of member m numbered 1..count, each exactly once, from its rows in table order.
void Checker::checkLoadsOfMember(long m, long count, const TypedRows& rows, const std::vector<std::size_t>& inTableOrder)
{
    std::map<long, int> seen;
    for (const std::size_t r : inTableOrder) {
        const auto number = rows.cell(r, 0).value();
        if (!number || *number != std::floor(*number) || *number < 1 || *number > count) continue;
        const long k = static_cast<long>(*number);
        if (seen[k]++ > 0) continue;
        const std::string where = "point load " + std::to_string(k) + " of member " + std::to_string(m);
        RowValues got;
        checkRow(rows, r, where, checkedFields(Table::PointLoads), 0, got);
        const auto at = got[Field::C50];
        // Outside its member a load would be carried by a lever that is not there;
        // within half a millimetre of the far end it is at the end, whatever the
        // stored coordinates' last digit.
        const double length = memberLength_[static_cast<std::size_t>(m)];
        if (at && std::isfinite(length) && (*at < 0 || *at > length + LoadAtEndTolerance))
            calculationProblem(where + ": C50 (m) = " + formatNumber(*at) + " is outside 0 .. " + formatNumber(length) +
                    ", the member's length");
    }
    for (long k = 1; k <= count; ++k) {
        const int n = seen[k];
        const std::string what = "point load " + std::to_string(k) + " of member " + std::to_string(m);
        if (n == 0) problem(what + " has no row in the table Point Loads");
        if (n > 1) problem(what + " has " + std::to_string(n) + " rows in the table Point Loads");
    }
}

/// Steel jobs need the catalogue: the chain the selection steps along (option
/// 2), or each member's own section (option 3), with area, modulus and radius.
void Checker::checkSteelSections(int designOption)
{
    // Every field the design reads; the name is a text, the rest numbers.
    const auto fields = columns(Table::SteelSections, {"opt", "ite", "areasec", "modsec", "radiussec", "minertiasec",
                                                       "depsec", "widsec", "thicksec", "namesec"});
    if (!fields) return;
    constexpr int Numbers = 9;
    std::set<std::pair<long, long>> usable;
    {
        std::string sql = "SELECT ";
        for (std::size_t i = 0; i < fields->size(); ++i) sql += (i ? ", " : "") + quoteIdentifier((*fields)[i]);
        SQLite::Statement query(store_.connection(), sql + " FROM " + quoteIdentifier(tableName(Table::SteelSections)) + ";");
        while (query.executeStep()) {
            double v[Numbers];
            bool numbers = true;
            for (int c = 0; c < Numbers; ++c) {
                const auto stored = valueOf(query.getColumn(c));
                const auto n = numberOf(stored);
                numbers = numbers && !std::holds_alternative<std::monostate>(stored) && n && std::isfinite(*n);
                v[c] = n.value_or(0);
            }
            // The later of two rows at one position wins, as the catalogue is loaded.
            const std::pair<long, long> at{std::lround(v[0]), std::lround(v[1])};
            if (numbers && v[2] > 0 && v[3] > 0 && v[4] > 0 && v[5] > 0) usable.insert(at);
            else usable.erase(at);
        }
    }
    const auto missing = [&](long option, long item) {
        return "the steel catalogue has no section at option " + std::to_string(option) + ", item " +
               std::to_string(item) +
               " (area, modulus, radius of gyration and second moment of area above 0; depth, width and "
               "thickness numbers)";
    };
    if (designOption == 2) {
        for (long item = 1; item <= 25; ++item)
            for (long option : {1L, 2L, 3L}) {
                const bool inChain = (option == 1 && item <= 17) || (option == 2 && item >= 18 && item <= 21) ||
                                     (option == 3 && item >= 18);
                if (inChain && !usable.count({option, item})) calculationProblem(missing(option, item));
            }
        return;
    }
    const auto positions = columns(Table::Members, {"M", "OPTP(M)", "ITEP(M)"});
    if (!positions) return;
    const auto rows = readRows(Table::Members, *positions);
    std::set<long> seen;
    for (std::size_t r = 0; r < rows->rowCount(); ++r) {
        const auto m = rows->cell(r, 0).value();
        if (!m || !seen.insert(std::lround(*m)).second) continue;
        const std::string where = "member " + std::to_string(std::lround(*m));
        // The section's place is a code: text, NULL or a fraction would be read as another section.
        const auto option = number(*rows, r, 1, where, "OPTP(M)");
        const auto item = number(*rows, r, 2, where, "ITEP(M)");
        if (!option || !item) continue;
        if (*option != std::floor(*option) || *item != std::floor(*item)) {
            problem(where + ": the section's place OPTP(M) = " + formatNumber(*option) + ", ITEP(M) = " +
                    formatNumber(*item) + " is not a whole option and item of the steel catalogue");
            continue;
        }
        const long o = std::lround(*option), i = std::lround(*item);
        if (!usable.count({o, i}))
            calculationProblem("member " + std::to_string(std::lround(*m)) + ": no section at option " + std::to_string(o) +
                    ", item " + std::to_string(i) + " of the steel catalogue with every field the design reads");
    }
}

} // namespace

JobCheck checkStoredJob(JobDatabase& store, std::int32_t code, int previousOption, const JobFieldTable& fields)
{
    Checker checker(store, code, fields);
    try {
        checker.run(previousOption);
    } catch (const SQLite::Exception& e) {
        checker.result.storeError = DbError{e.getErrorCode(), e.what()};
    }
    checker.finish();
    return checker.result;
}

} // namespace kestro
