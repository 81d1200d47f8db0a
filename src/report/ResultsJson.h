#pragma once
// The results of a calculation as a JSON document, for the command-line tool.
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>

namespace kestro {

class FrameJob;
struct ExactCheck;

/// A text of the results that is not UTF-8, so JSON cannot hold it; names the place.
struct ResultsTextNotUtf8 : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// {"job": {...}, "members": [...], "joints": [...]} and, with the calculation's
/// exact check, an "exact" object; numbers hold the stored values, null where
/// one is not finite. Indented by two, a newline at the end, written one member
/// and one joint at a time. Every text is looked at first: one that is not
/// UTF-8 throws ResultsTextNotUtf8 before anything is written.
///
/// A job with several sets of loads writes, unless one set is asked for, the
/// governing design, "loadCases", "combinations" and "envelope" in place of
/// one set's members and joints.
void writeResultsJson(std::ostream& out, const FrameJob& job, const ExactCheck* exact = nullptr,
                      std::optional<std::size_t> loadSet = std::nullopt);
/// The same, with the exact check asked for only when its object is written, so
/// that it may still be running meanwhile. Its texts are looked at then.
void writeResultsJson(std::ostream& out, const FrameJob& job, const std::function<const ExactCheck*()>& exactWhenDue,
                      std::optional<std::size_t> loadSet = std::nullopt);

} // namespace kestro
