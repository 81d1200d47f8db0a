#pragma once
// The members and joints of a results document, written field by field: the
// whole document's, and each combination's in a job of several.
#include "model/JsonStreamWriter.h"

namespace kestro {

class FrameJob;
class FrameResults;

template <class T>
void writePair(JsonStreamWriter& out, const char* key, const T& first, const T& second)
{
    out.openArray(key);
    out.item(first);
    out.item(second);
    out.close();
}

/// "M" to "KS": where the member is and how stiff.
void writeMemberPlace(JsonStreamWriter& out, const FrameJob& job, int m);
/// "HCDA" to "SectionName": its section.
void writeMemberSection(JsonStreamWriter& out, const FrameJob& job, int m);
/// A member's object with one set's forces and design.
void writeMember(JsonStreamWriter& out, const FrameJob& job, const FrameResults& r, int m);
/// A joint's object with one set's displacements and reactions.
void writeJoint(JsonStreamWriter& out, const FrameJob& job, const FrameResults& r, int j);

} // namespace kestro
