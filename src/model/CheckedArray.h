#pragma once
// Arrays of the job model. An index outside an array never touches memory:
// reads give zero and writes are dropped, so a calculation statement with a
// bad index leaves its target as it was and the next statement runs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace kestro {

/// The count an array of the model follows; its bounds are 0..2n of that count.
enum class Extent { Members, Joints };

/// The arrays of one model. Each array of the model enrols here from its own
/// constructor, so one reset re-creates them all and none can be left out.
class ArrayRegistry {
public:
    ArrayRegistry() = default;
    ArrayRegistry(const ArrayRegistry&) = delete;
    ArrayRegistry& operator=(const ArrayRegistry&) = delete;

    void enrol(std::function<void(long members, long joints)> reset, std::function<std::size_t()> bytes)
    {
        resets_.push_back(std::move(reset));
        sizes_.push_back(std::move(bytes));
    }
    /// members, joints: the number of cells of a member and of a joint array.
    void resetAll(long members, long joints) const
    {
        for (const auto& reset : resets_) reset(members, joints);
    }
    std::size_t bytes() const
    {
        std::size_t total = 0;
        for (const auto& size : sizes_) total += size();
        return total;
    }

private:
    std::vector<std::function<void(long, long)>> resets_;
    std::vector<std::function<std::size_t()>> sizes_;
};

inline long cellsFor(Extent extent, long members, long joints)
{
    return extent == Extent::Members ? members : joints;
}

/// Bytes held by a vector of cells, with the heap storage of long texts.
template <class T>
std::size_t cellBytes(const std::vector<T>& cells)
{
    std::size_t total = cells.capacity() * sizeof(T);
    if constexpr (std::is_same_v<T, std::string>)
        for (const auto& text : cells)
            if (text.capacity() > 15) total += text.capacity();
    return total;
}

template <class T>
class Array1;

/// Where an array of a model enrols, and which count sizes it.
struct ArrayPlace {
    ArrayRegistry& registry;
    Extent extent;
};
/// Where a member-end array enrols, and the member's joints that find its ends.
struct MemberEndPlace {
    ArrayRegistry& registry;
    const Array1<std::int16_t>& leftJoint;
    const Array1<std::int16_t>& rightJoint;
};

template <class T>
class Array1 {
public:
    /// An array of a model, sized by every reset of its registry.
    Array1(ArrayPlace place)
    {
        place.registry.enrol(
            [this, extent = place.extent](long members, long joints) { reset(cellsFor(extent, members, joints)); },
            [this] { return bytes(); });
    }
    /// An array of its own, outside any model.
    explicit Array1(long count) { reset(count); }
    Array1(const Array1&) = delete;
    Array1& operator=(const Array1&) = delete;

    void reset(long count) { cells_.assign(count > 0 ? static_cast<std::size_t>(count) : 0, T{}); }
    long size() const { return static_cast<long>(cells_.size()); }
    bool has(long i) const { return i >= 0 && i < size(); }
    T operator[](long i) const { return has(i) ? cells_[static_cast<std::size_t>(i)] : T{}; }
    /// Stores the value when i is inside the array; tells whether it did.
    bool set(long i, T value)
    {
        if (!has(i)) return false;
        cells_[static_cast<std::size_t>(i)] = std::move(value);
        return true;
    }
    /// Unchecked access for loops whose bounds come from the array itself.
    T& at(long i) { return cells_[static_cast<std::size_t>(i)]; }
    const T& at(long i) const { return cells_[static_cast<std::size_t>(i)]; }
    std::size_t bytes() const { return cellBytes(cells_); }

private:
    std::vector<T> cells_;
};

/// Rectangular array [0..rows-1][0..cols-1], for the small per-member tables
/// (point loads) whose second bound is fixed.
template <class T>
class Array2 {
public:
    /// Rows follow the count of the place; the columns are fixed.
    Array2(ArrayPlace rows, long cols)
    {
        rows.registry.enrol([this, extent = rows.extent,
                             cols](long members, long joints) { reset(cellsFor(extent, members, joints), cols); },
                            [this] { return bytes(); });
    }
    Array2(const Array2&) = delete;
    Array2& operator=(const Array2&) = delete;

    void reset(long rows, long cols)
    {
        rows_ = rows > 0 ? rows : 0;
        cols_ = cols > 0 ? cols : 0;
        cells_.assign(static_cast<std::size_t>(rows_ * cols_), T{});
    }
    long rows() const { return rows_; }
    long cols() const { return cols_; }
    bool has(long i, long j) const { return i >= 0 && i < rows_ && j >= 0 && j < cols_; }
    T operator()(long i, long j) const { return has(i, j) ? cells_[index(i, j)] : T{}; }
    bool set(long i, long j, T value)
    {
        if (!has(i, j)) return false;
        cells_[index(i, j)] = std::move(value);
        return true;
    }
    std::size_t bytes() const { return cells_.capacity() * sizeof(T); }

private:
    std::size_t index(long i, long j) const { return static_cast<std::size_t>(i * cols_ + j); }
    long rows_ = 0, cols_ = 0;
    std::vector<T> cells_;
};

/// Member-by-joint values: one cell per member end, found through the member's
/// current left and right joint. Any other joint reads as zero and cannot be
/// written; a member whose two ends are the same joint has one cell.
template <class T>
class MemberEndArray {
public:
    explicit MemberEndArray(MemberEndPlace place) : lj_(&place.leftJoint), rj_(&place.rightJoint)
    {
        place.registry.enrol([this](long members, long joints) { reset(members, joints); },
                             [this] { return bytes(); });
    }
    MemberEndArray(const MemberEndArray&) = delete;
    MemberEndArray& operator=(const MemberEndArray&) = delete;

    void reset(long members, long joints)
    {
        cells_.assign(static_cast<std::size_t>(members > 0 ? members : 0) * 2, T{});
        joints_ = joints;
    }
    T operator()(long m, long j) const
    {
        const long c = cell(m, j);
        return c < 0 ? T{} : cells_[static_cast<std::size_t>(c)];
    }
    bool set(long m, long j, T value)
    {
        const long c = cell(m, j);
        if (c < 0) return false;
        cells_[static_cast<std::size_t>(c)] = std::move(value);
        return true;
    }
    std::size_t bytes() const { return cellBytes(cells_); }

private:
    long cell(long m, long j) const
    {
        if (m < 0 || static_cast<std::size_t>(m) * 2 >= cells_.size() || j < 0 || j >= joints_) return -1;
        if (j == (*lj_)[m]) return m * 2;
        if (j == (*rj_)[m]) return m * 2 + 1;
        return -1;
    }
    const Array1<std::int16_t>* lj_;
    const Array1<std::int16_t>* rj_;
    std::vector<T> cells_;
    long joints_ = 0;
};

} // namespace kestro

namespace kestro {

/// Values at the stations x = 0, 100, 200 ... mm along each member (x up to
/// 30000). Each member holds only the stations written so far, so memory
/// follows the members' lengths; unwritten stations read zero.
class StationArray {
public:
    static constexpr long Spacing = 100;
    static constexpr long LastStation = 30000;

    /// Stations of every member of the place (members).
    explicit StationArray(ArrayPlace place)
    {
        place.registry.enrol([this](long members, long) { reset(members); }, [this] { return bytes(); });
    }
    StationArray(const StationArray&) = delete;
    StationArray& operator=(const StationArray&) = delete;

    void reset(long members) { cells_.assign(members > 0 ? static_cast<std::size_t>(members) : 0, {}); }
    bool has(long m, long x) const
    {
        return m >= 0 && m < static_cast<long>(cells_.size()) && x >= 0 && x <= LastStation;
    }
    float operator()(long m, long x) const
    {
        if (!has(m, x)) return 0;
        const auto& member = cells_[static_cast<std::size_t>(m)];
        const auto i = static_cast<std::size_t>(x / Spacing);
        return x % Spacing == 0 && i < member.size() ? member[i] : 0.0f;
    }
    /// Stations are the multiples of 100 from 0 to 30000; others are not held.
    bool set(long m, long x, float value)
    {
        if (!has(m, x) || x % Spacing != 0) return false;
        auto& member = cells_[static_cast<std::size_t>(m)];
        const auto i = static_cast<std::size_t>(x / Spacing);
        if (i >= member.size()) member.resize(i + 1, 0.0f);
        member[i] = value;
        return true;
    }
    /// Room for member m's stations up to x at once: set one by one, a row would
    /// grow again and again and end up to twice its size.
    void reserve(long m, long x)
    {
        if (x < 0 || !has(m, 0)) return;
        cells_[static_cast<std::size_t>(m)].reserve(static_cast<std::size_t>(std::min(x, LastStation) / Spacing + 1));
    }
    std::size_t bytes() const
    {
        std::size_t total = cells_.capacity() * sizeof(std::vector<float>);
        for (const auto& c : cells_) total += c.capacity() * sizeof(float);
        return total;
    }

private:
    std::vector<std::vector<float>> cells_;
};

} // namespace kestro
