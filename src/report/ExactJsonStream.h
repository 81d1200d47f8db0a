#pragma once
// The exact check's object of the results JSON, written member by member.
namespace kestro {

class JsonStreamWriter;
struct ExactCheck;

/// "exact": the same object as exactJson(check), under that key of the open object.
void writeExactJson(JsonStreamWriter& out, const ExactCheck& check);

} // namespace kestro
