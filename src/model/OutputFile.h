#pragma once
// Every file the program writes for the engineer (results, pictures, reports,
// job files) goes through a temporary file in the target's folder, is checked,
// and is renamed over the target only when it is whole: a failed write leaves
// the earlier file as it was. No output may land on the job database.
#include <functional>
#include <string>

namespace kestro {

/// Fills the file at `temporaryPath`; returns an error text, empty on success.
using FileFiller = std::function<std::string(const std::string& temporaryPath)>;

/// Writes `path` through `fill`. A link is followed to the file it names; a
/// FIFO or character device is written straight into, since a rename would
/// replace it. Temporaries that a writer killed earlier left beside the target
/// are removed first. Returns an error text, empty on success; on failure the
/// target is unchanged and no temporary remains.
std::string writeOutputFile(const std::string& path, const FileFiller& fill);

/// An error text when writing `path` would touch the job database at
/// `storePath`: the store itself (also through a link or a second name) or
/// the files SQLite keeps beside it (-journal, -wal, -shm). Empty otherwise.
std::string outputOntoStore(const std::string& path, const std::string& storePath);

/// The temporary a writer with process id `pid` uses for `path`.
std::string temporaryOutputPath(const std::string& path, long pid);

} // namespace kestro
