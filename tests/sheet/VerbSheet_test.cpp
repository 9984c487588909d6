// lnota sheet: the cell texts of a worksheet on standard output.

#include "SheetFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// Status stays -1 when the command cannot be started or does not exit normally.
struct TRun {
    int Status = -1;
    std::string Out;
};

// Runs the verb under the locale given and captures its standard output,
// or with errorsOnly its standard error.
TRun runSheet(const std::string& args, const char* lang, bool errorsOnly = false)
{
    // LANG and LC_ALL pick the locale. With errorsOnly, "2>&1 >/dev/null" sends standard error
    // into the pipe and throws standard output away; otherwise standard error is dropped.
    const std::string command = std::string("LANG=") + lang + " LC_ALL=" + lang + " \"" LNOTA_CLI "\" sheet " +
                                args + (errorsOnly ? " 2>&1 >/dev/null" : " 2>/dev/null");
    TRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    // Reads until fread returns 0, at end of output or on an error.
    while (const std::size_t got = fread(buffer, 1, sizeof buffer, pipe))
        run.Out.append(buffer, got);
    const int status = pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string fixture(const char* name)
{
    // The path is quoted so the shell keeps a path with spaces as one argument.
    return "\"" + SheetFixture(name).toStdString() + "\"";
}

// Whether `text` holds `wanted` as whole lines; the platform layer may
// add its own notes to standard error.
bool hasLines(const std::string& text, const std::string& wanted)
{
    // A match counts only at the start of the text or right after a newline; wanted ends in "\n"
    // itself, so it must match whole lines.
    return text.starts_with(wanted) || text.find("\n" + wanted) != std::string::npos;
}

std::string line(const std::string& text, int index)
{
    // Skips index newlines to find where the zero-based line starts, and returns the text up to
    // the next newline.
    std::size_t start = 0;
    for (int i = 0; i < index; ++i)
        start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

} // namespace

TEST(VerbSheet, PrintsEveryRowWithTheUsersDecimalSeparator)
{
    const TRun swedish = runSheet(fixture("basic.xlsx"), "sv_SE.UTF-8");
    ASSERT_EQ(swedish.Status, 0);
    EXPECT_EQ(line(swedish.Out, 0), "54\t10");
    EXPECT_EQ(line(swedish.Out, 1),
              "Id\t  Oslo \t1,5\t1,23456789012346E15\t1E-5\t1,5E20\tTRUE\tFALSE\t#NUM!\t45292\t0,25");
    // A newline or tab inside a cell is printed as \n or \t, so the cell stays on one line and one
    // column.
    EXPECT_EQ(line(swedish.Out, 2), "12345\t-2,5\t0,0001\t0,3\t\t#DIV/0!\tline1\\nline2\ttab\\there\t"
                                    "45292,5\tÅÄÖ åäö\t100000000000000");
    // A backslash inside a cell is doubled, keeping it apart from the escapes.
    EXPECT_EQ(line(swedish.Out, 3), "\t\tC:\\\\temp\t\t\t\t\t\t\t\t");
    EXPECT_EQ(line(swedish.Out, 56), "");  // 55 rows after the first line
    // The output has 56 lines in all, each ending in a newline.
    EXPECT_EQ(std::count(swedish.Out.begin(), swedish.Out.end(), '\n'), 56);

    const TRun english = runSheet(fixture("basic.xlsx"), "en_US.UTF-8");
    // Under the English locale the same cell uses a decimal point instead of a comma.
    EXPECT_TRUE(line(english.Out, 1).starts_with("Id\t  Oslo \t1.5\t")) << english.Out;
}

TEST(VerbSheet, OptionsAndFailures)
{
    const struct {
        std::string Args;
        int Status;
        std::string Output;  // standard output, or the lines on standard error when the run fails
    } cases[] = {
        {fixture("basic.xlsx") + " --sheet 1", 0, "0\t0\nsecond\n"},
        {fixture("emptysheet.xlsx"), 0, "-1\t-1\n"},
        {fixture("notzip.xlsx"), 1, "XLSX File read error.\n"},
        {fixture("encrypted.xlsx"), 1, "FMX do not support encryption\n"},
        {fixture("basic.xlsx") + " --sheet 5", 1, "List index out of bounds (5)\n"},
        {fixture("CMR_Languages.xls"), 1, "List index out of bounds (0)\n"},
        {"", 2, "Usage: lnota sheet FILE [--sheet N]\n"},
        {fixture("basic.xlsx") + " --sheet x", 2, "Usage: lnota sheet FILE [--sheet N]\n"},
    };
    for (const auto& c : cases) {
        // Every case runs under C.UTF-8; runs that are expected to fail capture standard error
        // instead of standard output.
        const TRun run = runSheet(c.Args, "C.UTF-8", c.Status != 0);
        EXPECT_EQ(run.Status, c.Status) << c.Args;
        if (c.Status == 0) {
            EXPECT_EQ(run.Out, c.Output) << c.Args;
        } else {
            // Failing runs are checked with hasLines, since other notes may come before the
            // expected message on standard error.
            EXPECT_TRUE(hasLines(run.Out, c.Output)) << c.Args << ": " << run.Out;
        }
    }
}
