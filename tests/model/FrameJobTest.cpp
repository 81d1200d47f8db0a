/*
 * Checks FrameJob's arrays and member geometry: reset sizes and zeroes the arrays, set refuses an
 * index outside them and a read there gives zero, and computeMemberGeometry derives a member's
 * length and slope from its two joints.
 */
#include "model/FrameJob.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kestro;

TEST(FrameJob, ResetZeroFillsAndBoundsReadZero)
{
    FrameJob job;
    job.reset(3, 4);
    // The sizes 7 and 9 are 2·3+1 and 2·4+1 for reset(3, 4).
    EXPECT_EQ(job.LJ.size(), 7);
    EXPECT_EQ(job.X.size(), 9);
    job.W.set(2, 5);
    job.LJ.set(2, 1);
    job.RJ.set(2, 3);
    job.NB.set(2, 3, 1);
    EXPECT_FALSE(job.W.set(7, 1)) << "beyond 2*NM is outside the array";
    EXPECT_EQ(job.W[99], 0);
    EXPECT_EQ(job.W[-1], 0);
    EXPECT_EQ(job.NB(2, 3), 1);
    EXPECT_EQ(job.NB(2, 2), 0) << "a joint that is not an end of the member reads zero";
    EXPECT_FALSE(job.NB.set(2, 2, 1));
    EXPECT_FALSE(job.LX.set(1, 11, 5)) << "point loads above 10 are not held";

    // A second reset clears the values set before it.
    job.reset(3, 4);
    EXPECT_EQ(job.W[2], 0);
    EXPECT_EQ(job.NB(2, 3), 0);
}

TEST(FrameJob, MemberGeometry)
{
    FrameJob job;
    job.reset(3, 4);
    // Indexed from 1, as joints and members are numbered.
    const float coords[][2] = {{0, 0}, {0, 0}, {0, 4}, {3, 8}, {-3, 8}};
    for (int j = 1; j <= 4; ++j) {
        job.X.set(j, coords[j][0]);
        job.Y.set(j, coords[j][1]);
    }
    // A vertical member, a member rising to the right, and one whose right joint lies to the left.
    const int ends[][2] = {{0, 0}, {1, 2}, {2, 3}, {2, 4}};
    for (int m = 1; m <= 3; ++m) {
        job.LJ.set(m, static_cast<std::int16_t>(ends[m][0]));
        job.RJ.set(m, static_cast<std::int16_t>(ends[m][1]));
        computeMemberGeometry(job, m);
    }
    EXPECT_FLOAT_EQ(job.LENMM[1], 4000);
    EXPECT_FLOAT_EQ(job.AMS[1], 1.5714286f);
    // Degrees are the slope times 180·7/22, so the vertical member's 22/14 gives exactly 90.
    EXPECT_FLOAT_EQ(job.AMSDEG[1], 90);
    EXPECT_FLOAT_EQ(job.LENMM[2], 5000);
    EXPECT_NEAR(job.AMSDEG[2], std::atan(4.0 / 3.0) * 7 / 22 * 180, 1e-4);
    // Member 3 runs from (0, 4) to (-3, 8): 3 across and 4 up give 5000, the same length as member
    // 2.
    EXPECT_FLOAT_EQ(job.LENMM[3], 5000);
    EXPECT_NEAR(job.AMSDEG[3], std::atan(-4.0 / 3.0) * 7 / 22 * 180, 1e-4) << "same slope as the reversed member";

    job.LJ.set(3, 40); // outside the joint arrays: the member keeps its values
    computeMemberGeometry(job, 3);
    EXPECT_FLOAT_EQ(job.LENMM[3], 5000);
}
