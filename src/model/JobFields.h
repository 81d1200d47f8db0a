#pragma once
// The job's stored fields in one table, one row per field of the store in the
// store's own column order: the model array that holds it and which index it
// takes, its type and units, the range a stored value must lie in and what a
// value outside it means, its question when the job is typed in, its key in a
// job file and its column in the tabular view. The schema, the writer, the
// loader's reads, the job check and the job file go by this table; a field
// added here is created, written, read, checked and exported with it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestro {

class FrameJob;

/// The tables of the job store.
enum class Table { Jobs, Members, PointLoads, Joints, SteelSections };

/// The name of a table as stored.
const char* tableName(Table table);

// Ranges the calculation can carry in its 32-bit floats: beyond them a load
// term overflows and is skipped, and the job would be calculated without it.
constexpr double MaxCoordinateM = 10000;     ///< joint coordinates, m
constexpr double MaxSectionMm = 100000;      ///< depths, widths, flange sizes, mm
constexpr double MaxUniformLoadKNm = 100000; ///< W(M), kN/m
constexpr double MaxPointLoadKN = 1000000;   ///< LX(M,P), kN
/// The store's 16-bit whole fields.
constexpr double Int16Low = -32768, Int16High = 32767;

/// A field of the job table; its value is its row in jobFields().
enum class Field : std::uint8_t {
    // Jobs
    JobCode, Description, NM, NJ, SN, Concd,
    // Members
    MemberJobCode, M, LJ, RJ, AREM, C10, KR, KS, AMS, W, SCJ1, SCJ2, NBJ1, NBJ2, XJ1, YJ1, XJ2, YJ2, DLW, NP,
    HCDA, BRDA, Tfp, TFDDA, TFWDA, Bfp, BFDDA, BFWDA, OPT, ITE, OPTP, ITEP,
    // Point Loads
    LoadJobCode, LoadM, P, DLP, LX, C50,
    // Joints
    JointJobCode, J, RH, RV, RR, RHQ, RVQ, RRQ, CANTFRE,
};
constexpr std::size_t FieldCount = static_cast<std::size_t>(Field::CANTFRE) + 1;

/// Which row a value is stored in and which model index it takes.
enum class FieldIndex : std::uint8_t {
    Job,        ///< the job's row; a value of the general data
    Member,     ///< member m's row; index m
    LeftJoint,  ///< member m's row; index LJ(m)
    RightJoint, ///< member m's row; index RJ(m)
    PointLoad,  ///< point load (m, p)'s row; index (m, p)
    Joint,      ///< joint j's row; index j
};

enum class FieldType : std::uint8_t { Whole, Real, Text };

/// How a field is written: the row's number, the engineer's input, a value the
/// program derives from the input, or a field kept for the stores of old that
/// the program fills with 0.
enum class FieldRole : std::uint8_t { Key, Input, Derived, Unused };

/// What the check asks of a stored value, besides being a number.
enum class FieldCheck : std::uint8_t {
    None,        ///< not checked
    Range,       ///< low .. high
    JointNumber, ///< a joint of the job: 1 .. NJ
    Direction,   ///< low .. high; 1 vertical or 2 horizontal (where loadedBy is given: where that load is not 0)
    Release,     ///< low .. high; 0 held or 1 released
};

/// How a job file writes a field.
enum class FileForm : std::uint8_t { None, Number, Whole, Flag, Direction };

/// Which row of its table a value belongs to, and the joint it takes.
struct FieldAt {
    int m = 0, p = 0, j = 0;
};

struct JobField {
    Field id{};
    Table table{};
    const char* column = ""; ///< as created; the store matches names without regard to case and blanks
    FieldIndex index = FieldIndex::Job;
    FieldType type = FieldType::Whole;
    FieldRole role = FieldRole::Input;
    const char* unit = "";       ///< as typed and as stored; "" for codes, counts and numbers
    double modelPerStored = 1;   ///< the model holds stored * this (C50: m stored, mm in the model)

    /// The loader's question when the job is typed in; none where the loader does not read it.
    const char* question = nullptr;

    FieldCheck check = FieldCheck::None;
    double low = 0, high = 0;
    const char* checkName = ""; ///< the field as the check names it
    std::optional<Field> loadedBy = std::nullopt; ///< a direction: the load of the row it gives the direction of
    bool checkedUnloaded = false; ///< a direction checked where its load is 0 as well
    bool nullAllowed = false;   ///< stored, never read by the calculation: NULL may stand
    bool count = false;         ///< a real the loader takes as a count, rounded half to even

    FileForm fileForm = FileForm::None;
    const char* fileKey = "";
    int filePlace = 0; ///< order of the keys within an object of the job file

    int gridColumn = -1; ///< column of the tabular view that shows the stored value; -1 none
    const char* gridHeader = "";
    bool gridConcreteOnly = false; ///< shown for reinforced concrete jobs only

    /// The value as the model holds it; the writer's value where no other is given.
    double (*model)(const FrameJob& job, const FieldAt& at) = nullptr;
    /// Sets the model from a value in the model's units; false where it cannot hold it.
    bool (*setModel)(FrameJob& job, const FieldAt& at, double value) = nullptr;
    /// The value written, where it is not the model value over modelPerStored.
    double (*stored)(const FrameJob& job, const FieldAt& at) = nullptr;
};

using JobFieldTable = std::vector<JobField>;

/// The program's table.
const JobFieldTable& jobFields();
const JobField& jobField(Field field);

/// A field's row in a table; none when the table lacks it.
const JobField* findField(const JobFieldTable& fields, Field field);

/// The objects of a job file whose keys come from the table.
enum class FileObject : std::uint8_t { Joint, Member, PointLoad };
/// The fields a job file writes in an object, in the order of their places; a
/// joint's fields are those of its own row and those stored with its members.
std::vector<const JobField*> fileFields(const JobFieldTable& fields, FileObject object);

/// The model index a value of member m's, point load (m, p)'s or joint j's row takes.
FieldAt modelIndex(const FrameJob& job, const JobField& field, const FieldAt& row);

/// The value the store holds for a field of a row, as written (whole fields as whole numbers).
double storedValue(const FrameJob& job, const JobField& field, const FieldAt& row);

/// Sets the model from a stored value (times modelPerStored, then held as the field's type).
bool setFromStored(FrameJob& job, const JobField& field, const FieldAt& row, double stored);

/// The stored value as the tabular view shows it.
std::string storedText(const FrameJob& job, const JobField& field, const FieldAt& row);

/// The model value as the loader offers it in a question.
std::string modelText(const FrameJob& job, const JobField& field, const FieldAt& row);

/// The column type of the schema.
const char* sqlType(const JobField& field);

} // namespace kestro
