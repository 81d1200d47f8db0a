#pragma once
// Stored texts shown on a terminal or in a message: characters that would act
// on the terminal or turn the text around are shown as escapes instead.
#include <string>
#include <string_view>

namespace kestro {

/// C0 controls and DEL as \xNN; C1 controls (U+0080..U+009F) and the
/// bidirectional marks, embeddings, overrides and isolates as \uNNNN.
std::string escapedControls(std::string_view text);

} // namespace kestro
