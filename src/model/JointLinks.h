#pragma once
// Which member joins two joints, as adjacency lists: each joint keeps its
// partners in increasing joint number, so walks visit them in that order.
#include "model/CheckedArray.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace kestro {

class JointLinks {
public:
    struct Link {
        int partner;
        int member;
    };

    /// Links of a model, re-created with its joint arrays.
    explicit JointLinks(ArrayPlace place)
    {
        place.registry.enrol([this](long, long joints) { reset(joints); }, [this] { return bytes(); });
    }
    JointLinks(const JointLinks&) = delete;
    JointLinks& operator=(const JointLinks&) = delete;

    void reset(long joints)
    {
        links_.assign(joints > 0 ? static_cast<std::size_t>(joints) : 0, {});
    }
    bool has(long joint) const { return joint >= 0 && joint < static_cast<long>(links_.size()); }

    /// Joins i and j (both orders) by member m; a later member joining the same
    /// pair replaces the earlier one. Joints outside the arrays are not joined.
    bool link(long i, long j, int m)
    {
        if (!has(i) || !has(j)) return false;
        put(i, j, m);
        put(j, i, m);
        return true;
    }
    int memberBetween(long i, long j) const
    {
        const Link* l = find(i, j);
        return l ? l->member : 0;
    }
    bool connected(long i, long j) const { return find(i, j) != nullptr; }
    /// The partners of joint i in increasing joint number.
    const std::vector<Link>& partners(long i) const
    {
        static const std::vector<Link> none;
        return has(i) ? links_[static_cast<std::size_t>(i)] : none;
    }
    std::size_t bytes() const
    {
        std::size_t total = links_.capacity() * sizeof(std::vector<Link>);
        for (const auto& l : links_) total += l.capacity() * sizeof(Link);
        return total;
    }

private:
    void put(long i, long j, int m)
    {
        auto& list = links_[static_cast<std::size_t>(i)];
        auto at = std::lower_bound(list.begin(), list.end(), j, [](const Link& l, long p) { return l.partner < p; });
        if (at != list.end() && at->partner == j) at->member = m;
        else list.insert(at, Link{static_cast<int>(j), m});
    }
    const Link* find(long i, long j) const
    {
        if (!has(i)) return nullptr;
        const auto& list = links_[static_cast<std::size_t>(i)];
        auto at = std::lower_bound(list.begin(), list.end(), j, [](const Link& l, long p) { return l.partner < p; });
        return at != list.end() && at->partner == j ? &*at : nullptr;
    }
    std::vector<std::vector<Link>> links_;
};

} // namespace kestro
