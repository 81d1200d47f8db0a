#include "input/JobFile.h"

#include "input/JobFileText.h"
#include "model/FrameJob.h"
#include "model/SteelSectionTable.h"
#include "store/JobAnalysis.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace kestro {
namespace {

using Json = nlohmann::ordered_json;

/// A float as the shortest decimal that reads back as the same float, so the
/// file shows 0.1 and not 0.100000001490116.
double decimal(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double result = value;
    std::from_chars(text, end, result);
    return result;
}

const char* directionWord(int direction) { return direction == 2 ? "horizontal" : "vertical"; }

std::string memberWhere(int m) { return "member " + std::to_string(m); }

/// The checks of a file: every problem is kept, with where it is.
class Checker {
public:
    std::vector<std::string> problems;

    void fail(const std::string& where, const std::string& what)
    {
        problems.push_back(where.empty() ? what : where + ": " + what);
    }

    const Json* field(const Json& object, const char* name, const std::string& where)
    {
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
        if (!value->is_number_integer()) {
            fail(where, std::string("\"") + name + "\" is not a whole number");
            return std::nullopt;
        }
        const long long v = value->get<long long>();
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
        if (value->is_string() && *value == "vertical") return std::int16_t{1};
        if (value->is_string() && *value == "horizontal") return std::int16_t{2};
        fail(where, std::string("\"") + name + "\" is neither \"vertical\" nor \"horizontal\"");
        return std::nullopt;
    }

    const Json* list(const Json& object, const char* name, const std::string& where)
    {
        const Json* value = field(object, name, where);
        if (value && !value->is_array()) {
            fail(where, std::string("\"") + name + "\" is not a list");
            return nullptr;
        }
        return value;
    }
};

struct JointInput {
    float x = 0, y = 0;
    bool support = false, releaseH = false, releaseV = false, releaseR = false, cantilever = false;
};
struct PointLoadInput {
    float value = 0, distance = 0;
    std::int16_t direction = 1;
};
struct MemberInput {
    std::int16_t left = 0, right = 0, udlDirection = 1;
    float udl = 0, depth = 0, width = 0, topWidth = 0, topDepth = 0, bottomWidth = 0, bottomDepth = 0;
    int option = 0, item = 0;
    std::vector<PointLoadInput> loads;
};

/// Items of a list numbered 1..count, each once: the number, or none with a problem.
std::optional<int> itemNumber(Checker& check, const Json& item, const std::string& kind, std::size_t position,
                              std::size_t count, std::vector<bool>& seen)
{
    const std::string where = kind + " " + std::to_string(position + 1) + " of the list";
    if (!item.is_object()) {
        check.fail(where, "is not an object");
        return std::nullopt;
    }
    const auto number = check.whole(item, "number", where, 1, static_cast<long long>(count));
    if (!number) return std::nullopt;
    if (seen[static_cast<std::size_t>(*number)]) {
        check.fail(kind + " " + std::to_string(*number), "is listed twice");
        return std::nullopt;
    }
    seen[static_cast<std::size_t>(*number)] = true;
    return static_cast<int>(*number);
}

} // namespace

JobFileExport jobFileJson(const FrameJob& job)
{
    JobFileExport out;
    Json& file = out.json;
    file["format"] = JobFileFormat;
    file["version"] = JobFileVersion;
    file["name"] = job.Description;
    file["designOption"] = job.CONCD;
    file["analysis"] = analysisName(job.Analysis);
    file["environmentSupports"] = job.SN;

    Json joints = Json::array();
    for (int j = 1; j <= job.NJ; ++j) {
        Json joint;
        joint["number"] = j;
        joint["x_m"] = decimal(job.X[j]);
        joint["y_m"] = decimal(job.Y[j]);
        joint["support"] = job.SC[j] == 1;
        joint["releaseH"] = job.RH[j] == 1;
        joint["releaseV"] = job.RV[j] == 1;
        joint["releaseR"] = job.RR[j] == 1;
        joint["cantileverFreeEnd"] = job.CANTFRE[j] == 1;
        joints.push_back(std::move(joint));
    }
    file["joints"] = std::move(joints);

    // A direction other than 1 or 2 cannot be written as a word; without a load it does not matter.
    const auto direction = [&](int value, float load, const std::string& where) -> Json {
        if (value != 1 && value != 2 && load != 0)
            out.problems.push_back(where + ": the direction " + std::to_string(value) +
                                   " is neither 1 (vertical) nor 2 (horizontal)");
        return directionWord(value);
    };

    Json members = Json::array();
    for (int m = 1; m <= job.NM; ++m) {
        Json member;
        member["number"] = m;
        member["leftJoint"] = job.LJ[m];
        member["rightJoint"] = job.RJ[m];
        member["udl_kN_per_m"] = decimal(job.W[m]);
        member["udlDirection"] = direction(job.DLW[m], job.W[m], memberWhere(m));
        member["depth_mm"] = decimal(job.HCDA[m]);
        member["width_mm"] = decimal(job.BRDA[m]);
        member["topFlangeWidth_mm"] = decimal(job.TFWDA[m]);
        member["topFlangeDepth_mm"] = decimal(job.TFDDA[m]);
        member["bottomFlangeWidth_mm"] = decimal(job.BFWDA[m]);
        member["bottomFlangeDepth_mm"] = decimal(job.BFDDA[m]);
        const bool placed = usedSteelPosition(job.OPT[m], job.ITE[m]);
        const std::string section = placed ? sectionAt(job, job.OPT[m], job.ITE[m]).name : std::string();
        member["steelSection"] = section.empty() ? Json() : Json(section);
        Json loads = Json::array();
        for (int p = 1; p <= pointLoadCount(job, m); ++p) {
            Json load;
            load["value_kN"] = decimal(job.LX(m, p));
            load["distance_m"] = decimal(static_cast<float>(job.C50(m, p) / 1000.0));
            load["direction"] = direction(job.DLP(m, p), job.LX(m, p), memberWhere(m) + ", point load " + std::to_string(p));
            loads.push_back(std::move(load));
        }
        member["pointLoads"] = std::move(loads);
        members.push_back(std::move(member));
    }
    file["members"] = std::move(members);
    return out;
}

std::vector<std::string> readJobFile(const std::string& text, const SteelSectionTable& catalogue, FrameJob& job)
{
    Checker check;
    Json file;
    if (std::string refusal = parseJobText(text, file); !refusal.empty()) return {refusal};
    if (!file.is_object()) return {"the file does not hold a job (a JSON object)"};
    const Json* format = check.field(file, "format", "");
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
    const auto option = check.whole(file, "designOption", "", 1, 3);
    // Files written before the choice existed carry none: moment distribution.
    AnalysisKind analysis = AnalysisKind::Method;
    if (const auto found = file.find("analysis"); found != file.end()) {
        const auto named = found->is_string() ? analysisNamed(found->get<std::string>()) : std::nullopt;
        if (named) analysis = *named;
        else check.fail("", "\"analysis\" is neither \"method\" nor \"exact\"");
    }
    const auto supports = check.whole(file, "environmentSupports", "", 0, MaxCount);
    const Json* jointList = check.list(file, "joints", "");
    const Json* memberList = check.list(file, "members", "");
    if (jointList && jointList->size() > static_cast<std::size_t>(MaxCount))
        check.fail("", "more than " + std::to_string(MaxCount) + " joints");
    if (memberList && memberList->size() > static_cast<std::size_t>(MaxCount))
        check.fail("", "more than " + std::to_string(MaxCount) + " members");
    if (!check.problems.empty()) return check.problems;
    const std::size_t nj = jointList->size(), nm = memberList->size();

    std::vector<JointInput> joints(nj + 1);
    std::vector<bool> seen(nj + 1, false);
    for (std::size_t i = 0; i < nj; ++i) {
        const auto j = itemNumber(check, (*jointList)[i], "joint", i, nj, seen);
        if (!j) continue;
        const Json& item = (*jointList)[i];
        const std::string where = "joint " + std::to_string(*j);
        JointInput& joint = joints[static_cast<std::size_t>(*j)];
        if (auto v = check.number(item, "x_m", where)) joint.x = *v;
        if (auto v = check.number(item, "y_m", where)) joint.y = *v;
        if (auto v = check.flag(item, "support", where)) joint.support = *v;
        if (auto v = check.flag(item, "releaseH", where)) joint.releaseH = *v;
        if (auto v = check.flag(item, "releaseV", where)) joint.releaseV = *v;
        if (auto v = check.flag(item, "releaseR", where)) joint.releaseR = *v;
        if (auto v = check.flag(item, "cantileverFreeEnd", where)) joint.cantilever = *v;
    }

    std::vector<MemberInput> members(nm + 1);
    seen.assign(nm + 1, false);
    for (std::size_t i = 0; i < nm; ++i) {
        const auto m = itemNumber(check, (*memberList)[i], "member", i, nm, seen);
        if (!m) continue;
        const Json& item = (*memberList)[i];
        const std::string where = memberWhere(*m);
        MemberInput& member = members[static_cast<std::size_t>(*m)];
        const long long lastJoint = static_cast<long long>(nj);
        if (auto v = check.whole(item, "leftJoint", where, 1, lastJoint)) member.left = static_cast<std::int16_t>(*v);
        if (auto v = check.whole(item, "rightJoint", where, 1, lastJoint)) member.right = static_cast<std::int16_t>(*v);
        if (auto v = check.number(item, "udl_kN_per_m", where)) member.udl = *v;
        if (auto v = check.direction(item, "udlDirection", where)) member.udlDirection = *v;
        if (auto v = check.number(item, "depth_mm", where)) member.depth = *v;
        if (auto v = check.number(item, "width_mm", where)) member.width = *v;
        if (auto v = check.number(item, "topFlangeWidth_mm", where)) member.topWidth = *v;
        if (auto v = check.number(item, "topFlangeDepth_mm", where)) member.topDepth = *v;
        if (auto v = check.number(item, "bottomFlangeWidth_mm", where)) member.bottomWidth = *v;
        if (auto v = check.number(item, "bottomFlangeDepth_mm", where)) member.bottomDepth = *v;
        if (const Json* section = check.field(item, "steelSection", where)) {
            if (section->is_string()) {
                const std::string sectionName = section->get<std::string>();
                int foundOption = 0, foundItem = 0;
                for (int o = 1; o <= SteelOptionsUsed; ++o)
                    for (int s = 1; s <= SteelItemsUsed; ++s)
                        if (catalogue.cells[static_cast<std::size_t>(o)][static_cast<std::size_t>(s)].name == sectionName &&
                            !sectionName.empty())
                            foundOption = o, foundItem = s;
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
                continue;
            }
            for (std::size_t p = 0; p < loads->size(); ++p) {
                const Json& load = (*loads)[p];
                const std::string at = where + ", point load " + std::to_string(p + 1);
                if (!load.is_object()) {
                    check.fail(at, "is not an object");
                    continue;
                }
                PointLoadInput input;
                if (auto v = check.number(load, "value_kN", at)) input.value = *v;
                if (auto v = check.number(load, "distance_m", at)) input.distance = *v;
                if (auto v = check.direction(load, "direction", at)) input.direction = *v;
                member.loads.push_back(input);
            }
        }
    }
    // A joint's place is stored with the members that meet it: one that none meets would be lost.
    std::vector<bool> met(nj + 1, false);
    for (std::size_t m = 1; m <= nm; ++m) met[static_cast<std::size_t>(members[m].left)] = met[static_cast<std::size_t>(members[m].right)] = true;
    for (std::size_t j = 1; j <= nj; ++j)
        if (!met[j]) check.fail("joint " + std::to_string(j), "no member meets it, and a joint's place is stored with its members");
    if (!check.problems.empty()) return check.problems;

    job.Description = name;
    job.NM = static_cast<std::int16_t>(nm);
    job.NJ = static_cast<std::int16_t>(nj);
    job.SN = static_cast<std::int16_t>(*supports);
    job.CONCD = static_cast<std::int16_t>(*option);
    job.Analysis = analysis;
    job.JobCode = 0;
    job.reset(job.NM, job.NJ);
    job.Steel = catalogue;
    for (long j = 1; j <= job.NJ; ++j) {
        const JointInput& joint = joints[static_cast<std::size_t>(j)];
        job.X.set(j, joint.x);
        job.Y.set(j, joint.y);
        job.SC.set(j, joint.support ? 1 : 0);
        job.RH.set(j, joint.releaseH ? 1.0f : 0.0f);
        job.RV.set(j, joint.releaseV ? 1.0f : 0.0f);
        job.RR.set(j, joint.releaseR ? 1.0f : 0.0f);
        job.CANTFRE.set(j, joint.cantilever ? 1 : 0);
    }
    std::vector<bool> reached(nj + 1, false);
    for (int m = 1; m <= job.NM; ++m) {
        const MemberInput& member = members[static_cast<std::size_t>(m)];
        job.LJ.set(m, member.left);
        job.RJ.set(m, member.right);
        job.W.set(m, member.udl);
        job.DLW.set(m, member.udlDirection);
        job.HCDA.set(m, member.depth);
        job.BRDA.set(m, member.width);
        job.TFWDA.set(m, member.topWidth);
        job.TFDDA.set(m, member.topDepth);
        job.BFWDA.set(m, member.bottomWidth);
        job.BFDDA.set(m, member.bottomDepth);
        job.OPT.set(m, static_cast<std::int16_t>(member.option));
        job.ITE.set(m, static_cast<std::int16_t>(member.item));
        job.tfp.set(m, job.designOption() == DesignOption::Concrete ? 6 : 0);
        job.NP.set(m, static_cast<float>(member.loads.size()));
        for (std::size_t p = 0; p < member.loads.size(); ++p) {
            const long at = static_cast<long>(p + 1);
            job.LX.set(m, at, member.loads[p].value);
            job.C50.set(m, at, static_cast<float>(static_cast<double>(member.loads[p].distance) * 1000.0));
            job.DLP.set(m, at, member.loads[p].direction);
        }
        computeMemberGeometry(job, m);
        // Joints met by a lower-numbered member first, as the loader marks them.
        for (int j : {static_cast<int>(member.left), static_cast<int>(member.right)})
            if (reached[static_cast<std::size_t>(j)]) job.NB.set(m, j, 1);
        reached[static_cast<std::size_t>(member.left)] = true;
        reached[static_cast<std::size_t>(member.right)] = true;
    }
    return {};
}

} // namespace kestro
