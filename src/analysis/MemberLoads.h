#pragma once
// The frame's connectivity and cantilevers, and the loads of the set being
// analysed as the end actions of fixed-ended members (each load multiplied
// once by its factor).
namespace kestro {

class FrameJob;

/// Member m joins its two joints (called in member order by the loader).
void connectMember(FrameJob& job, int m);
/// After the member loop: single-member joints become supports, and a member
/// with exactly one free end is a cantilever, whose free joint is kept.
void markCantilevers(FrameJob& job);
/// The load terms of every member into the active results: fixed-end moments
/// and end forces, their first-pass copy, and a cantilever's whole load moved
/// to its held end.
void formLoadTerms(FrameJob& job);

} // namespace kestro
