#include "analysis/exact/StiffnessFactor.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <queue>
#include <system_error>
#include <thread>
#include <utility>

namespace kestro {
namespace exact {
namespace {

using Matrix = StiffnessFactor::Matrix;

/// A second thread pays only where it takes at least this many updates off the first.
constexpr std::int64_t SecondThreadWork = 1000000;

/// y(Li(p)) -= Lx(p) * yi for p in [p, end): the rows of one column are distinct,
/// so four are read before any is written, each subtraction as Eigen's.
inline void subtractColumn(double* y, const int* li, const double* lx, int p, int end, double yi)
{
    for (; p + 4 <= end; p += 4) {
        const int r0 = li[p], r1 = li[p + 1], r2 = li[p + 2], r3 = li[p + 3];
        const double v0 = y[r0] - lx[p] * yi, v1 = y[r1] - lx[p + 1] * yi, v2 = y[r2] - lx[p + 2] * yi,
                     v3 = y[r3] - lx[p + 3] * yi;
        y[r0] = v0;
        y[r1] = v1;
        y[r2] = v2;
        y[r3] = v3;
    }
    for (; p < end; ++p) y[li[p]] -= lx[p] * yi;
}

/// One thread's scratch: Eigen's y, pattern and tags.
struct Workspace {
    std::vector<double> y;
    std::vector<int> pattern, tags;
    explicit Workspace(int n) : y(static_cast<std::size_t>(n), 0.0), pattern(static_cast<std::size_t>(n)),
                                tags(static_cast<std::size_t>(n), -1) {}
};

/// The arrays a row is formed from and into. Row k of L sits in column form:
/// its entry in column i is where Li == k, columns sorted by row.
struct Rows {
    int n;
    const int* parent;
    const int* ap;      ///< outer index of the permuted upper triangle
    const int* apRow;
    const double* apValue;
    const int* lp;
    const int* li;
    double* lx;
    double* d;
    int* cursor;        ///< by column: no entry before it is of a row still to form
    double shiftScale, shiftOffset;

    /// Row k and D(k), as Eigen's factorize_preordered forms them; false on a zero pivot.
    bool form(int k, Workspace& w) const
    {
        double* y = w.y.data();
        int* pattern = w.pattern.data();
        int* tags = w.tags.data();
        // Column k scattered into y, and row k's pattern in topological order in [top, n).
        y[k] = 0;
        int top = n;
        tags[k] = k;
        for (int q = ap[k]; q < ap[k + 1]; ++q) {
            int i = apRow[q];
            if (i > k) continue;
            y[i] += apValue[q];
            int len = 0;
            for (; tags[i] != k; i = parent[i]) {
                pattern[len++] = i;
                tags[i] = k;
            }
            while (len > 0) pattern[--top] = pattern[--len];
        }
        double dk = y[k] * shiftScale + shiftOffset;
        y[k] = 0;
        for (; top < n; ++top) {
            const int i = pattern[top];
            const double yi = y[i];
            y[i] = 0;
            const double lki = yi / d[i];
            // Rows skipped since the column's last formed row lie before row k's entry.
            int c = cursor[i];
            while (li[c] < k) ++c;
            cursor[i] = c + 1;
            subtractColumn(y, li, lx, lp[i], c, yi);
            dk -= lki * yi;
            lx[c] = lki;
        }
        d[k] = dk;
        return dk != 0;
    }
};

} // namespace

bool StiffnessFactor::samePattern(const Matrix& lower) const
{
    const auto n = static_cast<std::size_t>(lower.cols());
    const auto nnz = static_cast<std::size_t>(lower.nonZeros());
    return lower.isCompressed() && lowerOuter_.size() == n + 1 && lowerInner_.size() == nnz &&
           std::memcmp(lowerOuter_.data(), lower.outerIndexPtr(), (n + 1) * sizeof(int)) == 0 &&
           std::memcmp(lowerInner_.data(), lower.innerIndexPtr(), nnz * sizeof(int)) == 0;
}

void StiffnessFactor::analyse(const Matrix& lower)
{
    // As compute(): the ordering and the permuted matrix, then the tree and the column counts.
    const Matrix* permuted = nullptr;
    ordering(lower, permuted, permuted_);
    analyzePattern_preordered(*permuted, true);
    keepPattern(lower);

    // The row of each entry of L, and the updates each row takes: both follow from the pattern.
    const int n = static_cast<int>(lower.cols());
    const int* parent = m_parent.data();
    const int* lp = m_matrix.outerIndexPtr();
    int* li = m_matrix.innerIndexPtr();
    std::vector<int> filled(static_cast<std::size_t>(n), 0), tags(static_cast<std::size_t>(n), -1);
    rowWork_.assign(static_cast<std::size_t>(n), 0);
    for (int k = 0; k < n; ++k) {
        tags[static_cast<std::size_t>(k)] = k;
        std::int64_t work = 1;
        for (Matrix::InnerIterator it(permuted_, k); it; ++it)
            for (int i = static_cast<int>(it.index()); i < k && tags[static_cast<std::size_t>(i)] != k; i = parent[i]) {
                tags[static_cast<std::size_t>(i)] = k;
                const int at = filled[static_cast<std::size_t>(i)]++;
                li[lp[i] + at] = k;
                work += at + 1;
            }
        rowWork_[static_cast<std::size_t>(k)] = work;
    }
}

void StiffnessFactor::keepPattern(const Matrix& lower)
{
    lowerOuter_.assign(lower.outerIndexPtr(), lower.outerIndexPtr() + lower.cols() + 1);
    lowerInner_.assign(lower.innerIndexPtr(), lower.innerIndexPtr() + lower.nonZeros());
}

void StiffnessFactor::countRowWork()
{
    // Row k's update in column i runs over the entries above it.
    const int n = static_cast<int>(m_matrix.cols());
    const int* lp = m_matrix.outerIndexPtr();
    const int* li = m_matrix.innerIndexPtr();
    rowWork_.assign(static_cast<std::size_t>(n), 1);
    for (int i = 0; i < n; ++i)
        for (int p = lp[i]; p < lp[i + 1]; ++p) rowWork_[static_cast<std::size_t>(li[p])] += p - lp[i] + 1;
}

void StiffnessFactor::factorise(const Matrix& lower, StiffnessFactor&& earlier, int threads)
{
    if (&earlier != this && earlier.reusable(lower)) {
        m_P.indices().swap(earlier.m_P.indices());
        m_Pinv.indices().swap(earlier.m_Pinv.indices());
        m_parent.swap(earlier.m_parent);
        m_nonZerosPerCol.swap(earlier.m_nonZerosPerCol);
        m_matrix.swap(earlier.m_matrix);
        m_diag.swap(earlier.m_diag);
        m_shiftOffset = earlier.m_shiftOffset;
        m_shiftScale = earlier.m_shiftScale;
        lowerOuter_.swap(earlier.lowerOuter_);
        lowerInner_.swap(earlier.lowerInner_);
        permuted_.swap(earlier.permuted_);
        rowWork_.swap(earlier.rowWork_);
        markUsable();
        earlier.m_factorizationIsOk = false;
        factorise(lower, this, threads);
        return;
    }
    factorise(lower, &earlier == this ? this : nullptr, threads);
}

bool StiffnessFactor::reusable(const Matrix& lower) const
{
    return m_factorizationIsOk && m_info == Eigen::Success && samePattern(lower);
}

void StiffnessFactor::markUsable()
{
    // Eigen's solver base keeps this flag from its derived classes by name.
    this->Eigen::SparseSolverBase<Eigen::SimplicialLDLT<Matrix>>::m_isInitialized = true;
    m_analysisIsOk = true;
    m_factorizationIsOk = true;
    m_info = Eigen::Success;
}

void StiffnessFactor::factorise(const Matrix& lower, const StiffnessFactor* earlier, int threads)
{
    const int n = static_cast<int>(lower.cols());
    std::vector<char> form;
    if (earlier && earlier->reusable(lower)) {
        // The earlier ordering serves; only the columns whose values changed, and the
        // rows of their ancestors, are formed again.
        Matrix permuted(n, n);
        permuted.selfadjointView<Eigen::Upper>() = lower.selfadjointView<Eigen::Lower>().twistedBy(earlier->m_P);
        const Matrix& before = earlier->permuted_;
        const int* parent = earlier->m_parent.data();
        form.assign(static_cast<std::size_t>(n), 0);
        Eigen::Index formed = 0;
        for (int k = 0; k < n; ++k) {
            const int begin = permuted.outerIndexPtr()[k], end = permuted.outerIndexPtr()[k + 1];
            if (form[static_cast<std::size_t>(k)] ||
                std::memcmp(permuted.valuePtr() + begin, before.valuePtr() + before.outerIndexPtr()[k],
                            static_cast<std::size_t>(end - begin) * sizeof(double)) != 0) {
                form[static_cast<std::size_t>(k)] = 1;
                if (parent[k] >= 0) form[static_cast<std::size_t>(parent[k])] = 1;
                ++formed;
            }
        }
        if (earlier != this) {
            m_P = earlier->m_P;
            m_Pinv = earlier->m_Pinv;
            m_parent = earlier->m_parent;
            m_nonZerosPerCol = earlier->m_nonZerosPerCol;
            m_matrix = earlier->m_matrix;
            m_diag = earlier->m_diag;
            m_shiftOffset = earlier->m_shiftOffset;
            m_shiftScale = earlier->m_shiftScale;
            lowerOuter_ = earlier->lowerOuter_;
            lowerInner_ = earlier->lowerInner_;
            rowWork_ = earlier->rowWork_;
            markUsable();
        }
        permuted_ = std::move(permuted);
        rowsFormed_ = formed;
        if (formed == n) form.clear();
    } else if (threads < 2) {
        // Alone and afresh, Eigen's own factorisation is the quickest: only the
        // permuted matrix and each row's work are kept besides, for the next.
        const Matrix* permuted = nullptr;
        ordering(lower, permuted, permuted_);
        analyzePattern_preordered(*permuted, true);
        factorize_preordered<true>(*permuted);
        keepPattern(lower);
        rowsFormed_ = n;
        threadsUsed_ = 1;
        if (m_info == Eigen::Success) countRowWork();
        else permuted_ = Matrix();
        return;
    } else {
        analyse(lower);
        m_diag.resize(n);
        rowsFormed_ = n;
    }
    m_factorizationIsOk = false;
    bool ok = false;
    try {
        ok = formRows(form, threads);
    } catch (const std::system_error&) {
        ok = formRows(form, 1); // no second thread to be had: one forms them all
    }
    if (!ok) {
        // A zero pivot: Eigen's own factorisation leaves the factor as it fails.
        compute(lower);
        permuted_ = Matrix();
        rowsFormed_ = n;
        threadsUsed_ = 1;
        return;
    }
    markUsable();
}

bool StiffnessFactor::formRows(const std::vector<char>& form, int threads)
{
    const int n = static_cast<int>(m_matrix.cols());
    std::vector<int> cursor(m_matrix.outerIndexPtr(), m_matrix.outerIndexPtr() + n);
    const Rows rows{n,
                    m_parent.data(),
                    permuted_.outerIndexPtr(),
                    permuted_.innerIndexPtr(),
                    permuted_.valuePtr(),
                    m_matrix.outerIndexPtr(),
                    m_matrix.innerIndexPtr(),
                    m_matrix.valuePtr(),
                    m_diag.data(),
                    cursor.data(),
                    m_shiftScale,
                    m_shiftOffset};
    const auto formed = [&](int k) { return form.empty() || form[static_cast<std::size_t>(k)]; };
    const auto work = [&](int k) { return formed(k) ? rowWork_[static_cast<std::size_t>(k)] : 0; };

    // The tree parted for two threads: the heaviest subtree is opened, its top
    // left above, while it outweighs all the others open beside it; the open
    // subtrees go heaviest first to the lighter thread, the tops after both.
    enum : char { None = -1, First = 0, Second = 1, Above = 2 };
    std::vector<char> part(static_cast<std::size_t>(n), None);
    std::int64_t load[2] = {0, 0};
    if (threads >= 2 && std::thread::hardware_concurrency() >= 2) {
        std::vector<std::int64_t> below(static_cast<std::size_t>(n), 0);
        std::vector<int> childStart(static_cast<std::size_t>(n) + 2, 0), children(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) {
            below[static_cast<std::size_t>(k)] += work(k);
            if (m_parent[k] >= 0) {
                below[static_cast<std::size_t>(m_parent[k])] += below[static_cast<std::size_t>(k)];
                ++childStart[static_cast<std::size_t>(m_parent[k]) + 2];
            }
        }
        for (int k = 0; k < n; ++k) childStart[static_cast<std::size_t>(k) + 2] += childStart[static_cast<std::size_t>(k) + 1];
        for (int k = 0; k < n; ++k)
            if (m_parent[k] >= 0) children[static_cast<std::size_t>(childStart[static_cast<std::size_t>(m_parent[k]) + 1]++)] = k;
        const auto lighter = [&](int a, int b) { return below[static_cast<std::size_t>(a)] < below[static_cast<std::size_t>(b)]; };
        std::priority_queue<int, std::vector<int>, decltype(lighter)> open(lighter);
        std::int64_t openWork = 0;
        for (int k = 0; k < n; ++k)
            if (m_parent[k] < 0 && below[static_cast<std::size_t>(k)] > 0) {
                open.push(k);
                openWork += below[static_cast<std::size_t>(k)];
            }
        while (!open.empty() && 2 * below[static_cast<std::size_t>(open.top())] > openWork) {
            const int top = open.top();
            open.pop();
            part[static_cast<std::size_t>(top)] = Above;
            openWork -= below[static_cast<std::size_t>(top)];
            for (int c = childStart[static_cast<std::size_t>(top)]; c < childStart[static_cast<std::size_t>(top) + 1]; ++c) {
                const int child = children[static_cast<std::size_t>(c)];
                if (below[static_cast<std::size_t>(child)] > 0) {
                    open.push(child);
                    openWork += below[static_cast<std::size_t>(child)];
                }
            }
        }
        for (; !open.empty(); open.pop()) {
            const int to = load[0] <= load[1] ? First : Second;
            part[static_cast<std::size_t>(open.top())] = static_cast<char>(to);
            load[to] += below[static_cast<std::size_t>(open.top())];
        }
        for (int k = n - 1; k >= 0; --k)
            if (part[static_cast<std::size_t>(k)] == None && m_parent[k] >= 0 &&
                part[static_cast<std::size_t>(m_parent[k])] != Above)
                part[static_cast<std::size_t>(k)] = part[static_cast<std::size_t>(m_parent[k])];
    }

    Workspace first(n);
    threadsUsed_ = 1;
    if (std::min(load[0], load[1]) < SecondThreadWork) {
        for (int k = 0; k < n; ++k)
            if (formed(k) && !rows.form(k, first)) return false;
        return true;
    }
    // Rows of one thread's subtrees read and write only columns of those subtrees.
    threadsUsed_ = 2;
    std::atomic<bool> failed{false};
    std::thread second([&] {
        try {
            Workspace own(n);
            for (int k = 0; k < n && !failed.load(std::memory_order_relaxed); ++k)
                if (part[static_cast<std::size_t>(k)] == Second && formed(k) && !rows.form(k, own))
                    failed.store(true, std::memory_order_relaxed);
        } catch (const std::exception&) {
            failed.store(true, std::memory_order_relaxed); // no room for a workspace: Eigen forms the factor
        }
    });
    for (int k = 0; k < n && !failed.load(std::memory_order_relaxed); ++k)
        if (part[static_cast<std::size_t>(k)] == First && formed(k) && !rows.form(k, first))
            failed.store(true, std::memory_order_relaxed);
    second.join();
    if (failed.load(std::memory_order_relaxed)) return false;
    for (int k = 0; k < n; ++k)
        if (part[static_cast<std::size_t>(k)] == Above && formed(k) && !rows.form(k, first)) return false;
    return true;
}

} // namespace exact
} // namespace kestro
