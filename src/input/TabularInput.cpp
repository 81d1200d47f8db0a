#include "input/TabularInput.h"

#include "model/FrameJob.h"
#include "model/NumberText.h"

namespace kestro {

namespace {
const std::string NoText;
}

const std::string& InputGrid::cell(int row, int column) const
{
    if (row < 0 || row >= Rows || column < 0 || column >= Columns) return NoText;
    return cells_[static_cast<std::size_t>(row) * Columns + static_cast<std::size_t>(column)];
}

bool InputGrid::write(int row, int column, std::string text)
{
    if (row < 0 || row >= Rows || column < 0 || column >= Columns) return false;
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
    for (auto& cell : cells_) cell.clear();
}

std::map<std::pair<int, int>, std::string> InputGrid::filledCells() const
{
    std::map<std::pair<int, int>, std::string> filled;
    for (int r = 0; r < Rows; ++r)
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
    static constexpr Header Always[] = {
        {0, "MEMBER NO."}, {1, "NO.PTLOADS"}, {2, "UNF.LOAD(KN/m)"}, {3, "SLOPE(RAD.)"}, {4, "LEFTJOINT"},
        {5, "RIGHTJOINT"}, {6, "X-COORD.(LEFTJ)-(M)"}, {7, "Y-COORD.(LEFTJ)-(M)"}, {8, "X-COORD.(RIGHTJ)-(m)"},
        {9, "Y-COORD.(RIGHTJ)-(M)"}, {10, "LENGTH(mm)"}, {13, "EI/L(Nmm)"}, {14, "EA/L(N/mm)"}};
    static constexpr Header Concrete[] = {{21, "DEPTH(mm)"},        {22, "WIDTH(mm)"},
                                          {23, "TOP FLANG.W.(mm)"}, {24, "TOP FL.DEP(mm)"},
                                          {25, "BOT FLANG.W.(mm)"}, {26, "BOT FL.DEP(mm)"}};

    grid_.clear();
    grid_.clearCurrent();
    grid_.write(0, 0, job_.Description);
    grid_.write(0, 1, "MEMBERS");
    for (const auto& header : Always) grid_.write(1, header.column, header.text);
    const bool concrete = job_.designOption() == DesignOption::Concrete;
    if (concrete)
        for (const auto& header : Concrete) grid_.write(1, header.column, header.text);

    // A flag column's header comes with its first entry: a column that never
    // holds one keeps an empty header.
    const auto flag = [this](int row, int column, const char* header, const char* text) {
        grid_.write(1, column, header);
        grid_.write(row, column, text);
    };
    for (int m = 1; m <= job_.NM; ++m) {
        const int row = m + 1;
        if (row >= InputGrid::Rows) break;
        const int j1 = job_.LJ[m], j2 = job_.RJ[m];
        grid_.write(row, 0, formatNumber(m));
        grid_.write(row, 1, formatNumber(job_.NP[m]));
        grid_.write(row, 2, formatNumber(job_.W[m]));
        grid_.write(row, 3, formatNumber(job_.AMS[m]));
        grid_.write(row, 4, formatNumber(job_.LJ[m]));
        grid_.write(row, 5, formatNumber(job_.RJ[m]));
        grid_.write(row, 6, formatNumber(job_.X[j1]));
        grid_.write(row, 7, formatNumber(job_.Y[j1]));
        grid_.write(row, 8, formatNumber(job_.X[j2]));
        grid_.write(row, 9, formatNumber(job_.Y[j2]));
        grid_.write(row, 10, formatNumber(job_.LENMM[m]));
        const bool leftSupport = job_.SC[j1] == 1, rightSupport = job_.SC[j2] == 1;
        if (leftSupport) flag(row, 11, "ENV.SUPPORT.(LEF)", "YES");
        if (rightSupport) flag(row, 12, "ENV.SUPPT.(RGT)", "YES");
        grid_.write(row, 13, formatNumber(job_.KR[m]));
        grid_.write(row, 14, formatNumber(job_.KS[m]));
        if (leftSupport && job_.RH[j1] == 1) flag(row, 15, "REMV.HOR.RES(L)", "YES");
        if (leftSupport && job_.RV[j1] == 1) flag(row, 16, "REMV.VERT.RES(L)", "YES");
        if (leftSupport && job_.RR[j1] == 1) flag(row, 17, "REMV.ROT.RES(L)", "YES");
        if (rightSupport && job_.RH[j2] == 1) flag(row, 18, "REMV.HOR.RES(R)", "YES");
        if (rightSupport && job_.RV[j2] == 1) flag(row, 19, "REMV.VERT.RES(R)", "YES");
        if (rightSupport && job_.RR[j2] == 1) flag(row, 20, "REMV.ROT.RES(R)", "YES");
        if (concrete) {
            grid_.write(row, 21, formatNumber(job_.HCDA[m]));
            grid_.write(row, 22, formatNumber(job_.BRDA[m]));
            grid_.write(row, 23, formatNumber(job_.TFWDA[m]));
            grid_.write(row, 24, formatNumber(job_.TFDDA[m]));
            grid_.write(row, 25, formatNumber(job_.BFWDA[m]));
            grid_.write(row, 26, formatNumber(job_.BFDDA[m]));
        }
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
    grid_.write(1, 2, "PTL.VALUE(KN)");
    grid_.write(1, 3, "DIST.FRO.LEF(M)");
    grid_.write(1, 4, "DIRECTION");
    long k = 0;
    for (int m = 1; m <= job_.NM; ++m) {
        const int count = pointLoadCount(job_, m);
        for (int p = 1; p <= count; ++p) {
            const long row = ++k + 1;
            if (row >= InputGrid::Rows) return;
            const int r = static_cast<int>(row);
            grid_.write(r, 0, formatNumber(static_cast<long long>(k)));
            grid_.write(r, 1, formatNumber(m));
            grid_.write(r, 2, formatNumber(job_.LX(m, p)));
            grid_.write(r, 3, formatNumber(static_cast<float>(static_cast<double>(job_.C50(m, p)) / 1000.0)));
            if (job_.DLP(m, p) == 1) grid_.write(r, 4, "VERT.");
            else if (job_.DLP(m, p) == 2) grid_.write(r, 4, "HOR.");
        }
    }
}

} // namespace kestro
