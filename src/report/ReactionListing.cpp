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
        report.append("HORIZONTAL REACTION" + formatNumber(job.results().ReactionH[j]) + "KILONewtons" +
                      job.results().ReactionHWord[j]);
        report.append("VERTICAL REACTION" + formatNumber(job.results().ReactionV[j]) + "KILONewtons" +
                      job.results().ReactionVWord[j]);
        if (job.RR[j] == 0)
            report.append("MOMENT REACTION" + formatNumber(job.results().ReactionM[j]) + "KILONewtonmetres" +
                          (job.results().ReactionM[j] > 0 ? "clockwise" : "anticlockwise"));
    }
}

} // namespace kestro
