/*
 * Converts a FrameJob to a JSON job file and reads such a file back into the model. jobFileJson
 * walks joints, members and their point loads through the field table, converting each model value
 * to its file form. readJobFile parses the text and checks the header, joints, members, steel
 * sections, point loads and loading. A Checker collects every problem with its place, and the
 * model is written only when there are none. A final pass over the written model adds problems
 * about joints met by one member and about releases, so a non-empty result can follow changes to
 * job.
 */
#include "input/JobFile.h"

#include "input/JobFileLoading.h"
#include "input/JobFileText.h"
#include "model/FrameJob.h"
#include "model/NumberText.h"
#include "model/SteelSectionTable.h"
#include "store/JobAnalysis.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace kestro {
namespace {

using Json = nlohmann::ordered_json;


std::string memberWhere(int m) { return "member " + std::to_string(m); }

/// The checks of a file: every problem is kept, with where it is.
class Checker {
public:
    // Problems are kept in the order found, each prefixed with its place when one is given.
    std::vector<std::string> problems;

    void fail(const std::string& where, const std::string& what)
    {
        problems.push_back(where.empty() ? what : where + ": " + what);
    }

    const Json* field(const Json& object, const char* name, const std::string& where)
    {
        // A non-object yields no field and no problem; callers check the object kind themselves
        // where it matters.
        if (!object.is_object()) return nullptr;
        const auto found = object.find(name);
        if (found == object.end()) {
            fail(where, std::string("\"") + name + "\" is missing");
            return nullptr;
        }
        return &*found;
    }

    std::optional<float> number(const Json& object, const char* name, const std::string& where)
    {
        const Json* value = field(object, name, where);
        if (!value) return std::nullopt;
        if (!value->is_number()) {
            fail(where, std::string("\"") + name + "\" is not a number");
            return std::nullopt;
        }
        const double v = value->get<double>();
        // Finite values beyond the float range are refused too, so the cast below cannot overflow;
        // for example, 1e39 fails here.
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
            fail(where, std::string("\"") + name + "\" is not a finite number");
            return std::nullopt;
        }
        return static_cast<float>(v);
    }

    std::optional<long long> whole(const Json& object, const char* name, const std::string& where, long long low,
                                   long long high)
    {
        const Json* value = field(object, name, where);
        if (!value) return std::nullopt;
        // Only JSON integers count: 3.0 parses as a float and is refused even though its value is
        // whole.
        if (!value->is_number_integer()) {
            fail(where, std::string("\"") + name + "\" is not a whole number");
            return std::nullopt;
        }
        const long long v = value->get<long long>();
        // Both limits are inclusive.
        if (v < low || v > high) {
            fail(where, std::string("\"") + name + "\" is " + std::to_string(v) + ", not from " + std::to_string(low) +
                            " to " + std::to_string(high));
            return std::nullopt;
        }
        return v;
    }

    std::optional<bool> flag(const Json& object, const char* name, const std::string& where)
    {
        const Json* value = field(object, name, where);
        if (!value) return std::nullopt;
        if (!value->is_boolean()) {
            fail(where, std::string("\"") + name + "\" is not true or false");
            return std::nullopt;
        }
        return value->get<bool>();
    }

    std::optional<std::int16_t> direction(const Json& object, const char* name, const std::string& where)
    {
        const Json* value = field(object, name, where);
        if (!value) return std::nullopt;
        // Only these exact lowercase words are accepted; they map to codes 1 and 2.
        if (value->is_string() && *value == "vertical") return std::int16_t{1};
        if (value->is_string() && *value == "horizontal") return std::int16_t{2};
        fail(where, std::string("\"") + name + "\" is neither \"vertical\" nor \"horizontal\"");
        return std::nullopt;
    }

    const Json* list(const Json& object, const char* name, const std::string& where)
    {
        const Json* value = field(object, name, where);
        // A missing list is already reported by field, and a present non-array is reported here;
        // either way the caller gets nullptr.
        if (value && !value->is_array()) {
            fail(where, std::string("\"") + name + "\" is not a list");
            return nullptr;
        }
        return value;
    }
};

/// The values of one object of the file, field by field in the order fileFields() gives.
using Values = std::vector<double>;

// Holds one member as read from the file. option and item stay 0 for a member with no steel
// section, and loads holds one Values per point load.
struct MemberInput {
    Values values;
    int option = 0, item = 0;
    std::vector<Values> loads;
};

/// The file's value of a field of an object, in the stored units; a code as its number.
std::optional<double> readValue(Checker& check, const Json& item, const JobField& field, const std::string& where,
                                std::size_t joints)
{
    // Each file form has its own reader; a field whose form is None is not in the file and gives
    // no value and no problem.
    switch (field.fileForm) {
    case FileForm::Number: {
        const auto v = check.number(item, field.fileKey, where);
        return v ? std::optional<double>(*v) : std::nullopt;
    }
    case FileForm::Whole: {
        // A joint-number field's upper limit is the file's joint count: in a file of 4 joints, a
        // member end of 5 is refused.
        const double high = field.check == FieldCheck::JointNumber ? static_cast<double>(joints) : field.high;
        const auto v = check.whole(item, field.fileKey, where, static_cast<long long>(field.low),
                                   static_cast<long long>(high));
        return v ? std::optional<double>(static_cast<double>(*v)) : std::nullopt;
    }
    case FileForm::Flag: {
        const auto v = check.flag(item, field.fileKey, where);
        return v ? std::optional<double>(*v ? 1 : 0) : std::nullopt;
    }
    case FileForm::Direction: {
        const auto v = check.direction(item, field.fileKey, where);
        return v ? std::optional<double>(*v) : std::nullopt;
    }
    case FileForm::None: break;
    }
    return std::nullopt;
}

Values readValues(Checker& check, const Json& item, const std::vector<const JobField*>& fields,
                  const std::string& where, std::size_t joints)
{
    // A field that fails keeps 0, and its problem is recorded, so these values never reach the
    // model.
    Values values(fields.size(), 0);
    for (std::size_t f = 0; f < fields.size(); ++f)
        if (const auto v = readValue(check, item, *fields[f], where, joints)) values[f] = *v;
    return values;
}

/// Sets the model from an object's values; each field takes the index at gives it.
void setValues(FrameJob& job, const std::vector<const JobField*>& fields, const Values& values, const FieldAt& at)
{
    // Stored values are multiplied by modelPerStored: with 1000, a stored 2.5 becomes 2500 in the
    // model.
    for (std::size_t f = 0; f < fields.size(); ++f) fields[f]->setModel(job, at, values[f] * fields[f]->modelPerStored);
}

/// Where a field sits among an object's fields.
std::size_t placeOf(const std::vector<const JobField*>& fields, Field id)
{
    for (std::size_t f = 0; f < fields.size(); ++f)
        if (fields[f]->id == id) return f;
    // A field that is absent gives fields.size(), which jointOf below turns into joint 0.
    return fields.size();
}

/// Items of a list numbered 1..count, each once: the number, or none with a problem.
std::optional<int> itemNumber(Checker& check, const Json& item, const std::string& kind, std::size_t position,
                              std::size_t count, std::vector<bool>& seen)
{
    const std::string where = kind + " " + std::to_string(position + 1) + " of the list";
    if (!item.is_object()) {
        check.fail(where, "is not an object");
        return std::nullopt;
    }
    // The number must lie in 1..count, so a list of n items must number them 1 to n, each exactly
    // once.
    const auto number = check.whole(item, "number", where, 1, static_cast<long long>(count));
    if (!number) return std::nullopt;
    // A repeat is named by its number, not by its position in the list.
    if (seen[static_cast<std::size_t>(*number)]) {
        check.fail(kind + " " + std::to_string(*number), "is listed twice");
        return std::nullopt;
    }
    seen[static_cast<std::size_t>(*number)] = true;
    return static_cast<int>(*number);
}

} // namespace

JobFileExport jobFileJson(const FrameJob& job, const JobFieldTable& fields)
{
    JobFileExport out;
    Json& file = out.json;
    // The header comes first: format, version, name, design option, analysis and support count.
    file["format"] = JobFileFormat;
    file["version"] = JobFileVersion;
    file["name"] = job.Description;
    file[jobField(Field::Concd).fileKey] = job.CONCD;
    file["analysis"] = analysisName(job.Analysis);
    file[jobField(Field::SN).fileKey] = job.SN;

    // A direction other than 1 or 2 cannot be written as a word; without a load it does not matter.
    const auto fieldsOf = [&](FileObject object, const FieldAt& at, const std::string& where, Json& into) {
        // Each field the table lists for this object kind is read from the model at the given
        // index and written in its file form.
        for (const JobField* field : fileFields(fields, object)) {
            const double model = field->model(job, at);
            switch (field->fileForm) {
            case FileForm::Number:
                // Numbers are divided back into stored units before being written, the reverse of
                // setValues.
                into[field->fileKey] = fileDecimal(static_cast<float>(model / field->modelPerStored));
                break;
            // Whole values are truncated toward zero by the cast, and a flag is true only for a
            // model value of exactly 1.
            case FileForm::Whole: into[field->fileKey] = static_cast<long long>(model); break;
            case FileForm::Flag: into[field->fileKey] = model == 1; break;
            case FileForm::Direction: {
                // A field with no loadedBy counts as unloaded, so its direction is never reported.
                const double load = field->loadedBy ? jobField(*field->loadedBy).model(job, at) : 0;
                if (model != 1 && model != 2 && load != 0)
                    out.problems.push_back(where + ": the direction " + formatNumber(static_cast<long long>(model)) +
                                           " is neither 1 (vertical) nor 2 (horizontal)");
                // The word is written even after a problem is recorded; the problem does not stop
                // the export.
                into[field->fileKey] = directionWord(static_cast<int>(model));
                break;
            }
            case FileForm::None: break;
            }
        }
    };

    Json joints = Json::array();
    for (int j = 1; j <= job.NJ; ++j) {
        Json joint;
        joint["number"] = j;
        fieldsOf(FileObject::Joint, FieldAt{0, 0, j}, "joint " + std::to_string(j), joint);
        joints.push_back(std::move(joint));
    }
    file["joints"] = std::move(joints);

    Json members = Json::array();
    for (int m = 1; m <= job.NM; ++m) {
        Json member;
        member["number"] = m;
        fieldsOf(FileObject::Member, FieldAt{m, 0, 0}, memberWhere(m), member);
        const bool placed = usedSteelPosition(job.OPT[m], job.ITE[m]);
        // A member that is not at a used steel position, or whose section name is empty, gets
        // null.
        const std::string section = placed ? sectionAt(job, job.OPT[m], job.ITE[m]).name : std::string();
        member["steelSection"] = section.empty() ? Json() : Json(section);
        Json loads = Json::array();
        // Point loads are written without a number; their order in the list gives their index.
        for (int p = 1; p <= pointLoadCount(job, m); ++p) {
            Json load;
            fieldsOf(FileObject::PointLoad, FieldAt{m, p, 0}, memberWhere(m) + ", point load " + std::to_string(p),
                     load);
            loads.push_back(std::move(load));
        }
        member["pointLoads"] = std::move(loads);
        members.push_back(std::move(member));
    }
    file["members"] = std::move(members);
    writeFileLoading(job.Loading, file);
    return out;
}

std::vector<std::string> readJobFile(const std::string& text, const SteelSectionTable& catalogue, FrameJob& job,
                                     const JobFieldTable& fields)
{
    Checker check;
    Json file;
    if (std::string refusal = parseJobText(text, file); !refusal.empty()) return {refusal};
    if (!file.is_object()) return {"the file does not hold a job (a JSON object)"};
    const Json* format = check.field(file, "format", "");
    // Format and version are checked first and stop the read on their own, so a file of another
    // kind gets only these problems.
    if (format && *format != JobFileFormat) check.fail("", "\"format\" is not \"kestro-job\"");
    const Json* version = check.field(file, "version", "");
    if (version && *version != JobFileVersion) check.fail("", "\"version\" " + version->dump() + " is not 1");
    if (!check.problems.empty()) return check.problems;

    std::string name;
    if (const Json* value = check.field(file, "name", "")) {
        if (value->is_string()) name = value->get<std::string>();
        else check.fail("", "\"name\" is not a text");
        // A name with U+0000 would be stored cut short or not at all.
        if (name.find('\0') != std::string::npos) check.fail("", "\"name\" holds the character U+0000");
    }
    const JobField& designOption = jobField(Field::Concd);
    const auto option = check.whole(file, designOption.fileKey, "", static_cast<long long>(designOption.low),
                                    static_cast<long long>(designOption.high));
    // Files written before the choice existed carry none: moment distribution.
    AnalysisKind analysis = AnalysisKind::Method;
    // An analysis key that is present must be a known word; only its absence falls back to moment
    // distribution.
    if (const auto found = file.find("analysis"); found != file.end()) {
        const auto named = found->is_string() ? analysisNamed(found->get<std::string>()) : std::nullopt;
        if (named) analysis = *named;
        else check.fail("", "\"analysis\" is none of \"method\", \"exact\" and \"second-order\"");
    }
    const JobField& supportCount = jobField(Field::SN);
    const auto supports = check.whole(file, supportCount.fileKey, "", static_cast<long long>(supportCount.low),
                                      static_cast<long long>(supportCount.high));
    const Json* jointList = check.list(file, "joints", "");
    const Json* memberList = check.list(file, "members", "");
    if (jointList && jointList->size() > static_cast<std::size_t>(MaxCount))
        check.fail("", "more than " + std::to_string(MaxCount) + " joints");
    if (memberList && memberList->size() > static_cast<std::size_t>(MaxCount))
        check.fail("", "more than " + std::to_string(MaxCount) + " members");
    // Past this return both lists exist and the design option and support count were read, so they
    // are dereferenced below without checks.
    if (!check.problems.empty()) return check.problems;
    const std::size_t nj = jointList->size(), nm = memberList->size();

    const auto jointFields = fileFields(fields, FileObject::Joint);
    const auto memberFields = fileFields(fields, FileObject::Member);
    const auto loadFields = fileFields(fields, FileObject::PointLoad);

    // Slot 0 is unused so that joint numbers index directly; a joint whose item failed keeps all
    // zeros.
    std::vector<Values> joints(nj + 1, Values(jointFields.size(), 0));
    std::vector<bool> seen(nj + 1, false);
    for (std::size_t i = 0; i < nj; ++i) {
        // A joint item that fails its number check is skipped, with its problem already recorded.
        const auto j = itemNumber(check, (*jointList)[i], "joint", i, nj, seen);
        if (!j) continue;
        joints[static_cast<std::size_t>(*j)] =
            readValues(check, (*jointList)[i], jointFields, "joint " + std::to_string(*j), nj);
    }

    std::vector<MemberInput> members(nm + 1);
    for (auto& member : members) member.values.assign(memberFields.size(), 0);
    // The seen flags are reused for members, resized to the member count.
    seen.assign(nm + 1, false);
    for (std::size_t i = 0; i < nm; ++i) {
        const auto m = itemNumber(check, (*memberList)[i], "member", i, nm, seen);
        if (!m) continue;
        const Json& item = (*memberList)[i];
        const std::string where = memberWhere(*m);
        MemberInput& member = members[static_cast<std::size_t>(*m)];
        member.values = readValues(check, item, memberFields, where, nj);
        if (const Json* section = check.field(item, "steelSection", where)) {
            if (section->is_string()) {
                const std::string sectionName = section->get<std::string>();
                int foundOption = 0, foundItem = 0;
                // Every cell of the used options and items is searched; when names repeat, the
                // last matching cell wins, and an empty name never matches.
                for (int o = 1; o <= SteelOptionsUsed; ++o)
                    for (int s = 1; s <= SteelItemsUsed; ++s)
                        if (catalogue.cells[static_cast<std::size_t>(o)][static_cast<std::size_t>(s)].name == sectionName &&
                            !sectionName.empty())
                            foundOption = o, foundItem = s;
                // Option and item stay 0 for an unknown name, and the problem stops the read.
                if (foundOption == 0) check.fail(where, "\"steelSection\" \"" + sectionName + "\" is not in the steel catalogue");
                member.option = foundOption;
                member.item = foundItem;
            } else if (!section->is_null()) {
                check.fail(where, "\"steelSection\" is neither a section name nor null");
            }
        }
        if (const Json* loads = check.list(item, "pointLoads", where)) {
            if (loads->size() > static_cast<std::size_t>(MaxPointLoads)) {
                check.fail(where, std::to_string(loads->size()) + " point loads; a member carries at most " +
                                      std::to_string(MaxPointLoads));
                // Too many loads skips this member's loads altogether, leaving only the problem.
                continue;
            }
            for (std::size_t p = 0; p < loads->size(); ++p) {
                const Json& load = (*loads)[p];
                const std::string at = where + ", point load " + std::to_string(p + 1);
                if (!load.is_object()) {
                    check.fail(at, "is not an object");
                    continue;
                }
                member.loads.push_back(readValues(check, load, loadFields, at, nj));
            }
        }
    }
    // The loading is read against the member count, and its problems go into the same list.
    const JobLoading loading = readFileLoading(file, nm, check.problems);
    // A joint's place is stored with the members that meet it: one that none meets would be lost.
    const std::size_t leftAt = placeOf(memberFields, Field::LJ), rightAt = placeOf(memberFields, Field::RJ);
    const auto jointOf = [&](const MemberInput& member, std::size_t at) {
        // Returns 0 when the member has no such field; slot 0 of met and meeting lies outside the
        // joint loops, which start at 1.
        return at < member.values.size() ? static_cast<std::size_t>(member.values[at]) : 0;
    };
    std::vector<bool> met(nj + 1, false);
    // Each member marks both end joints, and any joint from 1 to nj left unmarked is refused.
    for (std::size_t m = 1; m <= nm; ++m) met[jointOf(members[m], leftAt)] = met[jointOf(members[m], rightAt)] = true;
    for (std::size_t j = 1; j <= nj; ++j)
        if (!met[j]) check.fail("joint " + std::to_string(j), "no member meets it, and a joint's place is stored with its members");
    // This is the last early return; from here on the model is overwritten.
    if (!check.problems.empty()) return check.problems;

    job.Description = name;
    job.NM = static_cast<std::int16_t>(nm);
    job.NJ = static_cast<std::int16_t>(nj);
    job.SN = static_cast<std::int16_t>(*supports);
    job.CONCD = static_cast<std::int16_t>(*option);
    job.Analysis = analysis;
    job.Loading = loading;
    job.JobCode = 0;
    // reset runs after the counts are set and before any indexed value is written.
    job.reset(job.NM, job.NJ);
    // The job takes the whole catalogue the section names were matched against, so option and item
    // point to the same sections.
    job.Steel = catalogue;
    for (int j = 1; j <= job.NJ; ++j) setValues(job, jointFields, joints[static_cast<std::size_t>(j)], FieldAt{0, 0, j});
    std::vector<bool> reached(nj + 1, false);
    for (int m = 1; m <= job.NM; ++m) {
        const MemberInput& member = members[static_cast<std::size_t>(m)];
        setValues(job, memberFields, member.values, FieldAt{m, 0, 0});
        job.OPT.set(m, static_cast<std::int16_t>(member.option));
        job.ITE.set(m, static_cast<std::int16_t>(member.item));
        job.tfp.set(m, job.designOption() == DesignOption::Concrete ? 6 : 0);
        job.NP.set(m, static_cast<float>(member.loads.size()));
        for (std::size_t p = 0; p < member.loads.size(); ++p)
            setValues(job, loadFields, member.loads[p], FieldAt{m, static_cast<int>(p + 1), 0});
        // Geometry is computed once this member's values and loads are set, and after every
        // joint's values were written above.
        computeMemberGeometry(job, m);
        // Joints met by a lower-numbered member first, as the loader marks them.
        for (const std::size_t j : {jointOf(member, leftAt), jointOf(member, rightAt)})
            if (reached[j]) job.NB.set(m, static_cast<long>(j), 1);
        // Marking comes after the test, so a member never counts its own ends. For example, with
        // member 1 from joint 1 to 2 and member 2 from joint 2 to 3, member 2 finds joint 2
        // reached and sets NB(2, 2).
        reached[jointOf(member, leftAt)] = true;
        reached[jointOf(member, rightAt)] = true;
    }
    // A joint one member meets is held fixed unless it is a free end: the file must say which.
    std::vector<int> meeting(nj + 1, 0), lastMeeting(nj + 1, 0);
    // A member whose two ends name the same joint counts twice at that joint.
    for (std::size_t m = 1; m <= nm; ++m)
        for (const std::size_t j : {jointOf(members[m], leftAt), jointOf(members[m], rightAt)}) {
            ++meeting[j];
            lastMeeting[j] = static_cast<int>(m);
        }
    // These checks read SC and CANTFRE from the model just written, so any problem here is
    // returned with job already changed.
    for (int j = 1; j <= job.NJ; ++j)
        if (meeting[static_cast<std::size_t>(j)] == 1 && job.SC[j] != 1 && job.CANTFRE[j] != 1)
            check.fail("joint " + std::to_string(j),
                       "is met by member " + std::to_string(lastMeeting[static_cast<std::size_t>(j)]) +
                           " only and is neither a support nor a free end: mark it \"support\" (held fixed) or "
                           "\"cantileverFreeEnd\"");
    // A release away from a support can only mean a hinge, which the program does not model.
    for (int j = 1; j <= job.NJ; ++j) {
        // Releases at supports are allowed and skipped.
        if (job.SC[j] == 1) continue;
        const std::pair<int, const char*> releases[] = {
            {job.RH[j], "horizontal release (releaseH)"}, {job.RV[j], "vertical release (releaseV)"},
            {job.RR[j], "rotation release (releaseR)"}};
        for (const auto& [value, name] : releases)
            if (value == 1)
                check.fail("joint " + std::to_string(j), std::string("is no support but has its ") + name +
                                                             ": a hinge between members cannot be modelled");
    }
    // An empty list means the file was read in full.
    return check.problems;
}

} // namespace kestro
