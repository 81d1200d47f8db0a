#include "input/TabularInput.h"

#include "input/CaseLoadEditing.h"
#include "model/FrameJob.h"
#include "model/JobFields.h"
#include "model/NumberText.h"

namespace kestro {

namespace {
const std::string NoText;

std::string caseName(const FrameJob& job, int loadCase)
{
    const auto c = static_cast<std::size_t>(loadCase - 1);
    return loadCase >= 1 && c < job.Loading.cases.size() ? job.Loading.cases[c].name : formatNumber(loadCase);
}

/// The fields of a table the view shows as stored.
std::vector<const JobField*> gridFields(Table table, bool concrete)
{
    std::vector<const JobField*> shown;
    for (const auto& field : jobFields())
        if (field.table == table && field.gridColumn >= 0 && (concrete || !field.gridConcreteOnly))
            shown.push_back(&field);
    return shown;
}
} // namespace

const std::string& InputGrid::cell(int row, int column) const
{
    if (row < 0 || row >= rows() || column < 0 || column >= Columns) return NoText;
    return cells_[static_cast<std::size_t>(row) * Columns + static_cast<std::size_t>(column)];
}

bool InputGrid::write(int row, int column, std::string text)
{
    if (row < 0 || row >= MostRows || column < 0 || column >= Columns) return false;
    if (row >= rows()) cells_.resize(static_cast<std::size_t>(row + 1) * Columns);
    cells_[static_cast<std::size_t>(row) * Columns + static_cast<std::size_t>(column)] = std::move(text);
    currentRow_ = row;
    currentColumn_ = column;
    return true;
}

void InputGrid::clearCurrent()
{
    cells_[static_cast<std::size_t>(currentRow_) * Columns + static_cast<std::size_t>(currentColumn_)].clear();
}

void InputGrid::clear()
{
    cells_.assign(static_cast<std::size_t>(Rows) * Columns, std::string());
}

std::map<std::pair<int, int>, std::string> InputGrid::filledCells() const
{
    std::map<std::pair<int, int>, std::string> filled;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < Columns; ++c)
            if (const auto& text = cell(r, c); !text.empty()) filled.emplace(std::make_pair(r, c), text);
    return filled;
}

void TabularInput::showMainDetails()
{
    // A view after another showed its rows beneath this one's (member 3 as a third point load).
    grid_.clear();
    grid_.clearCurrent();
    grid_.write(0, 0, job_.Description);
    grid_.write(0, 1, "MAIN DETAILS");
    grid_.write(1, 0, "ITEM");
    grid_.write(1, 1, "NO.OF MEMBERS");
    grid_.write(1, 2, "NO. OF JOINTS");
    grid_.write(1, 3, "JOBTYPE");
    grid_.write(2, 1, formatNumber(job_.NM));
    grid_.write(2, 2, formatNumber(job_.NJ));
    if (job_.designOption() == DesignOption::Concrete) grid_.write(2, 3, "R.CONCRETE");
    else if (job_.designOption() == DesignOption::SteelChosen) grid_.write(2, 3, "STEEL");
}

void TabularInput::showMembers()
{
    struct Header {
        int column;
        const char* text;
    };
    // Besides the stored values the table places: the number, the slope in radians and the length in mm.
    static constexpr Header Own[] = {{0, "MEMBER NO."}, {3, "SLOPE(RAD.)"}, {10, "LENGTH(mm)"}, {28, "SLOPE(DEG.)"}};

    grid_.clear();
    grid_.clearCurrent();
    grid_.write(0, 0, job_.Description);
    grid_.write(0, 1, "MEMBERS");
    for (const auto& header : Own) grid_.write(1, header.column, header.text);
    const bool concrete = job_.designOption() == DesignOption::Concrete;
    const auto shown = gridFields(Table::Members, concrete);
    for (const JobField* field : shown) grid_.write(1, field->gridColumn, field->gridHeader);

    // A flag column's header comes with its first entry: a column that never
    // holds one keeps an empty header.
    const auto flag = [this](int row, int column, const char* header, const char* text) {
        grid_.write(1, column, header);
        grid_.write(row, column, text);
    };
    for (int m = 1; m <= job_.NM; ++m) {
        const int row = m + 1;
        const int j1 = job_.LJ[m], j2 = job_.RJ[m];
        grid_.write(row, 0, formatNumber(m));
        grid_.write(row, 3, formatNumber(job_.AMS[m]));
        grid_.write(row, 10, formatNumber(job_.LENMM[m]));
        // The stored radians are hard to read: the degrees beside them.
        grid_.write(row, 28, formatNumber(job_.AMSDEG[m]));
        for (const JobField* field : shown) grid_.write(row, field->gridColumn, storedText(job_, *field, FieldAt{m}));
        const bool leftSupport = job_.SC[j1] == 1, rightSupport = job_.SC[j2] == 1;
        if (leftSupport) flag(row, 11, "ENV.SUPPORT.(LEF)", "YES");
        if (rightSupport) flag(row, 12, "ENV.SUPPT.(RGT)", "YES");
        if (leftSupport && job_.RH[j1] == 1) flag(row, 15, "REMV.HOR.RES(L)", "YES");
        if (leftSupport && job_.RV[j1] == 1) flag(row, 16, "REMV.VERT.RES(L)", "YES");
        if (leftSupport && job_.RR[j1] == 1) flag(row, 17, "REMV.ROT.RES(L)", "YES");
        if (rightSupport && job_.RH[j2] == 1) flag(row, 18, "REMV.HOR.RES(R)", "YES");
        if (rightSupport && job_.RV[j2] == 1) flag(row, 19, "REMV.VERT.RES(R)", "YES");
        if (rightSupport && job_.RR[j2] == 1) flag(row, 20, "REMV.ROT.RES(R)", "YES");
        if (job_.DLW[m] == 1) flag(row, 27, "UNF.LD.DIREC.", "VERT.");
        else if (job_.DLW[m] == 2) grid_.write(row, 27, "HOR.");
    }
}

void TabularInput::showPointLoads()
{
    grid_.clear();
    grid_.clearCurrent();
    grid_.write(0, 0, job_.Description);
    grid_.write(0, 1, "POINT LDS");
    grid_.write(1, 0, "POINT.LDN.");
    grid_.write(1, 1, "MS NO.");
    grid_.write(1, 4, "DIRECTION");
    const auto shown = gridFields(Table::PointLoads, false);
    for (const JobField* field : shown) grid_.write(1, field->gridColumn, field->gridHeader);
    // A job of its own cases names each load's case; the member tables' are the first's.
    const bool ownCases = !job_.Loading.cases.empty();
    long k = 0;
    for (int m = 1; m <= job_.NM; ++m) {
        const int count = pointLoadCount(job_, m);
        for (int p = 1; p <= count; ++p) {
            const long row = ++k + 1;
            const int r = static_cast<int>(row);
            grid_.write(r, 0, formatNumber(static_cast<long long>(k)));
            grid_.write(r, 1, formatNumber(m));
            for (const JobField* field : shown) grid_.write(r, field->gridColumn, storedText(job_, *field, FieldAt{m, p}));
            if (job_.DLP(m, p) == 1) grid_.write(r, 4, "VERT.");
            else if (job_.DLP(m, p) == 2) grid_.write(r, 4, "HOR.");
            if (ownCases) grid_.write(r, 5, caseName(job_, 1));
        }
    }
    if (!ownCases) return;
    grid_.write(1, 5, "CASE");
    for (const CaseLoad& load : job_.Loading.loads) {
        if (load.uniform) continue;
        const int r = static_cast<int>(++k + 1);
        grid_.write(r, 0, formatNumber(static_cast<long long>(k)));
        grid_.write(r, 1, formatNumber(load.member));
        grid_.write(r, 2, formatNumber(load.value));
        grid_.write(r, 3, formatNumber(static_cast<float>(load.distance / 1000.0)));
        grid_.write(r, 4, load.direction == 2 ? "HOR." : "VERT.");
        grid_.write(r, 5, caseName(job_, load.loadCase));
    }
}

void TabularInput::showJoints()
{
    grid_.clear();
    grid_.clearCurrent();
    grid_.write(0, 0, job_.Description);
    grid_.write(0, 1, "JOINTS");
    const char* headers[] = {"JOINT NO.", "X(M)", "Y(M)", "SUPPORT", "HOR.RES.REMOVED", "VERT.RES.REMOVED",
                             "ROT.RES.REMOVED", "CANTILEVER FREE END"};
    for (int c = 0; c < 8; ++c) grid_.write(1, c, headers[c]);
    const auto yes = [](bool flag) { return std::string(flag ? "YES" : ""); };
    for (int j = 1; j <= job_.NJ; ++j) {
        const int row = j + 1;
        const bool support = job_.SC[j] == 1;
        grid_.write(row, 0, formatNumber(j));
        grid_.write(row, 1, formatNumber(job_.X[j]));
        grid_.write(row, 2, formatNumber(job_.Y[j]));
        grid_.write(row, 3, yes(support));
        grid_.write(row, 4, yes(support && job_.RH[j] == 1));
        grid_.write(row, 5, yes(support && job_.RV[j] == 1));
        grid_.write(row, 6, yes(support && job_.RR[j] == 1));
        grid_.write(row, 7, yes(job_.CANTFRE[j] == 1));
    }
}

void TabularInput::showCases()
{
    grid_.clear();
    grid_.clearCurrent();
    grid_.write(0, 0, job_.Description);
    grid_.write(0, 1, "CASES");
    const JobLoading loading = effectiveLoading(job_.Loading, job_.designOption() == DesignOption::Concrete ? 1.6 : 1.0);
    int row = 1;
    const auto line = [&](std::vector<std::string> cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) grid_.write(row, static_cast<int>(c), std::move(cells[c]));
        ++row;
    };
    line({"CASE NO.", "NAME", "KIND", "PATTERNED"});
    for (std::size_t i = 0; i < loading.cases.size(); ++i)
        line({formatNumber(static_cast<long long>(i + 1)), loading.cases[i].name, caseKindName(loading.cases[i].kind),
              loading.cases[i].patterned ? "YES" : "NO"});
    ++row;
    line({"COMBINATION", "NAME", "LIMIT STATE", "PATTERN", "FACTORS", "UNLOADED FACTORS"});
    for (std::size_t i = 0; i < loading.combinations.size(); ++i) {
        const LoadCombination& c = loading.combinations[i];
        line({formatNumber(static_cast<long long>(i + 1)), c.name, limitStateName(c.limitState), patternName(c.pattern),
              factorsText(loading, c, false), factorsText(loading, c, true)});
    }
    ++row;
    line({"UNF.LD.", "MS NO.", "CASE", "UNF.LD(KN/M)", "UNF.LD.DIREC."});
    long k = 0;
    for (const CaseLoad& load : job_.Loading.loads)
        if (load.uniform && load.value != 0)
            line({formatNumber(static_cast<long long>(++k)), formatNumber(load.member), caseName(job_, load.loadCase),
                  formatNumber(load.value), load.direction == 2 ? "HOR." : "VERT."});
}

} // namespace kestro
