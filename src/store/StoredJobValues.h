#pragma once
// The stored values the loader reads: which field of which row of a job, and
// the reader that takes them from the store.
#include "store/JobDatabase.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace kestro {

/// A stored job's values as the store's searches "[JOB CODE]=", "[M]=m AND
/// [JOB CODE]=", "[M]=m AND [P]=p AND [JOB CODE]=" and "[JOB CODE]= AND [j]="
/// find them: the field of the first such row in table order.
class StoredJobValues {
public:
    virtual ~StoredJobValues() = default;
    /// No value when the table, the row or the field is missing, when the cell
    /// holds a text that is not a number (NULL reads as 0), or when the table
    /// cannot be read; the store then keeps the error.
    virtual std::optional<double> value(Field field, const FieldAt& row) = 0;
    /// Member m's field in the job with the given code, looked up by the store's
    /// own search where the rows read here cannot answer.
    virtual std::optional<double> memberOfJob(std::int32_t jobCode, int m, Field field) = 0;
};

} // namespace kestro
