#include "OptionsByMode.h"

#include "ReportOutputs.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// In the order a mode wins over those before it: --line-report given with
// --from is a line's report that refuses --from.
enum Mode { Run, FromLog, SendSpooled, LineReport, ModeCount };

// In the wordings, %o is the option, %m the mode's, %d what the mode does
// and %v what --help calls the option's value.
struct ModeText
{
    const char *option;  // the option that chooses it; the run has none
    const char *doing;   // what it does instead of a run, said to a SEQUENCE given
    const char *needs;   // the wording of an option it needs and lacks
};

constexpr ModeText Modes[ModeCount] = {
    {"", "", "%o is required"},
    {"--from", "makes a report from an earlier run's log", "%m needs %o %v, the report to make"},
    {"--send-spooled", "sends the runs that wait in the spool",
     "%m needs %o %v, the database to send them to"},
    {"--line-report", "reads the runs in the database", "%m needs %o %v, the database to read"},
};

// How a mode takes an option: it takes it, needs it, or refuses it, and
// then why, which is the message's wording.
enum class Use : unsigned char {
    Takes,
    Needs,
    OwnMode,  // chooses a mode of its own, which wins over this one
    Apart,
    MakesNoRun,
    LogNamesIt,
    ComesFromARun,
    ChoosesLines,
    SentBefore,
    NoSequence,
    Count
};

using enum Use;

// By Use, of those that refuse an option given.
constexpr const char *Refusals[] = {
    nullptr,                                                   // Takes
    nullptr,                                                   // Needs: the mode's own wording
    nullptr,                                                   // OwnMode: that mode's refusals
    "%o cannot be used with %m",                               // Apart
    "%o cannot be used with %m: it makes no run",              // MakesNoRun
    "%o cannot be used with %m: the log names the run's",      // LogNamesIt
    "%m makes only the --html report; %o comes from a run",    // ComesFromARun
    "%o chooses the runs of --line-report; give it with it",   // ChoosesLines
    "%m cannot be used with %o: it sends runs made before",    // SentBefore
    "%m %d; give no %o with it",                               // NoSequence
};
static_assert(std::size(Refusals) == std::size_t(Use::Count));

struct OptionRow
{
    const char *option;   // as the parser names it; EveryOtherReport for a report's row
    Use in[ModeCount];    // in the order of Mode
};

// The row of each report option that has no row of its own.
constexpr const char *EveryOtherReport = "";

// Checked in this order: a command line with more than one misuse is told
// the first.
constexpr OptionRow Table[] = {
    //                      run         --from         --send-spooled  --line-report
    {"--since",            {ChoosesLines, ChoosesLines,  ChoosesLines,   Takes}},
    {"--until",            {ChoosesLines, ChoosesLines,  ChoosesLines,   Takes}},
    {"--sequence",         {ChoosesLines, ChoosesLines,  ChoosesLines,   Takes}},
    {"--from",             {OwnMode,      Takes,         SentBefore,     Apart}},
    {"SEQUENCE",           {Needs,        NoSequence,    NoSequence,     NoSequence}},
    {"--results",          {Takes,        LogNamesIt,    Needs,          Needs}},
    {"--html",             {Takes,        Needs,         MakesNoRun,     MakesNoRun}},
    {EveryOtherReport,     {Takes,        ComesFromARun, MakesNoRun,     MakesNoRun}},
    {"--set",              {Takes,        LogNamesIt,    MakesNoRun,     MakesNoRun}},
    {"--unit",             {Takes,        LogNamesIt,    MakesNoRun,     MakesNoRun}},
    {"--operator",         {Takes,        LogNamesIt,    MakesNoRun,     MakesNoRun}},
    {"--station",          {Takes,        LogNamesIt,    MakesNoRun,     Takes}},
    {"--library",          {Takes,        LogNamesIt,    MakesNoRun,     MakesNoRun}},
    {"--call-limit",       {Takes,        LogNamesIt,    MakesNoRun,     MakesNoRun}},
    {"--code-page",        {Takes,        LogNamesIt,    MakesNoRun,     MakesNoRun}},
    {"--check",            {Takes,        LogNamesIt,    MakesNoRun,     MakesNoRun}},
    {"--results-timeout",  {Takes,        LogNamesIt,    Takes,          Takes}},
    {"--spool",            {Takes,        LogNamesIt,    Takes,          Apart}},
    {"--send-spooled",     {OwnMode,      OwnMode,       Takes,          Apart}},
    {"--line-report",      {OwnMode,      OwnMode,       OwnMode,        Takes}},
    {"--quiet",            {Takes,        Takes,         Takes,          Takes}},
};

Mode modeOf(const ParsedOptions &parsed)
{
    for (int mode = ModeCount - 1; mode > Run; --mode)
        if (parsed.given(Modes[mode].option))
            return Mode(mode);
    return Run;
}

// WORDING with the option's words put in.
std::string worded(std::string_view wording, const ModeText &mode, const std::string &option,
                   const ParsedOptions &parsed)
{
    std::string text;
    for (std::size_t i = 0; i < wording.size(); ++i) {
        if (wording[i] != '%') {
            text += wording[i];
            continue;
        }
        switch (wording[++i]) {
        case 'o': text += option; break;
        case 'm': text += mode.option; break;
        case 'd': text += mode.doing; break;
        case 'v': text += parsed.valueName(option); break;
        }
    }
    return text;
}

// What MODE says of OPTION as it was given or left out, by its USE there.
std::string misuse(const ParsedOptions &parsed, Mode mode, Use use, const std::string &option)
{
    const bool given = parsed.given(option);
    if (use == Needs)
        return given ? std::string() : worded(Modes[mode].needs, Modes[mode], option, parsed);
    const char *refusal = Refusals[std::size_t(use)];
    return given && refusal ? worded(refusal, Modes[mode], option, parsed) : std::string();
}

bool hasRowOfItsOwn(std::string_view option)
{
    return std::ranges::any_of(Table, [option](const OptionRow &row) {
        return row.option == option;
    });
}

} // namespace

std::string misusedOptions(const ParsedOptions &parsed)
{
    const Mode mode = modeOf(parsed);
    for (const OptionRow &row : Table) {
        if (row.option != std::string_view(EveryOtherReport)) {
            if (std::string problem = misuse(parsed, mode, row.in[mode], row.option);
                !problem.empty())
                return problem;
            continue;
        }
        for (const ReportKind &kind : reportKinds())
            if (!hasRowOfItsOwn(kind.option))
                if (std::string problem = misuse(parsed, mode, row.in[mode], kind.option);
                    !problem.empty())
                    return problem;
    }
    return {};
}
