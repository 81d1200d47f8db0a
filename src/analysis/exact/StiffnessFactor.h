#pragma once
// The exact analysis's factor of the stiffness: Eigen's simplicial LDLT, bit for
// bit (the same ordering, the same factor, Eigen's own solve), made faster in
// ways that leave every operation as Eigen orders it.
//
// Eigen forms the factor a row at a time: row k of L and D(k) read column k of
// the permuted matrix and the rows of k's descendants in the elimination tree,
// and nothing else. So
//  - a stiffness with the pattern of an earlier one (only sections changed)
//    takes the earlier ordering and tree, and forms again only the rows of the
//    changed columns and their ancestors; the other rows are the earlier ones;
//  - rows in disjoint subtrees are formed beside each other in two threads.
#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>

#include <cstdint>
#include <vector>

namespace kestro {
namespace exact {

class StiffnessFactor : public Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> {
public:
    using Matrix = Eigen::SparseMatrix<double>;

    /// Factorises the symmetric matrix of which `lower` (compressed) holds the lower
    /// triangle, as compute() would. `earlier`, a successful factor of a matrix with
    /// the same pattern, lends its ordering and the rows that no changed column
    /// reaches. `threads` is 1 or 2: two only where nothing else needs the second core.
    void factorise(const Matrix& lower, const StiffnessFactor* earlier = nullptr, int threads = 1);
    /// As above, taking `earlier`'s storage over instead of copying what serves;
    /// `earlier` is left without a factor when it served.
    void factorise(const Matrix& lower, StiffnessFactor&& earlier, int threads = 1);

    /// Rows of the factor the last factorise() formed; all of them when it started afresh.
    Eigen::Index rowsFormed() const { return rowsFormed_; }
    /// Threads the last factorise() formed rows in.
    int threadsUsed() const { return threadsUsed_; }

private:
    bool samePattern(const Matrix& lower) const;
    /// A successful factor of a matrix with the pattern of `lower`.
    bool reusable(const Matrix& lower) const;
    void markUsable();
    void analyse(const Matrix& lower);
    void keepPattern(const Matrix& lower);
    void countRowWork();
    /// Forms the rows marked in `form` (all rows when empty); false on a zero pivot.
    bool formRows(const std::vector<char>& form, int threads);

    std::vector<int> lowerOuter_, lowerInner_; ///< the pattern of the factorised matrix
    Matrix permuted_;                          ///< the upper triangle of P A P^T that the rows read
    std::vector<std::int64_t> rowWork_;        ///< by row: the updates forming it takes
    Eigen::Index rowsFormed_ = 0;
    int threadsUsed_ = 1;
};

} // namespace exact
} // namespace kestro
