#pragma once
// The member-range questions that open each listing of the report.
#include <string>

namespace kestro {

class UserDialogs;

/// Asks one bound of a member range; an answer that is not a 16-bit whole
/// number leaves the bound as it was.
void askMemberBound(UserDialogs& dialogs, const std::string& question, int& bound);

} // namespace kestro
