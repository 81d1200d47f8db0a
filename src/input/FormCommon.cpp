/*
 * Implements the helpers the forms share: choice lists that mirror a text field, conversions of
 * typed text to the model's numbers, and a collector of typed-value problems. It also holds the
 * base form's print, save and draw, which pass through the hooks of the forms set. A TypedNumbers
 * reader is filled field by field, with each reader returning no value on blank or bad text.
 * accepted must then be called, so that all problems appear together before anything is stored.
 */
#include "input/FormCommon.h"

#include "dialogs/UserDialogs.h"
#include "input/InputForms.h"
#include "model/NumberText.h"

#include <algorithm>
#include <cctype>

namespace kestro {

std::optional<std::string> ChoiceField::chosen() const
{
    // Text that is not one of the entries also counts as no choice.
    if (text == caption || std::find(entries.begin(), entries.end(), text) == entries.end()) return std::nullopt;
    return text;
}

void ChoiceField::choose(const std::string& entry)
{
    text = entry;
    const auto at = std::find(entries.begin(), entries.end(), entry);
    // The text is shown even for the caption or an unknown entry, but the field changes only for a
    // listed entry.
    if (!field || at == entries.end()) return;
    const auto i = static_cast<std::size_t>(at - entries.begin());
    *field = i < fieldTexts.size() ? fieldTexts[i] : entry;
}

void ChoiceField::follow()
{
    // Starting at the caption means a field that matches no entry shows the caption; when several
    // entries match, the last one wins.
    text = caption;
    if (!field) return;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (*field == (i < fieldTexts.size() ? fieldTexts[i] : entries[i])) text = entries[i];
}

std::optional<std::int16_t> wholeFrom(const std::string& text)
{
    const auto number = parseNumber(text);
    return number ? toInt16(*number) : std::nullopt;
}

std::optional<float> decimalFrom(const std::string& text, double scale)
{
    const auto number = parseNumber(text);
    // Scaling happens before the float conversion, so the float range applies to the scaled value.
    return number ? toFloat(*number * scale) : std::nullopt;
}

namespace {
/// A field left empty changes nothing, as before.
bool blank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }
} // namespace

std::optional<std::int16_t> TypedNumbers::whole(const std::string& text, const std::string& field, long low, long high)
{
    if (blank(text)) return std::nullopt;
    const auto number = parseNumber(text);
    const auto value = number ? toInt16(*number) : std::nullopt;
    // The range is tested on the converted whole number, not on the typed text; text that converts
    // to no 16-bit value fails the same way.
    if (value && *value >= low && *value <= high) return value;
    problems_.push_back(field + ": \"" + text + "\" is not a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high));
    return std::nullopt;
}

std::optional<float> TypedNumbers::decimal(const std::string& text, const std::string& field, double low, double high,
                                           double scale)
{
    if (blank(text)) return std::nullopt;
    const auto number = parseNumber(text);
    // Here the range is tested on the typed value before scaling: with scale 1000, typing 2 is
    // checked against the typed unit's limits and stored as 2000.
    if (number && *number >= low && *number <= high)
        if (const auto value = toFloat(*number * scale)) return value;
    problems_.push_back(field + ": \"" + text + "\" is not a number from " + formatNumber(low) + " to " +
                        formatNumber(high));
    return std::nullopt;
}

std::optional<float> TypedNumbers::wholeMillimetres(const std::string& text, const std::string& field, double high)
{
    if (blank(text)) return std::nullopt;
    const auto number = parseNumber(text);
    const auto value = number ? toInt32(*number) : std::nullopt;
    if (value && *value >= 0 && *value <= high) return static_cast<float>(*value);
    problems_.push_back(field + ": \"" + text + "\" is not a whole number of millimetres from 0 to " +
                        formatNumber(high));
    return std::nullopt;
}

std::optional<bool> TypedNumbers::yesNo(const std::string& text, const std::string& field)
{
    if (blank(text)) return std::nullopt;
    std::string word(trimBlanks(text));
    // Case is folded after trimming, so " y " reads as true.
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (word == "YES" || word == "Y") return true;
    if (word == "NO" || word == "N") return false;
    problems_.push_back(field + ": \"" + text + "\" is not YES or NO (Y or N will do)");
    return std::nullopt;
}

bool TypedNumbers::accepted()
{
    if (problems_.empty()) return true;
    std::string text;
    // Every problem collected so far goes into one message, one per line.
    for (const auto& problem : problems_) text += problem + "\n";
    dialogs_.messageBox(text + "Nothing was stored; the form keeps what you typed.", Buttons::OkOnly, {});
    return false;
}

std::string shown(float value) { return formatNumber(value); }
std::string shown(int value) { return formatNumber(value); }

void FormBase::printLines(const std::vector<std::string>& lines)
{
    ReportText& report = dialogs_.report();
    report.set("");
    for (const auto& line : lines) report.append(line);
    // Printing itself, and what the status line says of it, comes with the printer;
    // until then the report holds the lines.
    if (forms_.hooks.printReport) forms_.hooks.printReport();
}

void FormBase::save(bool asNew)
{
    if (forms_.hooks.save) forms_.hooks.save(asNew);
    // The flag is cleared even when no save hook is set.
    forms_.unsavedChanges = false;
}

void FormBase::draw(const FormDrawRequest& request)
{
    if (forms_.hooks.draw) forms_.hooks.draw(request);
}

} // namespace kestro
