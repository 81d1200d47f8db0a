#include "dialogs/PromptedInput.h"
#include "dialogs/ScriptedDialogs.h"
#include "model/NumberText.h"

#include <gtest/gtest.h>

using namespace kestro;

TEST(PromptedInput, ContextNamesMemberAndPointLoad)
{
    EXPECT_EQ(promptContext(3, 0), "Member Number : 3\n");
    EXPECT_EQ(promptContext(3, 2), "Member Number : 3\nPoint Load Number: 2\n");
    EXPECT_EQ(promptContext(0, 0), "");

    ScriptedDialogs dialogs;
    dialogs.answers = {"12"};
    EXPECT_EQ(promptValue(dialogs, 3, 0, "How many?"), "12");
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].prompt, "Member Number : 3\nHow many?");
    EXPECT_EQ(dialogs.asked[0].defaultAnswer, "0") << "no default given shows 0";

    messageWithContext(dialogs, 0, 4, "Check it", Buttons::OkOnly);
    EXPECT_EQ(dialogs.messages.back(), "Point Load Number: 4\nCheck it");
}

TEST(PromptedInput, EmptyAnswerRule)
{
    const std::string question =
        "Cancelled: Do you want to try again?\n\nClick Yes to retry, No to continue or Cancel to stop this command.";
    {
        ScriptedDialogs dialogs;
        dialogs.answers = {"  "};
        dialogs.buttons = {Answer::No};
        EXPECT_EQ(trimBlanks(promptValue(dialogs, 0, 0, "Name?")), "");
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{question});
        EXPECT_EQ(dialogs.report().text(), "\nCancelled:   0  ");
    }
    {
        ScriptedDialogs dialogs;
        dialogs.answers = {"", "7"};
        dialogs.buttons = {Answer::Yes};
        PromptOptions options;
        options.defaultAnswer = "5";
        EXPECT_EQ(promptValue(dialogs, 0, 0, "Count?", options), "7");
        ASSERT_EQ(dialogs.asked.size(), 2u);
        EXPECT_EQ(dialogs.asked[1].defaultAnswer, "5") << "asked again with the same default";
        EXPECT_EQ(dialogs.report().lineCount(), 2u);
    }
    {
        ScriptedDialogs dialogs;
        dialogs.answers = {""};
        dialogs.buttons = {Answer::Cancel};
        EXPECT_THROW(promptValue(dialogs, 0, 0, "Count?"), EndProgram);
    }
}
