#include "session/StoredJobValues.h"

namespace kestro {

Table tableOf(Field field)
{
    if (field <= Field::Concd) return Table::Jobs;
    if (field <= Field::SCJ2) return Table::Members;
    if (field <= Field::LX) return Table::PointLoads;
    return Table::Joints;
}

const char* nameOf(Field field)
{
    static const char* const names[FieldCount] = {
        "NM",    "NJ",      "SN",     "concd",  "LJ(M)",  "RJ(M)",  "DLW(M)", "W(M)",    "NP(M)",     "HCDA",
        "BRDA",  "TFWDA",   "TFDDA",  "BFWDA",  "BFDDA",  "OPTP(M)", "ITEP(M)", "X(J1) ", "Y(J1) ",   "X(J2) ",
        "Y(J2) ", "SC(J1)", "SC(J2)", "DLP(M)", "C50",    "LX(M,P)", "RH(J)",   "RV(J)",  "RR(J)",     "CANTFRE(J)",
    };
    return names[static_cast<std::size_t>(field)];
}

} // namespace kestro
