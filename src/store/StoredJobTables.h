#pragma once
// A stored job read table by table, each when first needed, into typed cells:
// the job's, the members' and the joints' rows whole, the point loads one at a
// time (a member holds ten rows of them, and mostly none is read).
#include "store/StoredJobValues.h"
#include "store/TypedRows.h"

#include <array>
#include <memory>
#include <vector>

namespace kestro {

class StoredJobTables final : public StoredJobValues {
public:
    StoredJobTables(JobDatabase& store, long long code);
    ~StoredJobTables() override;

    std::optional<double> value(Field field, const FieldAt& row) override;
    std::optional<double> memberOfJob(std::int32_t jobCode, int m, Field field) override;

private:
    struct Rows {
        bool opened = false;
        bool read = false;  ///< read without an error
        bool keyed = false; ///< the table has the fields that number its rows
        bool along = false; ///< point loads read by a cursor in the order of M and P
        std::unique_ptr<TypedRows> rows;
        std::array<int, FieldCount> at{}; ///< a field's place in a row; -1 when the table lacks it
    };
    Rows& open(Table table);
    std::optional<double> pointLoad(Rows& loads, Field field, int m, int p);
    std::optional<std::size_t> findPointLoad(Rows& loads, int m, int p);
    /// The job's point loads in the order of their numbers, read along as the
    /// loader asks for them: one pass, with or without an index.
    std::optional<std::size_t> loadAlong(Rows& loads, int m, int p);
    void keepLoad(const Rows& loads, std::size_t row);
    static std::size_t loadWidth(const Rows& loads);

    JobDatabase& store_;
    long long code_;
    std::array<Rows, 4> tables_;

    // Point loads: each row found is kept; the last one asked for answers
    // again without a search, even when its search failed.
    static constexpr int LoadSlots = 16, KeptMembers = 65536;
    std::vector<std::int32_t> loadSlot_; ///< (m * LoadSlots + p): -1 not searched, -2 none, else the row kept
    std::vector<std::optional<double>> loadValues_; ///< the rows kept, field by field
    std::size_t loadsFound_ = 0;
    bool haveLastLoad_ = false;
    int lastM_ = 0, lastP_ = 0;
    std::optional<std::size_t> lastLoad_;
    // The cursor: where it stands, and the load asked for last (a load before it starts a new pass).
    bool cursorStarted_ = false, cursorOnRow_ = false;
    int cursorM_ = 0, cursorP_ = 0;
};

} // namespace kestro
