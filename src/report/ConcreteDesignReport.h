#pragma once
// The concrete design of the last calculation as report lines: for the members
// the engineer asks for, their section and bar texts (or a request to resize),
// then the notes on materials and detailing.
namespace kestro {

class FrameJob;
class UserDialogs;

void printConcreteDesignReport(FrameJob& job, UserDialogs& dialogs);

} // namespace kestro
