#include "input/FormCommon.h"

#include "dialogs/UserDialogs.h"
#include "input/InputForms.h"
#include "model/NumberText.h"

#include <algorithm>

namespace kestro {

std::optional<std::string> ChoiceField::chosen() const
{
    if (text == caption || std::find(entries.begin(), entries.end(), text) == entries.end()) return std::nullopt;
    return text;
}

std::optional<std::int16_t> wholeFrom(const std::string& text)
{
    const auto number = parseNumber(text);
    return number ? toInt16(*number) : std::nullopt;
}

std::optional<float> decimalFrom(const std::string& text, double scale)
{
    const auto number = parseNumber(text);
    return number ? toFloat(*number * scale) : std::nullopt;
}

std::string shown(float value) { return formatNumber(value); }
std::string shown(int value) { return formatNumber(value); }

void FormBase::printLines(const std::vector<std::string>& lines, bool announce)
{
    ReportText& report = dialogs_.report();
    report.set("");
    for (const auto& line : lines) report.append(line);
    // Printing itself comes with the printer; until then the report holds the lines.
    if (!forms_.hooks.printReport) return;
    forms_.hooks.printReport();
    if (announce) dialogs_.messageBox("printing in progress", Buttons::OkOnly, {});
}

void FormBase::save(bool asNew)
{
    if (forms_.hooks.save) forms_.hooks.save(asNew);
}

void FormBase::draw(const FormDrawRequest& request)
{
    if (forms_.hooks.draw) forms_.hooks.draw(request);
}

} // namespace kestro
