/*
 * Converts a job's load cases, the member loads of the cases after the first and the load
 * combinations to and from a parsed job file. writeFileLoading adds "loadCases" and "combinations"
 * to a file whose "members" list is already written, and hangs "caseLoads" on those members.
 * readFileLoading runs a Reader, which reads the cases first, so that case loads and combination
 * factors can turn a case name into its 1-based position in the case list. Each problem is
 * appended to the caller's list with the place it stands, and reading goes on, so one pass reports
 * all of them. Distances are millimetres in the model and metres in the file.
 */
#include "input/JobFileLoading.h"

#include "input/JobFileText.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace kestro {
namespace {

using Json = nlohmann::ordered_json;

// Distance is held in millimetres and written in metres, e.g. 2500 becomes 2.5.
Json pointLoadJson(const CaseLoad& load)
{
    Json point;
    point["value_kN"] = fileDecimal(load.value);
    point["distance_m"] = fileDecimal(static_cast<float>(load.distance / 1000.0));
    point["direction"] = directionWord(load.direction);
    return point;
}

/// Reads the loading, naming where each problem stands.
class Reader {
public:
    // problems_ refers to the caller's list, so that list must outlive the Reader; nm bounds the
    // member numbers whose case loads are read.
    Reader(const Json& file, std::size_t nm, std::vector<std::string>& problems)
        : file_(file), nm_(nm), problems_(problems)
    {
    }

    // Cases go first because caseNamed looks names up in loading_.cases; the loading is returned
    // even when problems were recorded.
    JobLoading read()
    {
        readCases();
        readCaseLoads();
        readCombinations();
        // Cases with no combinations are refused, while a file with neither stays a job of one set
        // of loads.
        if (!loading_.cases.empty() && loading_.combinations.empty())
            fail("", "\"loadCases\" are given but no \"combinations\": a job with load cases needs at least one");
        return loading_;
    }

private:
    void fail(const std::string& where, const std::string& what)
    {
        // Top-level problems pass an empty place and get the message alone.
        problems_.push_back(where.empty() ? what : where + ": " + what);
    }

    // An absent list is no problem, since every list read here is optional; a present non-array
    // is.
    const Json* list(const Json& object, const char* key, const std::string& where)
    {
        const auto found = object.find(key);
        if (found == object.end()) return nullptr;
        if (!found->is_array()) {
            fail(where, std::string("\"") + key + "\" is not a list");
            return nullptr;
        }
        return &*found;
    }

    std::optional<std::string> text(const Json& object, const char* key, const std::string& where)
    {
        const auto found = object.find(key);
        if (found == object.end() || !found->is_string()) {
            fail(where, std::string("\"") + key + (found == object.end() ? "\" is missing" : "\" is not a text"));
            return std::nullopt;
        }
        return found->get<std::string>();
    }

    /// A finite number that a float holds.
    std::optional<double> number(const Json& value, const std::string& key, const std::string& where)
    {
        if (!value.is_number()) {
            fail(where, "\"" + key + "\" is not a number");
            return std::nullopt;
        }
        const double v = value.get<double>();
        // Values are later narrowed to float, so anything beyond float range (e.g. 1e39) is
        // refused here rather than becoming infinite.
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
            fail(where, "\"" + key + "\" is not a finite number");
            return std::nullopt;
        }
        return v;
    }

    // An absent key means vertical (1); only the exact words match, so "Vertical" is a problem.
    std::optional<std::int16_t> direction(const Json& object, const char* key, const std::string& where)
    {
        const auto found = object.find(key);
        if (found == object.end()) return std::int16_t{1};
        if (*found == "vertical") return std::int16_t{1};
        if (*found == "horizontal") return std::int16_t{2};
        fail(where, std::string("\"") + key + "\" is neither \"vertical\" nor \"horizontal\"");
        return std::nullopt;
    }

    void readCases()
    {
        const Json* cases = list(file_, "loadCases", "");
        if (!cases) return;
        std::set<std::string> names;
        // Each object entry is pushed even when its fields have problems, so a case's number is
        // its position among the object entries.
        for (std::size_t i = 0; i < cases->size(); ++i) {
            const Json& item = (*cases)[i];
            const std::string where = "load case " + std::to_string(i + 1) + " of \"loadCases\"";
            if (!item.is_object()) {
                fail(where, "is not an object");
                continue;
            }
            LoadCase c;
            if (const auto name = text(item, "name", where)) c.name = *name;
            // With a missing name this label reads load case "", but the missing name is reported
            // under the positional label first.
            const std::string named = "load case \"" + c.name + "\"";
            // A name must have 1 to MaxCaseNameLength characters and no NUL; a repeated name is
            // reported at its second use only.
            if (c.name.empty() || c.name.size() > MaxCaseNameLength || c.name.find('\0') != std::string::npos)
                fail(where, "\"name\" is not a name of 1 to " + std::to_string(MaxCaseNameLength) + " characters");
            else if (!names.insert(c.name).second)
                fail(named, "\"name\" is given to two load cases");
            if (const auto kind = text(item, "kind", named)) {
                if (const auto k = caseKindNamed(*kind)) c.kind = *k;
                else fail(named, "\"kind\" \"" + *kind + "\" is not permanent, imposed, wind or other");
            }
            if (const auto found = item.find("patterned"); found != item.end()) {
                if (found->is_boolean()) c.patterned = found->get<bool>();
                else fail(named, "\"patterned\" is not true or false");
            }
            loading_.cases.push_back(std::move(c));
        }
    }

    /// The number of the case a load or factor names, or 0 with a problem.
    int caseNamed(const std::string& name, const std::string& key, const std::string& where)
    {
        // caseNumber gives 0 for a name not declared, which is what the caller tests for.
        if (const int number = caseNumber(loading_, name)) return number;
        fail(where, "\"" + key + "\" names \"" + name + "\", which \"loadCases\" does not declare");
        return 0;
    }

    void readCaseLoads()
    {
        // Member entries that are not objects, lack an integer number or fall outside 1..nm are
        // skipped silently here.
        const Json* members = list(file_, "members", "");
        if (!members) return;
        for (std::size_t i = 0; i < members->size(); ++i) {
            const Json& member = (*members)[i];
            if (!member.is_object()) continue;
            const auto numbered = member.find("number");
            if (numbered == member.end() || !numbered->is_number_integer()) continue;
            const long long m = numbered->get<long long>();
            if (m < 1 || m > static_cast<long long>(nm_)) continue;
            const std::string where = "member " + std::to_string(m);
            const Json* entries = list(member, "caseLoads", where);
            if (!entries) continue;
            for (std::size_t e = 0; e < entries->size(); ++e)
                readCaseLoad((*entries)[e], static_cast<int>(m), where + ", case load " + std::to_string(e + 1));
        }
        // The loads of one case kept together, member by member, as the store keeps them.
        std::stable_sort(loading_.loads.begin(), loading_.loads.end(), [](const CaseLoad& a, const CaseLoad& b) {
            return a.loadCase != b.loadCase ? a.loadCase < b.loadCase : a.member < b.member;
        });
    }

    void readCaseLoad(const Json& entry, int m, const std::string& where)
    {
        if (!entry.is_object()) {
            fail(where, "is not an object");
            return;
        }
        const auto name = text(entry, "case", where);
        if (!name) return;
        const int loadCase = caseNamed(*name, "case", where);
        // Case 1's loads come from the member's own fields, so naming it in "caseLoads" is
        // refused.
        if (loadCase == 1) {
            fail(where, "\"case\" \"" + *name + "\" is the first load case, whose loads are the member's own "
                        "\"udl_kN_per_m\" and \"pointLoads\"");
            return;
        }
        // An undeclared case was already reported by caseNamed.
        if (loadCase == 0) return;
        if (const auto udl = entry.find("udl_kN_per_m"); udl != entry.end()) {
            const auto value = number(*udl, "udl_kN_per_m", where);
            const auto dir = direction(entry, "udlDirection", where);
            // A uniform load is flagged true and carries distance 0.
            if (value && dir) loading_.loads.push_back({loadCase, m, true, static_cast<float>(*value), *dir, 0});
        }
        const Json* points = list(entry, "pointLoads", where);
        if (!points) return;
        for (std::size_t p = 0; p < points->size(); ++p) {
            const Json& point = (*points)[p];
            const std::string at = where + ", point load " + std::to_string(p + 1);
            if (!point.is_object()) {
                fail(at, "is not an object");
                continue;
            }
            // A field is read only when present, and a missing one gets its own problem below, so
            // each absent field is named once.
            const auto value = point.contains("value_kN") ? number(point["value_kN"], "value_kN", at) : std::nullopt;
            const auto distance =
                point.contains("distance_m") ? number(point["distance_m"], "distance_m", at) : std::nullopt;
            if (!point.contains("value_kN")) fail(at, "\"value_kN\" is missing");
            if (!point.contains("distance_m")) fail(at, "\"distance_m\" is missing");
            const auto dir = direction(point, "direction", at);
            if (value && distance && dir)
                loading_.loads.push_back(
                    {loadCase, m, false, static_cast<float>(*value), *dir, static_cast<float>(*distance * 1000)});
        }
    }

    /// "factors" or "unloadedFactors": an object of case names and numbers.
    void readFactors(const Json& item, const char* key, const std::string& where, LoadCombination& c, bool unloaded)
    {
        // "unloadedFactors" may only set a second factor on a case that "factors" already gave, so
        // the two calls must come in that order.
        const auto found = item.find(key);
        if (found == item.end()) {
            if (!unloaded) fail(where, "\"factors\" is missing");
            return;
        }
        if (!found->is_object()) {
            fail(where, std::string("\"") + key + "\" is not an object of load case names and factors");
            return;
        }
        for (const auto& [name, value] : found->items()) {
            // Gives messages such as "factors" "Dead" is not a number, naming the case inside the
            // key.
            const std::string field = std::string(key) + "\" \"" + name;
            const int loadCase = caseNamed(name, key, where);
            const auto factor = number(value, field, where);
            // Either failure was already reported; the factor is dropped.
            if (loadCase == 0 || !factor) continue;
            auto same = std::find_if(c.factors.begin(), c.factors.end(),
                                     [&](const CaseFactor& f) { return f.loadCase == loadCase; });
            if (!unloaded) {
                c.factors.push_back({loadCase, *factor, std::nullopt});
            } else if (same == c.factors.end()) {
                fail(where, "\"unloadedFactors\" names \"" + name + "\", which has no factor in \"factors\"");
            } else {
                same->unloaded = *factor;
            }
        }
    }

    void readCombinations()
    {
        const Json* combinations = list(file_, "combinations", "");
        if (!combinations) return;
        std::set<std::string> names;
        for (std::size_t i = 0; i < combinations->size(); ++i) {
            const Json& item = (*combinations)[i];
            std::string where = "combination " + std::to_string(i + 1) + " of \"combinations\"";
            if (!item.is_object()) {
                fail(where, "is not an object");
                continue;
            }
            LoadCombination c;
            if (const auto name = text(item, "name", where)) c.name = *name;
            // The label switches to the combination's name only when that name is valid and
            // unique.
            if (c.name.empty() || c.name.size() > MaxCaseNameLength || c.name.find('\0') != std::string::npos)
                fail(where, "\"name\" is not a name of 1 to " + std::to_string(MaxCaseNameLength) + " characters");
            else if (!names.insert(c.name).second)
                fail("combination \"" + c.name + "\"", "\"name\" is given to two combinations");
            else
                where = "combination \"" + c.name + "\"";
            if (const auto state = text(item, "limitState", where)) {
                if (const auto s = limitStateNamed(*state)) c.limitState = *s;
                else fail(where, "\"limitState\" \"" + *state + "\" is neither ultimate nor serviceability");
            }
            // Without "pattern", c.pattern keeps the value LoadCombination starts with.
            if (item.contains("pattern")) {
                if (const auto pattern = text(item, "pattern", where)) {
                    if (const auto p = patternNamed(*pattern)) c.pattern = *p;
                    else fail(where, "\"pattern\" \"" + *pattern + "\" is not none, alternate or adjacent");
                }
            }
            // factors before unloadedFactors, since the second looks up entries the first pushed.
            readFactors(item, "factors", where, c, false);
            readFactors(item, "unloadedFactors", where, c, true);
            loading_.combinations.push_back(std::move(c));
        }
    }

    const Json& file_;
    std::size_t nm_;
    std::vector<std::string>& problems_;
    JobLoading loading_;
};

} // namespace

// Must run after "members" is written, since case loads are attached to the existing member
// objects by their "number".
void writeFileLoading(const JobLoading& loading, Json& file)
{
    if (loading.empty()) return;
    Json cases = Json::array();
    for (const LoadCase& c : loading.cases)
        cases.push_back({{"name", c.name}, {"kind", caseKindName(c.kind)}, {"patterned", c.patterned}});
    file["loadCases"] = std::move(cases);

    // Each member's loads of the later cases, one entry a case (a second uniform
    // load of a case starts another entry).
    std::map<int, std::vector<const CaseLoad*>> byMember;
    // Grouped by member number; within a member the loads keep their store order.
    for (const CaseLoad& load : loading.loads) byMember[load.member].push_back(&load);
    if (auto members = file.find("members"); members != file.end() && members->is_array())
        for (Json& member : *members) {
            // A member without "number" is looked up as 0.
            const auto found = byMember.find(member.value("number", 0));
            if (found == byMember.end()) continue;
            Json entries = Json::array();
            Json* entry = nullptr;
            int entryCase = 0;
            bool entryHasUdl = false;
            for (const CaseLoad* load : found->second) {
                // A new entry starts when the case changes or a second uniform load of the same
                // case arrives; e.g. case 2 udl, point, udl gives two entries, the first holding a
                // udl and one point, the second the other udl.
                if (!entry || load->loadCase != entryCase || (load->uniform && entryHasUdl)) {
                    // Case numbers are 1-based positions in loading.cases; at() throws on a number
                    // outside them.
                    const std::string name = loading.cases.at(static_cast<std::size_t>(load->loadCase - 1)).name;
                    entries.push_back({{"case", name}, {"pointLoads", Json::array()}});
                    entry = &entries.back();
                    entryCase = load->loadCase;
                    entryHasUdl = false;
                }
                if (load->uniform) {
                    Json& e = *entry;
                    // Taking "pointLoads" out and putting it back keeps it after the udl keys,
                    // since ordered_json keeps insertion order.
                    Json points = std::move(e["pointLoads"]);
                    e.erase("pointLoads");
                    e["udl_kN_per_m"] = fileDecimal(load->value);
                    e["udlDirection"] = directionWord(load->direction);
                    e["pointLoads"] = std::move(points);
                    entryHasUdl = true;
                } else {
                    (*entry)["pointLoads"].push_back(pointLoadJson(*load));
                }
            }
            member["caseLoads"] = std::move(entries);
        }

    Json combinations = Json::array();
    for (const LoadCombination& c : loading.combinations) {
        Json factors = Json::object(), unloaded = Json::object();
        for (const CaseFactor& f : c.factors) {
            const std::string name = loading.cases.at(static_cast<std::size_t>(f.loadCase - 1)).name;
            factors[name] = f.factor;
            if (f.unloaded) unloaded[name] = *f.unloaded;
        }
        Json item = {{"name", c.name}, {"limitState", limitStateName(c.limitState)}, {"pattern", patternName(c.pattern)},
                     {"factors", std::move(factors)}};
        // "unloadedFactors" is written only when some factor has an unloaded value.
        if (!unloaded.empty()) item["unloadedFactors"] = std::move(unloaded);
        combinations.push_back(std::move(item));
    }
    file["combinations"] = std::move(combinations);
}

// Problems are appended to the caller's list; earlier entries are kept.
JobLoading readFileLoading(const Json& file, std::size_t nm, std::vector<std::string>& problems)
{
    return Reader(file, nm, problems).read();
}

} // namespace kestro
