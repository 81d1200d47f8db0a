#pragma once
// A set of loads the frame is analysed for: one combination of the job's load
// cases, or one arrangement of a patterned combination, each case's loads
// multiplied by its factor.
#include "model/LoadCases.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestro {

struct LoadSet {
    std::string name;                          ///< the combination's, with its arrangement
    LimitState limitState = LimitState::Ultimate;
    std::vector<std::optional<double>> loaded; ///< (case - 1) factor; none where the case takes no part
    std::vector<double> unloaded;              ///< (case - 1) factor on a span the arrangement leaves unloaded
    std::vector<char> unloadedSpan;            ///< (member) 1 on a span left unloaded; empty when none is

    /// The factor of the case on member m, or none when the case takes no part.
    std::optional<double> factorOf(int loadCase, int m) const
    {
        const auto c = static_cast<std::size_t>(loadCase - 1);
        if (loadCase < 1 || c >= loaded.size() || !loaded[c]) return std::nullopt;
        const bool off = m >= 0 && static_cast<std::size_t>(m) < unloadedSpan.size() &&
                         unloadedSpan[static_cast<std::size_t>(m)] != 0;
        return off ? unloaded[c] : *loaded[c];
    }
};

/// "1.4 G + 1.6 Q", and for an arrangement "; unloaded spans 1 G": the set's
/// factors with the names of the loading's cases, in case order.
std::string loadSetFactors(const LoadSet& set, const JobLoading& loading);

/// The loads of the cases after the first, found by member: the indexes into
/// JobLoading::loads of member m's loads, in their order.
class CaseLoadIndex {
public:
    void build(const std::vector<CaseLoad>& loads, int members)
    {
        start_.assign(static_cast<std::size_t>(members > 0 ? members : 0) + 2, 0);
        for (const CaseLoad& load : loads)
            if (load.member >= 1 && load.member <= members) ++start_[static_cast<std::size_t>(load.member) + 1];
        for (std::size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
        order_.assign(start_.back(), 0);
        std::vector<std::size_t> next(start_.begin(), start_.end() - 1);
        for (std::size_t i = 0; i < loads.size(); ++i) {
            const int m = loads[i].member;
            if (m >= 1 && m <= members) order_[next[static_cast<std::size_t>(m)]++] = i;
        }
    }
    template <class F>
    void forMember(int m, F&& f) const
    {
        if (m < 0 || static_cast<std::size_t>(m) + 1 >= start_.size()) return;
        for (std::size_t i = start_[static_cast<std::size_t>(m)]; i < start_[static_cast<std::size_t>(m) + 1]; ++i)
            f(order_[i]);
    }

private:
    std::vector<std::size_t> start_;
    std::vector<std::size_t> order_;
};

} // namespace kestro
