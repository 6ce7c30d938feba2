// lexorium-cli check FILE: the records whose texts would break the game, each text alone and
// against its record's text in a reference file.
#include "cli/commands/Commands.h"

#include "cli/CheckMessages.h"
#include "cli/CliError.h"
#include "cli/DatInput.h"
#include "cli/formats/EscapedLine.h"
#include "cli/StandardOutput.h"
#include "cli/TextConversion.h"
#include "cli/TextLanguage.h"
#include "model/checks/CharacterSet.h"
#include "model/checks/SpellingCheck.h"
#include "model/checks/TreeChecks.h"
#include "model/checks/UnchangedDefault.h"
#include "model/glossary/GlossaryCheck.h"
#include "model/glossary/GlossaryReader.h"
#include "model/language/Dictionaries.h"
#include "model/language/PersonalWords.h"
#include "model/language/SpellDictionary.h"
#include "model/language/WordStems.h"
#include "model/paths/RecordPathCache.h"
#include "model/paths/ReferenceMatch.h"
#include "model/tree/TItem.h"
#include "progress/Progress.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

// Looks up each name of a comma-separated list; the first unknown one ends the run with a usage
// error that names the option it came from. Order and duplicates are kept, which makes no
// difference to the callers here, as they only set flags or search the list.
std::vector<CheckId> CheckList(const std::string& names, const char* option)
{
    std::vector<CheckId> checks;
    size_t start = 0;
    // The comparison includes equality so that an empty last name is looked up too, not passed
    // over: for "a," the second turn starts at 2, the size, and asks for "". An empty list also
    // makes one such turn.
    while (start <= names.size()) {
        // Without a further comma find returns npos, which min turns into the end of the list. For
        // "a,b" the first turn has end 1 and moves start to 2; the second has end 3 and moves
        // start to 4, past the size, which ends the loop.
        const size_t end = std::min(names.find(',', start), names.size());
        const std::string name = names.substr(start, end - start);
        const std::optional<CheckId> check = CheckByName(name);
        if (!check)
            throw CliError(ExitCode::Usage, std::string(option) + ": unknown check '" + name + "'");
        checks.push_back(*check);
        start = end + 1;
    }
    return checks;
}

// Whether --skip names check.
bool Skipped(const CommandLine& line, CheckId check)
{
    // Asks the command line and not the finished settings, because there a check that --skip
    // turned off looks the same as one that was off to begin with.
    if (!line.HasOption("--skip"))
        return false;
    const std::vector<CheckId> skipped = CheckList(line.Option("--skip"), "--skip");
    return std::ranges::find(skipped, check) != skipped.end();
}

// Leaving --max-line out is how the command line says "no limit".
constexpr SettingRange kMaxLineRange{1, CheckSettings::kMaxLineRange.most};

std::string RangeText(SettingRange range)
{
    // Used by both the error message of Number and the help text, so the two word a range alike:
    // least 1 and most 500 give "1 to 500".
    return std::to_string(range.least) + " to " + std::to_string(range.most);
}

int Number(const CommandLine& line, const std::string& option, int fallback, SettingRange range)
{
    if (!line.HasOption(option))
        return fallback;
    const std::string text = line.Option(option);
    long long value = 0;
    // from_chars accepts no leading space or plus sign and reports a number too large for the type
    // as an error. It stops quietly at the first character that is no digit, so the end is
    // compared as well: "12x" yields 12 but is refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !range.Holds(value))
        throw CliError(ExitCode::Usage,
                       option + " takes a whole number from " + RangeText(range) + ", not '" + text + "'");
    return int(value);
}

CheckSettings SettingsOf(const CommandLine& line)
{
    // Starts from the defaults and applies the options in a fixed order, whatever their order on
    // the command line: --only replaces the set, --with adds to it and --skip takes away last. So
    // a check named by both --with and --skip is off, and --only a,b --with c --skip a would leave
    // b and c.
    CheckSettings settings;
    if (line.HasOption("--only")) {
        settings.enabled = {};
        for (const CheckId check : CheckList(line.Option("--only"), "--only"))
            settings.enabled.Set(check, true);
    }
    if (line.HasOption("--with")) {
        for (const CheckId check : CheckList(line.Option("--with"), "--with"))
            settings.enabled.Set(check, true);
    }
    if (line.HasOption("--skip")) {
        for (const CheckId check : CheckList(line.Option("--skip"), "--skip"))
            settings.enabled.Set(check, false);
    }
    settings.maxGrowthPercent =
        Number(line, "--max-growth", settings.maxGrowthPercent, CheckSettings::kMaxGrowthRange);
    settings.maxGrowthCharacters = Number(line, "--max-growth-chars", settings.maxGrowthCharacters,
                                          CheckSettings::kMaxGrowthCharactersRange);
    settings.maxLine = Number(line, "--max-line", 0, kMaxLineRange);
    return settings;
}

// A record's text under its finding: its first characters, so that a long text keeps the listing
// readable, on one line as textconv writes it.
std::string ShownText(std::u16string_view text)
{
    // Counted in UTF-16 units of the raw text, before escaping, so the printed line can be longer
    // than this.
    constexpr size_t kShown = 80;
    if (text.size() <= kShown)
        return EscapedLine(text);
    // Not between the halves of a surrogate pair.
    const size_t cut = text[kShown] >= 0xDC00 && text[kShown] <= 0xDFFF ? kShown - 1 : kShown;
    // The unit at index 80 is the first one left out. If it is a low surrogate, its high half sits
    // at 79, so the cut moves back to 79 and the pair is dropped whole. The ellipsis is added
    // after escaping, so it is printed as it stands.
    return EscapedLine(text.substr(0, cut)) + "…";
}

DatReadResult ReadInput(const std::string& path, bool force)
{
    // The damage test sits next to the read so that FILE and REF are held to the same rule, and
    // --force applies to both.
    DatReadResult read = ReadDatInput(path);
    RequireUndamaged(read, path, force);
    return read;
}

// A JSON string of UTF-8 text.
std::string JsonString(std::string_view text)
{
    // Escapes the quote, the backslash and the control characters below 0x20. Bytes from 0x80 up
    // pass unchanged, so a UTF-8 sequence stays whole and the input must already be UTF-8.
    std::string json(1, '"');
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
            json += escape;
        } else {
            json += c;
        }
    }
    json += '"';
    return json;
}

// The glossary files read into one list. Throws CliError(BadInput) with the file, the line and the
// reason for one that cannot be read.
std::shared_ptr<const Glossary> ReadGlossaries(const std::vector<std::string>& paths)
{
    auto glossary = std::make_shared<Glossary>();
    for (const std::string& path : paths) {
        // Each file is read into a list of its own, so that the count on stderr is that file's
        // alone. Its entries are then moved to the end of the common list, which therefore follows
        // the order of the command line and keeps a term twice when two files hold it.
        Glossary read;
        try {
            read = ReadGlossary(path);
        } catch (const GlossaryError& error) {
            // A line number above 0 is shown as path:line; for any other error the path stands
            // alone.
            const std::string where = error.Line() > 0 ? path + ":" + std::to_string(error.Line()) : path;
            throw CliError(ExitCode::BadInput, where + ": " + error.Reason(), false);
        }
        std::fprintf(stderr, "%s: %zu term%s\n", path.c_str(), read.entries.size(), read.entries.size() == 1 ? "" : "s");
        glossary->entries.insert(glossary->entries.end(), std::make_move_iterator(read.entries.begin()),
                                 std::make_move_iterator(read.entries.end()));
    }
    return glossary;
}

// The word forms of language: its Hunspell dictionary's stems, or the words as they stand where
// there is none.
std::shared_ptr<const WordStems> StemsOf(const std::string& language)
{
    // A missing dictionary does not end the run: it is reported, and the null pointer goes on into
    // WordStems.
    std::unique_ptr<SpellDictionary> dictionary = LoadDictionary(language, DictionaryFolders());
    if (!dictionary)
        std::fprintf(stderr, "no dictionary for the language '%s': its terms match in their exact form only\n",
                     language.c_str());
    return std::make_shared<WordStems>(std::move(dictionary));
}

// The glossary check of the pair's languages; the two dictionaries load at once, a third of a
// second each.
std::unique_ptr<GlossaryCheck> GlossaryCheckOf(std::shared_ptr<const Glossary> glossary, const PairLanguages& languages)
{
    // A thread joined, not std::async: its future is ready before the thread has ended, and a
    // process that exits then races the thread's own clean-up.
    std::shared_ptr<const WordStems> target;
    // The thread writes target through a reference while this thread loads the source side. target
    // must not be touched before join, which also makes sure that the captured references are
    // still alive for as long as the thread uses them.
    std::thread loading([&] { target = StemsOf(languages.target); });
    std::shared_ptr<const WordStems> source = StemsOf(languages.source);
    loading.join();
    return std::make_unique<GlossaryCheck>(std::move(glossary), std::move(source), std::move(target));
}

// The characters file of --characters. Throws CliError(BadInput) with the path for one that
// cannot be used.
std::optional<CharacterSet> FontCharactersOf(const CommandLine& line)
{
    // No option is not an error: the empty optional becomes a null pointer in RunCheck, and the
    // checks run without a character set.
    if (!line.HasOption("--characters"))
        return std::nullopt;
    const std::string path = line.Option("--characters");
    // decodeName turns the path's bytes into a QString by the platform's file name encoding.
    CharacterSet::Read read = CharacterSet::FromFile(QFile::decodeName(path.c_str()));
    if (read.set)
        return std::move(read.set);
    // There is no default case, so a compiler can warn when an error is added to the enumeration
    // and not handled here.
    switch (read.error) {
    case CharacterSet::Error::Unreadable:
        throw CliError(ExitCode::BadInput, path + ": cannot be read: " + read.reason.toStdString(), false);
    case CharacterSet::Error::NotUtf8:
        throw CliError(ExitCode::BadInput, path + ": not UTF-8 text: a characters file lists the characters in UTF-8",
                       false);
    case CharacterSet::Error::NoCharacters:
        throw CliError(ExitCode::BadInput, path + ": holds no characters", false);
    }
    // Each error listed above throws, so this only gives the function a result for a value that
    // has no case.
    return std::nullopt;
}

// The personal list of --personal-words, or the window's when there is one.
std::vector<std::u16string> PersonalWordsOf(const CommandLine& line)
{
    // The two sources treat failure differently. The list kept by the window is optional, so one
    // that cannot be read counts as empty; a list the user named must be readable, or the run ends
    // with its path in the message.
    if (!line.HasOption("--personal-words"))
        return ReadPersonalWords(PersonalWordsFile()).value_or(std::vector<std::u16string>());
    const std::string path = line.Option("--personal-words");
    std::optional<std::vector<std::u16string>> words = ReadPersonalWords(QFile::decodeName(path.c_str()));
    if (!words)
        throw CliError(ExitCode::BadInput, path + ": the personal word list cannot be read", false);
    return std::move(*words);
}

// The spelling check in the translation's language; null, said on stderr, without its dictionary.
std::unique_ptr<SpellingCheck> SpellingCheckOf(const std::string& language, std::vector<std::u16string> personalWords)
{
    // An empty language means that the guess did not settle, so no dictionary is looked for and
    // the message below says "unknown".
    std::unique_ptr<SpellDictionary> dictionary =
        language.empty() ? nullptr : LoadDictionary(language, DictionaryFolders());
    if (!dictionary) {
        std::fprintf(stderr, "no dictionary for the language '%s' of the translations: spelling is not checked\n",
                     language.empty() ? "unknown" : language.c_str());
        // The caller passes this null on to the checks, and the run continues with the others.
        return nullptr;
    }
    return std::make_unique<SpellingCheck>(std::move(dictionary), personalWords);
}

// Works in stages: options and small input files, then the DAT files, then the dictionaries, then
// the checks on all cores, and last the listing in tree order. What can be refused cheaply is thus
// refused before the long reads. Findings go to standard output, while notes and counts go to
// stderr, so a piped result holds findings only.
int RunCheck(const CommandLine& line)
{
    const std::string format = line.Option("--format", "text");
    if (format != "text" && format != "json")
        throw CliError(ExitCode::Usage, "--format takes text or json, not '" + format + "'");
    CheckSettings settings = SettingsOf(line);
    const bool force = line.Has("--force");
    // The glossary check has to be enabled too. When --skip or --only turns it off, the glossary
    // files are not read and no reference is demanded.
    const bool glossaryChecked = line.HasOption("--glossary") && settings.enabled.Has(CheckId::Glossary);
    if (glossaryChecked && !line.HasOption("--reference"))
        throw CliError(ExitCode::Usage, "--glossary needs --reference REF: the terms are looked for in its texts");
    // Read before the files, so that a glossary that cannot be read costs no wait.
    const std::shared_ptr<const Glossary> glossary =
        glossaryChecked ? ReadGlossaries(line.Values("--glossary")) : nullptr;
    const std::optional<CharacterSet> fontCharacters =
        settings.enabled.Has(CheckId::Characters) ? FontCharactersOf(line) : std::nullopt;
    // The personal words are read ahead of the DAT files, so that a bad list ends the run early.
    // The dictionary has to wait, because its language may be guessed from the texts.
    const bool spellingChecked = settings.enabled.Has(CheckId::Spelling);
    std::vector<std::u16string> personalWords = spellingChecked ? PersonalWordsOf(line) : std::vector<std::u16string>();
    const DatReadResult file = ReadInput(line.positional[0], force);
    std::optional<DatReadResult> reference;
    std::unique_ptr<ReferenceMatch> match;
    if (line.HasOption("--reference")) {
        reference = ReadInput(line.Option("--reference"), force);
        // Without --reference both reference and match stay null, and the calls below pass that on
        // as "nothing to compare with".
        match = std::make_unique<ReferenceMatch>(*file.root, *reference->root);
        if (!line.HasOption("--only") && !Skipped(line, CheckId::Unchanged))
            settings.enabled.Set(CheckId::Unchanged, UnchangedByDefault(*file.root, *reference->root));
    }

    std::unique_ptr<GlossaryCheck> terms;
    // A glossary is only read when --reference was given, which was tested above, so reference and
    // match can be dereferenced here.
    if (glossary)
        terms = GlossaryCheckOf(glossary, LanguagesOf(line, *file.root, *reference->root, *match));
    std::unique_ptr<SpellingCheck> spelling;
    if (spellingChecked)
        spelling = SpellingCheckOf(TargetLanguageOf(line, *file.root, match.get()), std::move(personalWords));

    StartProgress(0, u"Checking");
    FileCheckContext checks(CoverageOf(*file.root, reference ? reference->root.get() : nullptr),
                            TranslationsOf(match.get(), settings.enabled), match.get(), settings);
    // The checks take plain pointers, null where there is nothing to check with. terms, spelling
    // and fontCharacters are declared before checks and so are destroyed after it; keep that
    // order.
    checks.SetGlossary(terms.get());
    checks.SetSpelling(spelling.get());
    checks.SetFontCharacters(fontCharacters ? &*fontCharacters : nullptr);
    // Indexed by the value of CheckId, so the ids must run from 0 to below kCheckCount. The braces
    // set each count to zero.
    std::array<size_t, kCheckCount> counts{};
    size_t records = 0;
    bool first = true;
    RecordPathCache paths;
    // Every record is checked on every core first; the listing then follows the tree's order.
    const std::vector<std::vector<Finding>> findings =
        DescribeTree(*file.root, checks, std::max(1u, std::thread::hardware_concurrency()));
    // Hands CheckTree the results already computed instead of checking again. Places count from 1
    // and the vector from 0, so the record at place 1 has its findings at index 0. Both walks must
    // number the records alike, or findings would be listed under the wrong record.
    const auto failedAt = [&findings](const TItem&, size_t place) {
        CheckSet failed;
        // Several findings of one check fall together into one member of the set; the listing
        // below goes back to the findings to print each of them.
        for (const Finding& finding : findings[place - 1])
            failed.Set(finding.check, true);
        return failed;
    };
    CheckTree(*file.root, failedAt, [&](const FlaggedRecord& flagged) {
        // Counts records, while counts adds up findings: a record with two findings of one check
        // adds 1 here and 2 there.
        ++records;
        const std::u16string path = paths.DisplayPathOf(*file.root, flagged.rows);
        for (const Finding& finding : findings[flagged.place - 1]) {
            ++counts[size_t(finding.check)];
            // A view need not end in a zero byte, so the text output prints it with %.*s and its
            // length.
            const std::string_view name = InfoOf(finding.check).name;
            const std::u16string message = EnglishMessage(finding);
            if (format == "text") {
                // A name or a quoted code may hold a line break or a terminal's escape sequence.
                PrintOut("%s: %.*s: %s\n    %s\n", VisibleLine(path).c_str(), int(name.size()), name.data(),
                         VisibleLine(message).c_str(), ShownText(flagged.record.FText).c_str());
                continue;
            }
            // One finding a line, so that a diff of two runs shows each finding that came or went.
            PrintOut("%s\n  {\"path\": %s, \"check\": %s, \"message\": %s}", first ? "[" : ",",
                     JsonString(ToUtf8(path)).c_str(), JsonString(name).c_str(), JsonString(ToUtf8(message)).c_str());
            // Each object is preceded by its separator, "[" for the first and "," for the later
            // ones, so no comma is left after the last and the array needs no look ahead.
            first = false;
        }
    });
    // If nothing was found, the opening bracket was never printed, so the whole empty array is
    // written here; otherwise only the closing bracket is due.
    if (format == "json")
        WriteOut(first ? "[]\n" : "\n]\n");
    // The findings first: counts that follow a listing that was lost would mislead.
    FlushOut();

    // Goes by AllChecks, so the counts come in the same order on each run, and checks without a
    // finding are left out.
    for (const CheckInfo& check : AllChecks()) {
        if (counts[size_t(check.id)] > 0)
            std::fprintf(stderr, "%.*s: %zu\n", int(check.name.size()), check.name.data(), counts[size_t(check.id)]);
    }
    std::fprintf(stderr, "%zu record%s flagged\n", records, records == 1 ? "" : "s");
    // Flagged records alone do not make the run fail: the result is 0 unless --exit-code is given,
    // and then one record is enough.
    return line.Has("--exit-code") && records > 0 ? int(ExitCode::Flagged) : 0;
}

// Lists the checks for the help from AllChecks, so a check added there shows up without a change
// here.
std::string CheckNames()
{
    std::string names;
    for (const CheckInfo& check : AllChecks()) {
        // Unchanged is tested ahead of onByDefault because its default is not fixed but depends on
        // the scripts of the two files.
        names += "    " + std::string(check.name) + (check.needsReference ? "  (needs REF)" : "")
            + (check.id == CheckId::Unchanged ? "  (without --only: on when REF is in another script than FILE)"
               : check.onByDefault           ? ""
                                             : "  (off unless --only or --with names it)")
            + "\n";
    }
    return names;
}

} // namespace

// The help is put together when the program starts, with ranges and defaults taken from
// CheckSettings, so it agrees with what Number enforces. The lists at the end name the positional
// argument, the switches read with Has and the options that take a value. A new option belongs in
// the matching list as well as in the syntax line and the help.
const Command kCheckCommand{
    {"check",
     {"check FILE [--reference REF] [--only ID,...] [--skip ID,...] [--with ID,...] [--max-growth PCT] [--max-growth-chars N] "
      "[--max-line N] [--glossary GLOSSARY]... [--source-lang LANG] [--target-lang LANG] "
      "[--characters FILE] [--personal-words FILE] [--format text|json] "
      "[--exit-code] [--force]"},
     "Records whose texts would break the game: line breaks, characters, codes, numbers...",
     "Prints one line per finding, \"PATH: ID: message\", PATH as search prints it, with CR, LF,\n"
     "tab and other control characters as \\r, \\n, \\t and \\uXXXX, and under it the record's text\n"
     "(its first 80 characters) as textconv writes it; then, on stderr, the count of each check\n"
     "and of the records flagged. With --format json, one array of {\"path\", \"check\", \"message\"}\n"
     "objects instead of the lines.\n"
     "new-character names what the game's fonts may lack: a letter whose script (Latin,\n"
     "Cyrillic...) neither file uses elsewhere, any other character that neither REF nor another\n"
     "record of FILE holds.\n"
     "characters names what the characters file of --characters lacks (without one it is skipped);\n"
     "spelling the words of the translations that the Hunspell dictionary of their language does\n"
     "not know, but for words REF's record holds too, words with digits and what codes hold.\n"
     "\n"
     "  --reference REF         compare each text with the text of the record of the same path in REF\n"
     "  --only ID,...           run only these checks\n"
     "  --skip ID,...           leave these checks out\n"
     "  --with ID,...           run these checks besides the default ones (spelling, unchanged)\n"
     "  --max-growth PCT        a line is too long when it outgrows REF's longest line by more than\n"
     "  --max-growth-chars N    PCT % ("
         + RangeText(CheckSettings::kMaxGrowthRange) + ", default " + std::to_string(CheckSettings().maxGrowthPercent)
         + ") and by more than N characters\n"
     "                          ("
         + RangeText(CheckSettings::kMaxGrowthCharactersRange) + ", default "
         + std::to_string(CheckSettings().maxGrowthCharacters) + ")\n"
     "  --max-line N            no line may be longer than N characters ("
         + RangeText(kMaxLineRange) + "), with REF or without\n"
     "  --glossary GLOSSARY     a glossary, CSV or TBX: each of its terms in a text of REF must be\n"
     "                          translated in the FILE record as it says, in any word form; may be\n"
     "                          given more than once. One that cannot be read is refused with its\n"
     "                          line, and nothing is checked\n"
     "  --source-lang LANG      the language of REF's texts, whose word forms the terms match in\n"
     "                          (default: ru for Cyrillic texts, en for Latin)\n"
     "  --target-lang LANG      the language of FILE's translations (default: guessed from them);\n"
     "                          without a Hunspell dictionary for a language its words match only\n"
     "                          as they stand; spelling checks the translations in this language\n"
     "  --characters FILE       the characters the game's fonts hold, as UTF-8 text: every character\n"
     "                          in FILE is allowed, line breaks aside\n"
     "  --personal-words FILE   words spelling takes as right, one a line in UTF-8 (default: the\n"
     "                          window's personal word list, when there is one)\n"
     "  --format F              text (default) or json\n"
     "  --exit-code             exit with 5 when a record is flagged\n"
     "  --force                 check what can be read of a damaged file\n"
     "\n"
     "Checks (ID):\n"
         + CheckNames(),
     {"FILE"},
     {"--exit-code", "--force"},
     {"--reference", "--only", "--skip", "--max-growth", "--max-growth-chars", "--max-line", "--format",
      "--glossary", "--source-lang", "--target-lang", "--with", "--characters", "--personal-words"}},
    RunCheck};
