#include "report/ReactionListing.h"

#include "model/FrameJob.h"
#include "model/NumberText.h"
#include "model/ReportText.h"

namespace kestro {

void listReactions(const FrameJob& job, ReportText& report)
{
    for (int j = 1; j <= job.NJ; ++j) {
        if (job.SC[j] != 1) continue;
        report.append("support at");
        report.append("X=" + formatNumber(job.X[j]));
        report.append("Y=" + formatNumber(job.Y[j]));
        report.append("HORIZONTAL REACTION" + formatNumber(job.ReactionH[j]) + "KILONewtons" + job.ReactionHWord[j]);
        report.append("VERTICAL REACTION" + formatNumber(job.ReactionV[j]) + "KILONewtons" + job.ReactionVWord[j]);
        if (job.RR[j] == 0)
            report.append("MOMENT REACTION" + formatNumber(job.ReactionM[j]) + "KILONewtonmetres" +
                          (job.ReactionM[j] > 0 ? "clockwise" : "anticlockwise"));
    }
}

} // namespace kestro
