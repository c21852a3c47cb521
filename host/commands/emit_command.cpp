// tunedock emit WHAT PROJECT [host options]: one host call on the loaded
// player, its answer on standard output as UTF-8 ("$ID$" left as it is).
#include <iostream>
#include <ostream>

#include "host/commands/commands.h"
#include "host/session.h"
#include "platform/text.h"

namespace tunedock::host {
namespace {

// A document is written unchanged; a value gets a line end unless it is empty.
enum class Shape { Document, Value };

// One row per name that WHAT can start with. The run functions are lambdas without captures, which
// is what lets them convert to a plain function pointer; all they need comes in through the
// session and the argument.
struct EmitTarget {
    const char* name;  // before the first ":"
    bool takesArgument;
    Shape shape;
    std::u16string (*run)(Session& session, const std::u16string& argument);
};

// Every entry ends in a line feed, the last one too, so lists use Shape::Document and get no
// second line end. An empty list gives an empty text.
std::u16string Lines(const StringArray& entries) {
    std::u16string text;
    for (const std::u16string& entry : entries) text += entry + u"\n";
    return text;
}

std::u16string Number(int value) { return FromAscii(std::to_string(value)); }

// "FONT:ICON" at its first colon.
std::pair<std::u16string, std::u16string> SplitPair(const std::u16string& argument) {
    // For "glyph:Solid:play" RunEmit has already cut off "glyph", so this splits "Solid:play" into
    // "Solid" and "play". Without a colon the second part is empty.
    std::size_t colon = argument.find(u':');
    if (colon == std::u16string::npos) return {argument, u""};
    return {argument.substr(0, colon), argument.substr(colon + 1)};
}

const EmitTarget kTargets[] = {
    {"toolbar-text", false, Shape::Value, [](Session& s, const std::u16string&) { return s.module->ToolbarText(); }},
    {"description", false, Shape::Value, [](Session& s, const std::u16string&) { return s.module->Description(); }},
    {"display-mode", false, Shape::Value,
     [](Session& s, const std::u16string&) { return Number(s.player->GetDisplayMode()); }},
    {"minimum-size", false, Shape::Value,
     [](Session& s, const std::u16string&) {
         int width = 0, height = 0;
         // GetMinimumSize fills both numbers, which are then joined as in "200x40".
         s.player->GetMinimumSize(width, height);
         return Number(width) + u"x" + Number(height);
     }},
    {"assets", false, Shape::Document,
     [](Session& s, const std::u16string&) {
         StringArray names;
         for (int i = 0; i < s.player->GetAssetCount(); ++i) names.push_back(s.player->GetAssetFileName(i));
         return Lines(names);
     }},
    {"html", false, Shape::Document, [](Session& s, const std::u16string&) { return s.player->GetHtml(u""); }},
    {"css", false, Shape::Document, [](Session& s, const std::u16string&) { return s.player->GetCSS(); }},
    {"head", false, Shape::Document, [](Session& s, const std::u16string&) { return s.player->GetHeaderHtml(); }},
    {"breakpoint-css", true, Shape::Document,
     [](Session& s, const std::u16string& width) {
         // std::stoi throws on text that does not begin with a number, so RunEmit tests the
         // argument with IsWholeNumber before this can run.
         return s.player->GetBreakPointCSS(0, 0, std::stoi(ToUtf8(width)), 0);
     }},
    {"svg", true, Shape::Value,
     [](Session& s, const std::u16string& icon) {
         return s.module->Operations().iconSvg(s.player.get(), icon.c_str());
     }},
    {"iconmap", true, Shape::Document,
     [](Session& s, const std::u16string& font) {
         StringArray entries;
         s.module->Operations().iconFontMap(s.player.get(), font.c_str(), entries);
         return Lines(entries);
     }},
    {"glyph", true, Shape::Value,
     [](Session& s, const std::u16string& argument) {
         // The two parts are kept in named variables so that the pointers from c_str() stay valid
         // during the call.
         auto [font, icon] = SplitPair(argument);
         return s.module->Operations().iconFontGlyph(s.player.get(), font.c_str(), icon.c_str());
     }},
    {"family", true, Shape::Value,
     [](Session& s, const std::u16string& font) {
         return s.module->Operations().familyName(s.player.get(), font.c_str());
     }},
};

// Answers a pointer into the static table, so two lookups of the same name give the same address.
// RunEmit relies on that to recognise breakpoint-css.
const EmitTarget* FindTarget(const std::string& name) {
    for (const EmitTarget& target : kTargets)
        if (name == target.name) return &target;
    return nullptr;
}

// Built from the table for the usage message, so a new target shows up there by itself, for
// example as "css, head, breakpoint-css:ARG".
std::string TargetNames() {
    std::string names;
    for (const EmitTarget& target : kTargets) {
        if (!names.empty()) names += ", ";
        names += target.name;
        if (target.takesArgument) names += ":ARG";
    }
    return names;
}

// Takes an optional minus followed by at least one digit, with at most 10 characters counting the
// sign. "768" and "-5" pass, while "", "-" and "7a" do not.
bool IsWholeNumber(const std::u16string& text) {
    std::size_t start = !text.empty() && text[0] == u'-' ? 1 : 0;
    if (text.size() == start || text.size() > 10) return false;
    for (std::size_t i = start; i < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9') return false;
    return true;
}

}  // namespace

int RunEmit(CommandContext& context, const Command& command, const CommandOptions& options) {
    const std::string& what = options.arguments[0];
    // Without a colon this is npos, and substr(0, npos) below then looks up the whole text as the
    // name.
    std::size_t colon = what.find(':');
    const EmitTarget* target = FindTarget(what.substr(0, colon));
    if (!target) return UsageError(context, command, "unknown WHAT '" + what + "'; one of " + TargetNames());
    std::u16string argument = colon == std::string::npos ? u"" : FromUtf8(what.substr(colon + 1));
    // The test is for the colon and not for an empty argument: "svg" is refused here, but "svg:"
    // goes on with an empty argument.
    if (target->takesArgument && colon == std::string::npos)
        return UsageError(context, command, std::string(target->name) + " needs an argument: " + target->name + ":ARG");
    if (target == FindTarget("breakpoint-css") && !IsWholeNumber(argument))
        return UsageError(context, command, "breakpoint-css needs a width in pixels, for example breakpoint-css:768");

    // The session is opened only after the WHAT checks, so a mistyped name is reported without
    // loading a module or project.
    Session session;
    if (!OpenSession(context, options.arguments[1], options.host, session)) return kExitFailure;
    std::u16string answer = target->run(session, argument);
    context.out << ToUtf8(answer);
    if (target->shape == Shape::Value && !answer.empty()) context.out << "\n";
    return kExitOk;
}

}  // namespace tunedock::host
