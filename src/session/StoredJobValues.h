#pragma once
// The stored values the loader reads: which field of which row of a job, and
// the reader that takes them from the store.
#include "store/JobDatabase.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace kestro {

/// The fields the loader reads, table by table.
enum class Field : std::uint8_t {
    // Jobs
    NM, NJ, SN, Concd,
    // Members
    LJ, RJ, DLW, W, NP, HCDA, BRDA, TFWDA, TFDDA, BFWDA, BFDDA, OPTP, ITEP, XJ1, YJ1, XJ2, YJ2, SCJ1, SCJ2,
    // Point Loads
    DLP, C50, LX,
    // Joints
    RH, RV, RR, CANTFRE,
};
constexpr std::size_t FieldCount = static_cast<std::size_t>(Field::CANTFRE) + 1;

Table tableOf(Field field);
/// The field's name as the loader asks for it; the store matches names without regard to case and blanks.
const char* nameOf(Field field);

/// Which row of its table a value comes from: the job's row, member m's row,
/// point load (m, p)'s row or joint j's row.
struct StoredRow {
    int m = 0, p = 0, j = 0;
};

/// A stored job's values as the store's searches "[JOB CODE]=", "[M]=m AND
/// [JOB CODE]=", "[M]=m AND [P]=p AND [JOB CODE]=" and "[JOB CODE]= AND [j]="
/// find them: the field of the first such row in table order.
class StoredJobValues {
public:
    virtual ~StoredJobValues() = default;
    /// No value when the table, the row or the field is missing, when the cell
    /// holds a text that is not a number (NULL reads as 0), or when the table
    /// cannot be read; the store then keeps the error.
    virtual std::optional<double> value(Field field, const StoredRow& row) = 0;
    /// Member m's field in the job with the given code, looked up by the store's
    /// own search where the rows read here cannot answer.
    virtual std::optional<double> memberOfJob(std::int32_t jobCode, int m, Field field) = 0;
};

} // namespace kestro
