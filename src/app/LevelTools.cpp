// SPDX-License-Identifier: MIT
#include "app/LevelTools.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "board/Levels.hpp"
#include "levels/BlockType.hpp"
#include "levels/DesignText.hpp"
#include "levels/LevelCheck.hpp"
#include "platform/TextFile.hpp"

namespace cl {
namespace {

using Problem = Levels::Problem;

// The level doubles as the sort key in RunCheckLevels: -1 puts a finding about the whole file
// ahead of those of level 0.
struct Finding {
    bool error = false;
    int level = -1;  // -1 for the file as a whole
    std::string text;
};

// The check's findings: the first ones kept for printing, all of them counted, so a file with
// millions of problems costs neither unbounded memory nor unbounded output.
class Findings {
  public:
    // Counts first and lists second, so the totals and the exit status stay right once the list is
    // full.
    void Add(bool error, int level, std::string text) {
        ++(error ? errors : warnings);
        if (listed.size() < Levels::kMaxListedProblems) {
            listed.push_back(Finding{error, level, std::move(text)});
        } else {
            ++unlisted;
        }
    }
    // Counts problems that were found but never listed.
    void AddUnlisted(std::size_t errorCount, std::size_t warningCount) {
        // The caller passes problems the level reader had already left out of its own list; they
        // raise the totals but have no text to print.
        errors += errorCount;
        warnings += warningCount;
        unlisted += errorCount + warningCount;
    }

    std::vector<Finding> listed;
    // Add and AddUnlisted keep errors + warnings equal to listed.size() + unlisted. Code that
    // changes one of the four directly breaks the summary.
    std::size_t unlisted = 0;
    std::size_t errors = 0;
    std::size_t warnings = 0;
};

// Only exactly 1 takes the singular, so 0 and negative counts read "0 moves" and "-1 moves".
std::string Plural(long long count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Joins the goals in file order, each as count, block name and the raw code from the file, for
// example a count of 12 with code 3 ends in "(code 3)".
std::string GoalsText(const Levels::Level& level) {
    if (level.orders.empty()) return "no goals";
    std::string text = "goals: ";
    bool first = true;
    for (const Levels::Order& order : level.orders) {
        if (!first) text += ", ";
        first = false;
        text += std::to_string(order.count) + " " + BlockTypeName(GetBlockType(order.type)) +
                " (code " + std::to_string(order.type) + ")";
    }
    return text;
}

// Checks one level's values and design text; returns its report line.
std::string ReportLevel(const Levels::Level& level, int index, Findings& findings) {
    const std::string name = "level " + std::to_string(index);
    for (const LevelFinding& finding : CheckLevel(level, index)) {
        // A negative order means the finding concerns the level as a whole. Otherwise the order's
        // index is added: order 2 of level 4 gives "level 4, order 2".
        const std::string where =
            finding.order < 0 ? name : name + ", order " + std::to_string(finding.order);
        findings.Add(finding.error, index, where + ": " + finding.text);
    }
    // Text that does not parse still gets a report line, with a phrase in place of the size; the
    // grid is only dereferenced when the parse succeeded. A grid of 9 rows is reported as 8.
    const ReadArrayResult design = ReadArray(level.levelDesign);
    // The grid's last row is the closed row below the listed ones; designers count the listed.
    const std::string board = design ? Plural(design.grid->rows() - 1, "row", "rows") + " x " +
                                           Plural(design.grid->columns(), "column", "columns")
                                     : "unreadable design text";
    return name + ": " + board + ", " + Plural(level.move, "move", "moves") + ", " +
           Plural(level.typeCount, "colour", "colours") + ", " + GoalsText(level);
}

// Says the reason on err itself, so both tools simply return 1 on an empty result. The size limit
// is the one Levels sets for its files.
std::optional<std::string> ReadLevelFile(const std::filesystem::path& file, std::ostream& err) {
    std::string reason;
    std::optional<std::string> text = ReadTextFile(file, Levels::kMaxFileBytes, &reason);
    if (!text) err << file.string() << ": error: cannot read the file: " << reason << '\n';
    return text;
}

}  // namespace

int RunCheckLevels(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const std::optional<std::string> text = ReadLevelFile(file, err);
    if (!text) return 1;

    const Levels::ReadResult read = Levels::ReadLevelList(*text);
    Findings findings;
    bool documentUnusable = false;
    // The reader gives a total of errors but only a list of some problems, so the errors in that
    // list are counted here to work out how many were left off it.
    std::size_t listedErrors = 0;
    for (const Problem& problem : read.problems) {
        const bool error = problem.kind == Problem::Kind::Error;
        listedErrors += error;
        // Only an error tied to no level marks the document unusable. An error inside one level
        // leaves the check on the number of levels in force.
        documentUnusable = documentUnusable || (error && problem.level < 0);
        findings.Add(error, problem.level, problem.Describe());
    }
    // Say the reader counts 120 errors, lists 100 problems of which 90 are errors, and leaves 50
    // unlisted: 30 of those are errors and the other 20 warnings. Both subtractions are unsigned,
    // so they rely on the reader's totals covering its list.
    const std::size_t unlistedErrors = read.errors - listedErrors;
    findings.AddUnlisted(unlistedErrors, read.unlistedProblems - unlistedErrors);

    // The report lines are held back because making them also adds findings, and the findings are
    // sorted and printed before any level line.
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < read.levels.levels.size(); ++i) {
        // The index is the level's position in the list that was read, counted from 0.
        lines.push_back(ReportLevel(read.levels.levels[i], static_cast<int>(i), findings));
    }
    // A document that is not a catalogue at all already has its error; a count would only add
    // noise.
    const auto count = static_cast<long long>(read.levels.levels.size());
    if (!documentUnusable && count < kPlayedLevelCount) {
        // This is found after the levels' own problems, yet level -1 sorts it to the front. If the
        // list is already full it is only counted, and still fails the check.
        findings.Add(true, -1,
                     "the catalogue has " + Plural(count, "level", "levels") + "; the game plays " +
                         std::to_string(kPlayedLevelCount) + " (0 to " +
                         std::to_string(kPlayedLevelCount - 1) + ")");
    }

    // The file's own findings first, then each level's, each group in the order found.
    std::stable_sort(findings.listed.begin(), findings.listed.end(),
                     [](const Finding& a, const Finding& b) { return a.level < b.level; });
    // The cap took effect as findings were added, so these are the first ones found, put in level
    // order, not the ones with the lowest levels.
    for (const Finding& finding : findings.listed) {
        err << file.string() << (finding.error ? ": error: " : ": warning: ") << finding.text
            << '\n';
    }
    if (findings.unlisted > 0) {
        err << file.string() << ": "
            << Plural(static_cast<long long>(findings.unlisted), "more problem", "more problems")
            << " not listed\n";
    }
    for (const std::string& line : lines)
        out << line << '\n';
    out << file.string() << ": " << Plural(count, "level", "levels") << ", "
        << Plural(static_cast<long long>(findings.errors), "error", "errors") << ", "
        << Plural(static_cast<long long>(findings.warnings), "warning", "warnings") << '\n';
    // Tests the count and not the list, so an error that was never printed fails the check too.
    // Warnings alone give 0.
    return findings.errors > 0 ? 1 : 0;
}

int RunFormatLevels(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const std::optional<std::string> text = ReadLevelFile(file, err);
    if (!text) return 1;

    const Levels::ReadResult read = Levels::ReadLevelList(*text);
    const std::string name = file.string();
    // Nothing may be written past a failed load: the rewrite is made from the levels in memory and
    // would lose whatever could not be read.
    if (!read.ok()) {
        for (const Problem& problem : read.problems) {
            // Warnings are left out here, since they describe what a rewrite would change and none
            // takes place.
            if (problem.kind == Problem::Kind::Error) {
                err << name << ": error: " << problem.Describe() << '\n';
            }
        }
        err << name << ": not rewritten: the file does not load\n";
        return 1;
    }
    // The load succeeded, so what remains are differences the rewrite will make. They are told
    // before the comparison below, and so even if the write then fails.
    for (const Problem& problem : read.problems) {
        if (problem.kind == Problem::Kind::UnknownKey) {
            err << name << ": warning: " << problem.Describe() << "; the rewrite drops it\n";
        } else if (problem.kind == Problem::Kind::MissingKey) {
            err << name << ": warning: " << problem.Describe()
                << "; the rewrite writes that value\n";
        }
    }

    const std::string canonical = Levels::WriteLevelList(read.levels);
    // The comparison is of the whole text, so a difference in spacing alone leads to a rewrite,
    // while a file already in this form is not written at all.
    if (canonical == *text) {
        out << name << ": already in canonical form\n";
        return 0;
    }
    std::string reason;
    if (!Levels::WriteLevelFile(file, read.levels, &reason)) {
        err << name << ": error: cannot write the file: " << reason << "; it is unchanged\n";
        return 1;
    }
    out << name << ": rewrote "
        << Plural(static_cast<long long>(read.levels.levels.size()), "level", "levels")
        << " in canonical form\n";
    return 0;
}

}  // namespace cl
