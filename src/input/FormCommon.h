#pragma once
// What the input forms share: their kinds, the selection lists with their
// caption, the requests they hand to the session, and the text conversions.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestro {

class FrameJob;
class InputForms;
class ReportText;
class UserDialogs;

enum class FormKind {
    GeneralData,
    Joints,
    ConcreteMembers,
    SteelMembersBySystem,
    SteelMembersByUser,
    PointLoads,
    LoadCases,
    Combinations
};
/// The number of form kinds.
constexpr std::size_t FormKindCount = 8;

/// A selection list: its entries and the text it shows, which is its caption
/// until an entry is chosen. A list at its caption changes nothing on UPDATE.
///
/// A list beside a field is only a quick way to fill that field: choosing an
/// entry writes it into the field at once, UPDATE reads the field alone, and
/// the list shows the entry the field holds. So what the engineer sees typed
/// is what is stored, whether it was typed or chosen.
struct ChoiceField {
    std::string caption;
    std::vector<std::string> entries;
    std::string text;
    /// The field this list fills; none for a list that acts on UPDATE itself.
    std::string* field = nullptr;
    /// What each entry writes into the field, where that is not the entry
    /// itself (VERTICAL writes 1); empty: the entry.
    std::vector<std::string> fieldTexts{};

    void fill(std::vector<std::string> values)
    {
        entries = std::move(values);
        text = caption;
    }
    /// The chosen entry; none at the caption or for a text that is no entry.
    std::optional<std::string> chosen() const;
    /// The engineer picks an entry (or the caption): the list shows it and
    /// its field takes the entry's text.
    void choose(const std::string& entry);
    /// The list shows the entry its field holds, or its caption.
    void follow();
};

/// The drawing asked for by a form's Draw button.
struct FormDrawRequest {
    FormKind from = FormKind::Joints;
    bool askPlotType = true;      ///< the concrete member form draws structure and loads at once
    int plotType = 0;             ///< when the plot type is not asked
    bool calculateFirst = true;   ///< the stored job is calculated before it is drawn
    bool needsStoredJob = true;   ///< refused while the job is not read from the store
};

/// What the forms hand to the session: saving (and refreshing the job list),
/// printing the report, drawing. Empty hooks do nothing.
struct FormHooks {
    std::function<void(bool asNew)> save;
    std::function<void()> printReport;
    std::function<void(const FormDrawRequest&)> draw;
};

/// Typed text as the model takes it: whole numbers rounded half to even,
/// decimals as 32-bit floats; no value when the text does not convert.
std::optional<std::int16_t> wholeFrom(const std::string& text);
std::optional<float> decimalFrom(const std::string& text, double scale = 1);

/// The typed values of one UPDATE, each checked before any is stored: a text
/// that is no number, or a number outside its field's range, or no yes or no,
/// is named with what the field takes in one message, and the form stores
/// nothing and keeps what was typed. A field left empty gives no value and
/// changes nothing.
class TypedNumbers {
public:
    explicit TypedNumbers(UserDialogs& dialogs) : dialogs_(dialogs) {}
    std::optional<std::int16_t> whole(const std::string& text, const std::string& field, long low, long high);
    /// scale converts the typed unit to the model's (1000: m to mm).
    std::optional<float> decimal(const std::string& text, const std::string& field, double low, double high,
                                 double scale = 1);
    /// Sizes in millimetres: whole numbers, rounded as typed whole numbers are,
    /// kept in the model's 32-bit floats (beyond the 16-bit range).
    std::optional<float> wholeMillimetres(const std::string& text, const std::string& field, double high);
    /// YES or NO, also Y or N, in any case.
    std::optional<bool> yesNo(const std::string& text, const std::string& field);
    /// True when every number read; otherwise the message is shown and false.
    bool accepted();

private:
    UserDialogs& dialogs_;
    std::vector<std::string> problems_;
};

/// The shortest decimal text of a value, as the forms show numbers.
std::string shown(float value);
std::string shown(int value);

/// Part of every form: the model, the dialogs and the set of forms it belongs to.
class FormBase {
public:
    FormBase(InputForms& forms, FrameJob& job, UserDialogs& dialogs) : forms_(forms), job_(job), dialogs_(dialogs) {}
    // The lists point at the fields of their own form.
    FormBase(const FormBase&) = delete;
    FormBase& operator=(const FormBase&) = delete;

protected:
    /// PRINT: the report becomes these lines, then goes to the printer.
    void printLines(const std::vector<std::string>& lines);
    void save(bool asNew);
    void draw(const FormDrawRequest& request);

    InputForms& forms_;
    FrameJob& job_;
    UserDialogs& dialogs_;
};

} // namespace kestro
