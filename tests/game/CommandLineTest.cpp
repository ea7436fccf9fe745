// The executable's command line: the options of a run, --help, and the bad ones that end the
// process with the usage.
#include <gtest/gtest.h>

#include "CommandLine.h"

using Action = CommandLine::Action;

// Feeds argument lists to CommandLine::parse and compares the action, options and error that come
// back, then checks the usage text for the names it must mention. Options read before a bad
// argument or a help request keep their values, so "--headless extra" is bad and still headless.
// Help ends the reading: the unknown "--fast" after "-h" raises no error.
TEST(CommandLine, ReadsTheOptionsAndRefusesWhatItDoesNotKnow) {
    struct Case {
        std::vector<const char*> args;
        Action action;
        bool headless = false;
        // -1 stands for no time given, which keeps it apart from an explicit "--seconds 0".
        double seconds = -1;
        std::string screenshot;
        std::string error;  // a part of the message, when bad
    } cases[] = {
        {{"shooter"}, Action::Run, false, -1, "", ""},
        {{"shooter", "--headless"}, Action::Run, true, -1, "", ""},
        {{"shooter", "--headless", "--seconds", "2.5", "--screenshot", "out.png"},
         Action::Run,
         true,
         2.5,
         "out.png",
         ""},
        {{"shooter", "--seconds", "0"}, Action::Run, false, 0, "", ""},
        {{"shooter", "--help"}, Action::Help, false, -1, "", ""},
        {{"shooter", "--headless", "-h", "--fast"}, Action::Help, true, -1, "", ""},
        {{"shooter", "--seconds", "x"}, Action::Bad, false, -1, "", "'x'"},
        {{"shooter", "--seconds", "-3"}, Action::Bad, false, -1, "", "'-3'"},
        {{"shooter", "--seconds", "2s"}, Action::Bad, false, -1, "", "'2s'"},
        {{"shooter", "--seconds", ""}, Action::Bad, false, -1, "", "''"},
        {{"shooter", "--seconds", "nan"}, Action::Bad, false, -1, "", "'nan'"},
        {{"shooter", "--seconds"}, Action::Bad, false, -1, "", "needs a number"},
        {{"shooter", "--screenshot"}, Action::Bad, false, -1, "", "needs a file name"},
        {{"shooter", "--fast"}, Action::Bad, false, -1, "", "unknown argument '--fast'"},
        {{"shooter", "--headless", "extra"}, Action::Bad, true, -1, "", "'extra'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        // Unlike the argv of main, the vector has no closing null pointer, so parse has to stop by
        // the count.
        CommandLine line = CommandLine::parse(static_cast<int>(c.args.size()), c.args.data());
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.options.headless, c.headless);
        EXPECT_EQ(line.options.seconds, c.seconds);
        EXPECT_EQ(line.options.screenshot, c.screenshot);
        if (c.action == Action::Bad) {
            // Only a part of the message is compared, so the rest of its wording may change. A bad
            // row needs a non-empty part, since an empty string is found in any message.
            EXPECT_NE(line.error.find(c.error), std::string::npos) << line.error;
        } else {
            EXPECT_EQ(line.error, "");
        }
    }
}

TEST(CommandLine, TheUsageNamesEveryOptionAndTheEnvironment) {
    const std::string usage = CommandLine::usage("shooter");
    // Searching backwards from position 0 can only match at the start, so this is a prefix check.
    EXPECT_EQ(usage.rfind("Usage: shooter ", 0), 0u);
    for (const char* word : {"--headless", "--seconds S", "--screenshot FILE", "--help",
                             "SHOOTER_DATA_DIR", "SHOOTER_RES"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}
