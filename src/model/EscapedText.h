#pragma once
// Stored texts shown on a terminal or in a message: characters that would act
// on the terminal or turn the text around are shown as escapes instead.
#include <string>
#include <string_view>

namespace kestro {

/// C0 controls and DEL as \xNN; C1 controls (U+0080..U+009F), the
/// bidirectional marks, embeddings, overrides and isolates, and the line and
/// paragraph separators (U+2028, U+2029) as \uNNNN.
std::string escapedControls(std::string_view text);

/// A JSON text as a dump writes it (C0 controls already escaped), with the C1
/// controls, bidirectional marks and line and paragraph separators inside its
/// strings written as \uNNNN escapes too: the same document, safe on a terminal.
std::string jsonWithEscapedMarks(std::string text);

} // namespace kestro
