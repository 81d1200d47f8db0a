#include "model/JobFields.h"

#include "model/FrameJob.h"
#include "model/NumberText.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace kestro {
namespace {

// Reading and setting a model array at the index a row gives.

template <class T>
std::optional<T> held(double value)
{
    if constexpr (std::is_same_v<T, float>) return toFloat(value);
    else return toInt16(value);
}

template <auto A>
double ofJob(const FrameJob& job, const FieldAt&)
{
    return static_cast<double>(job.*A);
}
template <auto A>
bool setJob(FrameJob& job, const FieldAt&, double value)
{
    const auto v = held<std::decay_t<decltype(job.*A)>>(value);
    if (v) job.*A = *v;
    return v.has_value();
}

/// Which number of a row indexes a one-dimensional array.
enum class By { Member, Joint };
template <By K>
long indexOf(const FieldAt& at)
{
    return K == By::Member ? at.m : at.j;
}

template <auto A, By K>
double ofArray(const FrameJob& job, const FieldAt& at)
{
    return static_cast<double>((job.*A)[indexOf<K>(at)]);
}
template <auto A, By K>
bool setArray(FrameJob& job, const FieldAt& at, double value)
{
    const auto v = held<std::decay_t<decltype((job.*A)[0])>>(value);
    return v && (job.*A).set(indexOf<K>(at), *v);
}

template <auto A>
double ofLoad(const FrameJob& job, const FieldAt& at)
{
    return static_cast<double>((job.*A)(at.m, at.p));
}
template <auto A>
bool setLoad(FrameJob& job, const FieldAt& at, double value)
{
    const auto v = held<std::decay_t<decltype((job.*A)(0, 0))>>(value);
    return v && (job.*A).set(at.m, at.p, *v);
}

template <auto A>
JobField onJob(JobField field)
{
    field.model = &ofJob<A>;
    field.setModel = &setJob<A>;
    return field;
}
template <auto A, By K>
JobField onArray(JobField field)
{
    field.model = &ofArray<A, K>;
    field.setModel = &setArray<A, K>;
    return field;
}
template <auto A>
JobField onMember(JobField field)
{
    return onArray<A, By::Member>(std::move(field));
}
template <auto A>
JobField onJoint(JobField field)
{
    return onArray<A, By::Joint>(std::move(field));
}
template <auto A>
JobField onLoad(JobField field)
{
    field.model = &ofLoad<A>;
    field.setModel = &setLoad<A>;
    return field;
}

double memberNumber(const FrameJob&, const FieldAt& at) { return at.m; }
double loadNumber(const FrameJob&, const FieldAt& at) { return at.p; }
double jointNumber(const FrameJob&, const FieldAt& at) { return at.j; }
double none(const FrameJob&, const FieldAt&) { return 0; }
// The slope is stored in degrees, formed from the radians with pi as 180 over pi.
double slopeDegrees(const FrameJob& job, const FieldAt& at) { return static_cast<double>(job.AMS[at.m]) * 180.0 / Pi; }
double firstReachedLeft(const FrameJob& job, const FieldAt& at) { return job.NB(at.m, job.LJ[at.m]); }
double firstReachedRight(const FrameJob& job, const FieldAt& at) { return job.NB(at.m, job.RJ[at.m]); }

constexpr Table Jobs = Table::Jobs, Members = Table::Members, Loads = Table::PointLoads, Joints = Table::Joints;
constexpr FieldType Whole = FieldType::Whole, Real = FieldType::Real;

JobField key(Field id, Table table, const char* column, double (*number)(const FrameJob&, const FieldAt&))
{
    return {.id = id, .table = table, .column = column, .role = FieldRole::Key, .model = number};
}

JobFieldTable programTable()
{
    using I = FieldIndex;
    using C = FieldCheck;
    using F = FileForm;
    const auto size = [](Field id, const char* column, const char* fileKey, int place, int grid, const char* header) {
        return JobField{.id = id, .table = Members, .column = column, .index = I::Member, .type = Real, .unit = "mm",
                        .question = column, .check = C::Range, .low = 0, .high = MaxSectionMm, .checkName = column,
                        .fileForm = F::Number, .fileKey = fileKey, .filePlace = place, .gridColumn = grid,
                        .gridHeader = header, .gridConcreteOnly = true};
    };
    const auto release = [](Field id, const char* column, const char* fileKey, int place) {
        return JobField{.id = id, .table = Joints, .column = column, .index = I::Joint, .type = Real,
                        .question = column, .check = C::Release, .low = Int16Low, .high = Int16High,
                        .checkName = column, .fileForm = F::Flag, .fileKey = fileKey, .filePlace = place};
    };
    const auto coordinate = [](Field id, const char* column, const char* question, I index, const char* fileKey,
                               int place, int grid, const char* header) {
        return JobField{.id = id, .table = Members, .column = column, .index = index, .type = Real, .unit = "m",
                        .question = question, .check = C::Range, .low = -MaxCoordinateM, .high = MaxCoordinateM,
                        .checkName = column, .fileForm = fileKey[0] ? F::Number : F::None, .fileKey = fileKey,
                        .filePlace = place, .gridColumn = grid, .gridHeader = header};
    };
    const auto unused = [](Field id, const char* column) {
        return JobField{.id = id, .table = Joints, .column = column, .index = I::Joint, .role = FieldRole::Unused,
                        .model = &none};
    };

    JobFieldTable fields = {
        // The job's row; its code is given by the store.
        {.id = Field::JobCode, .table = Jobs, .column = "JOB CODE", .role = FieldRole::Key},
        {.id = Field::Description, .table = Jobs, .column = "Description", .type = FieldType::Text},
        onJob<&FrameJob::NM>({.id = Field::NM, .table = Jobs, .column = "NM", .question = "NM", .check = C::Range,
                              .low = 1, .high = MaxCount, .checkName = "NM (number of members)"}),
        onJob<&FrameJob::NJ>({.id = Field::NJ, .table = Jobs, .column = "NJ", .question = "NJ", .check = C::Range,
                              .low = 1, .high = MaxCount, .checkName = "NJ (number of joints)"}),
        onJob<&FrameJob::SN>({.id = Field::SN, .table = Jobs, .column = "SN", .question = "SN", .check = C::Range,
                              .low = 0, .high = MaxCount, .checkName = "SN (number of supports)",
                              .nullAllowed = true, .fileForm = F::Whole, .fileKey = "environmentSupports",
                              .filePlace = 5}),
        onJob<&FrameJob::CONCD>({.id = Field::Concd, .table = Jobs, .column = "concd", .question = "concd",
                                 .check = C::Range, .low = 1, .high = 3, .checkName = "concd (design option)",
                                 .fileForm = F::Whole, .fileKey = "designOption", .filePlace = 3}),

        // A member's row: the member, the places and support marks of its joints, its loads and section.
        key(Field::MemberJobCode, Members, "JOB CODE", nullptr),
        key(Field::M, Members, "M", &memberNumber),
        onMember<&FrameJob::LJ>({.id = Field::LJ, .table = Members, .column = "LJ(M)", .index = I::Member,
                                 .question = "LJ(M)", .check = C::JointNumber, .low = 1,
                                 .checkName = "LJ(M) (left joint)", .fileForm = F::Whole, .fileKey = "leftJoint",
                                 .filePlace = 1, .gridColumn = 4, .gridHeader = "LEFTJOINT"}),
        onMember<&FrameJob::RJ>({.id = Field::RJ, .table = Members, .column = "RJ(M)", .index = I::Member,
                                 .question = "RJ(M)", .check = C::JointNumber, .low = 1,
                                 .checkName = "RJ(M) (right joint)", .fileForm = F::Whole, .fileKey = "rightJoint",
                                 .filePlace = 2, .gridColumn = 5, .gridHeader = "RIGHTJOINT"}),
        onMember<&FrameJob::AREM>({.id = Field::AREM, .table = Members, .column = "AREM(M)", .index = I::Member,
                                   .type = Real, .role = FieldRole::Derived, .unit = "mm^2"}),
        onMember<&FrameJob::LENMM>({.id = Field::C10, .table = Members, .column = "C10", .index = I::Member,
                                    .type = Real, .role = FieldRole::Derived, .unit = "m", .modelPerStored = 1000}),
        onMember<&FrameJob::KR>({.id = Field::KR, .table = Members, .column = "KR(M)", .index = I::Member,
                                 .type = Real, .role = FieldRole::Derived, .unit = "N*mm", .gridColumn = 13,
                                 .gridHeader = "EI/L(Nmm)"}),
        onMember<&FrameJob::KS>({.id = Field::KS, .table = Members, .column = "KS(M)", .index = I::Member,
                                 .type = Real, .role = FieldRole::Derived, .unit = "N/mm", .gridColumn = 14,
                                 .gridHeader = "EA/L(N/mm)"}),
        {.id = Field::AMS, .table = Members, .column = "AMS(M)", .index = I::Member, .type = Real,
         .role = FieldRole::Derived, .unit = "degrees", .model = &ofArray<&FrameJob::AMS, By::Member>,
         .setModel = &setArray<&FrameJob::AMS, By::Member>, .stored = &slopeDegrees},
        onMember<&FrameJob::W>({.id = Field::W, .table = Members, .column = "W(M)", .index = I::Member, .type = Real,
                                .unit = "kN/m", .question = "W(M)", .check = C::Range, .low = -MaxUniformLoadKNm,
                                .high = MaxUniformLoadKNm, .checkName = "W(M) (kN/m)", .fileForm = F::Number,
                                .fileKey = "udl_kN_per_m", .filePlace = 3, .gridColumn = 2,
                                .gridHeader = "UNF.LOAD(KN/m)"}),
        onJoint<&FrameJob::SC>({.id = Field::SCJ1, .table = Members, .column = "SC(J1)", .index = I::LeftJoint,
                                .question = "SC(J1)", .check = C::Range, .low = Int16Low, .high = Int16High,
                                .checkName = "SC(J1)", .fileForm = F::Flag, .fileKey = "support", .filePlace = 3}),
        onJoint<&FrameJob::SC>({.id = Field::SCJ2, .table = Members, .column = "SC(J2)", .index = I::RightJoint,
                                .question = "SC(J2)", .check = C::Range, .low = Int16Low, .high = Int16High,
                                .checkName = "SC(J2)"}),
        {.id = Field::NBJ1, .table = Members, .column = "NB(J1)", .index = I::Member, .role = FieldRole::Derived,
         .model = &firstReachedLeft},
        {.id = Field::NBJ2, .table = Members, .column = "NB(J2)", .index = I::Member, .role = FieldRole::Derived,
         .model = &firstReachedRight},
        onJoint<&FrameJob::X>(coordinate(Field::XJ1, "X(J1)", "X(J1) ", I::LeftJoint, "x_m", 1, 6,
                                         "X-COORD.(LEFTJ)-(M)")),
        onJoint<&FrameJob::Y>(coordinate(Field::YJ1, "Y(J1)", "Y(J1) ", I::LeftJoint, "y_m", 2, 7,
                                         "Y-COORD.(LEFTJ)-(M)")),
        onJoint<&FrameJob::X>(coordinate(Field::XJ2, "X(J2)", "X(J2) ", I::RightJoint, "", 0, 8,
                                         "X-COORD.(RIGHTJ)-(m)")),
        onJoint<&FrameJob::Y>(coordinate(Field::YJ2, "Y(J2)", "Y(J2) ", I::RightJoint, "", 0, 9,
                                         "Y-COORD.(RIGHTJ)-(M)")),
        onMember<&FrameJob::DLW>({.id = Field::DLW, .table = Members, .column = "DLW(M)", .index = I::Member,
                                  .question = "DLW(M)", .check = C::Direction, .low = Int16Low, .high = Int16High,
                                  .checkName = "DLW(M)", .loadedBy = Field::W, .fileForm = F::Direction, .fileKey = "udlDirection",
                                  .filePlace = 4}),
        onMember<&FrameJob::NP>({.id = Field::NP, .table = Members, .column = "NP(M)", .index = I::Member,
                                 .type = Real, .question = "NP(M)", .check = C::Range, .low = 0,
                                 .high = MaxPointLoads, .checkName = "NP(M) (number of point loads)", .count = true,
                                 .gridColumn = 1, .gridHeader = "NO.PTLOADS"}),
        onMember<&FrameJob::HCDA>(size(Field::HCDA, "HCDA", "depth_mm", 5, 21, "DEPTH(mm)")),
        onMember<&FrameJob::BRDA>(size(Field::BRDA, "BRDA", "width_mm", 6, 22, "WIDTH(mm)")),
        onMember<&FrameJob::tfp>({.id = Field::Tfp, .table = Members, .column = "tfp", .index = I::Member,
                                  .role = FieldRole::Derived}),
        onMember<&FrameJob::TFDDA>(size(Field::TFDDA, "TFDDA", "topFlangeDepth_mm", 8, 24, "TOP FL.DEP(mm)")),
        onMember<&FrameJob::TFWDA>(size(Field::TFWDA, "TFWDA", "topFlangeWidth_mm", 7, 23, "TOP FLANG.W.(mm)")),
        // The bottom flange carries the top flange's mark.
        onMember<&FrameJob::tfp>({.id = Field::Bfp, .table = Members, .column = "bfp", .index = I::Member,
                                  .role = FieldRole::Derived}),
        onMember<&FrameJob::BFDDA>(size(Field::BFDDA, "BFDDA", "bottomFlangeDepth_mm", 10, 26, "BOT FL.DEP(mm)")),
        onMember<&FrameJob::BFWDA>(size(Field::BFWDA, "BFWDA", "bottomFlangeWidth_mm", 9, 25, "BOT FLANG.W.(mm)")),
        onMember<&FrameJob::OPT>({.id = Field::OPT, .table = Members, .column = "OPT(M)", .index = I::Member}),
        onMember<&FrameJob::ITE>({.id = Field::ITE, .table = Members, .column = "ITE(M)", .index = I::Member}),
        // The loader takes the section position from these two.
        onMember<&FrameJob::OPT>({.id = Field::OPTP, .table = Members, .column = "OPTP(M)", .index = I::Member,
                                  .question = "OPTP(M)"}),
        onMember<&FrameJob::ITE>({.id = Field::ITEP, .table = Members, .column = "ITEP(M)", .index = I::Member,
                                  .question = "ITEP(M)"}),

        // A point load's row.
        key(Field::LoadJobCode, Loads, "JOB CODE", nullptr),
        key(Field::LoadM, Loads, "M", &memberNumber),
        key(Field::P, Loads, "P", &loadNumber),
        onLoad<&FrameJob::DLP>({.id = Field::DLP, .table = Loads, .column = "DLP(m)", .index = I::PointLoad,
                                .question = "DLP(M)", .check = C::Direction, .low = Int16Low, .high = Int16High,
                                .checkName = "DLP(M)", .loadedBy = Field::LX, .checkedUnloaded = true, .fileForm = F::Direction, .fileKey = "direction",
                                .filePlace = 3}),
        onLoad<&FrameJob::LX>({.id = Field::LX, .table = Loads, .column = "LX(M,P)", .index = I::PointLoad,
                               .type = Real, .unit = "kN", .question = "LX(M,P)", .check = C::Range,
                               .low = -MaxPointLoadKN, .high = MaxPointLoadKN, .checkName = "LX(M,P) (kN)",
                               .fileForm = F::Number, .fileKey = "value_kN", .filePlace = 1, .gridColumn = 2,
                               .gridHeader = "PTL.VALUE(KN)"}),
        onLoad<&FrameJob::C50>({.id = Field::C50, .table = Loads, .column = "C50", .index = I::PointLoad,
                                .type = Real, .unit = "m", .modelPerStored = 1000, .question = "C50",
                                .check = C::Range, .low = -MaxCoordinateM, .high = MaxCoordinateM,
                                .checkName = "C50 (m)", .fileForm = F::Number, .fileKey = "distance_m",
                                .filePlace = 2, .gridColumn = 3, .gridHeader = "DIST.FRO.LEF(M)"}),

        // A joint's row: its releases.
        key(Field::JointJobCode, Joints, "JOB CODE", nullptr),
        key(Field::J, Joints, "J", &jointNumber),
        onJoint<&FrameJob::RH>(release(Field::RH, "RH(J)", "releaseH", 4)),
        onJoint<&FrameJob::RV>(release(Field::RV, "RV(J)", "releaseV", 5)),
        onJoint<&FrameJob::RR>(release(Field::RR, "RR(J)", "releaseR", 6)),
        unused(Field::RHQ, "RHQ(J)"),
        unused(Field::RVQ, "RVQ(J)"),
        unused(Field::RRQ, "RRQ(J)"),
        onJoint<&FrameJob::CANTFRE>({.id = Field::CANTFRE, .table = Joints, .column = "CANTFRE(J)", .index = I::Joint,
                                     .question = "CANTFRE(J)", .check = C::Range, .low = Int16Low,
                                     .high = Int16High, .checkName = "CANTFRE(J)", .fileForm = F::Flag,
                                     .fileKey = "cantileverFreeEnd", .filePlace = 7}),
    };
    return fields;
}

} // namespace

const char* tableName(Table table)
{
    switch (table) {
    case Table::Jobs: return "Jobs";
    case Table::Members: return "Members";
    case Table::PointLoads: return "Point Loads";
    case Table::Joints: return "Joints";
    case Table::SteelSections: return "steelsec";
    }
    return "";
}

const JobFieldTable& jobFields()
{
    static const JobFieldTable table = [] {
        JobFieldTable fields = programTable();
        // Rows are found by their Field: each sits at its own number.
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (static_cast<std::size_t>(fields[i].id) != i) std::terminate();
        return fields;
    }();
    return table;
}

const JobField& jobField(Field field) { return jobFields()[static_cast<std::size_t>(field)]; }

const JobField* findField(const JobFieldTable& fields, Field field)
{
    for (const auto& row : fields)
        if (row.id == field) return &row;
    return nullptr;
}

std::vector<const JobField*> fileFields(const JobFieldTable& fields, FileObject object)
{
    std::vector<const JobField*> chosen;
    for (const auto& field : fields) {
        if (field.fileForm == FileForm::None) continue;
        const bool ofObject =
            object == FileObject::Joint
                ? field.index == FieldIndex::Joint || field.index == FieldIndex::LeftJoint ||
                      field.index == FieldIndex::RightJoint
                : field.index == (object == FileObject::Member ? FieldIndex::Member : FieldIndex::PointLoad);
        if (ofObject) chosen.push_back(&field);
    }
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const JobField* a, const JobField* b) { return a->filePlace < b->filePlace; });
    return chosen;
}

FieldAt modelIndex(const FrameJob& job, const JobField& field, const FieldAt& row)
{
    FieldAt at = row;
    if (field.index == FieldIndex::LeftJoint) at.j = job.LJ[row.m];
    else if (field.index == FieldIndex::RightJoint) at.j = job.RJ[row.m];
    return at;
}

double storedValue(const FrameJob& job, const JobField& field, const FieldAt& row)
{
    const FieldAt at = modelIndex(job, field, row);
    if (field.stored) return field.stored(job, at);
    if (!field.model) return 0;
    const double model = field.model(job, at);
    if (field.type != FieldType::Real) return model;
    // A real is stored as the float the model holds, in the stored units.
    return static_cast<double>(static_cast<float>(model / field.modelPerStored));
}

bool setFromStored(FrameJob& job, const JobField& field, const FieldAt& row, double stored)
{
    if (!field.setModel) return false;
    return field.setModel(job, modelIndex(job, field, row), stored * field.modelPerStored);
}

std::string storedText(const FrameJob& job, const JobField& field, const FieldAt& row)
{
    const double value = storedValue(job, field, row);
    if (field.type == FieldType::Real) return formatNumber(static_cast<float>(value));
    return formatNumber(static_cast<long long>(value));
}

std::string modelText(const FrameJob& job, const JobField& field, const FieldAt& row)
{
    const double value = field.model ? field.model(job, modelIndex(job, field, row)) : 0;
    if (field.type == FieldType::Real) return formatNumber(static_cast<float>(value));
    return formatNumber(static_cast<long long>(value));
}

const char* sqlType(const JobField& field)
{
    switch (field.type) {
    case FieldType::Whole: return "INTEGER";
    case FieldType::Real: return "REAL";
    case FieldType::Text: return "TEXT";
    }
    return "";
}

} // namespace kestro
