// The command-line prompt answers a question by its kind, whatever its words and language:
// the version question and whether to write a radio of a series again No, "Check Connection" with
// OK/Cancel as a question to retry, every other question with its first button; and it says how it
// answered in the interface language.
#include "cli/CliPrompt.h"

#include "support/QStringPrinter.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cstdio>

namespace qm::test {
namespace {

using cli::CliPrompt;

// One row of the table: what the prompt is given (kind, text, buttons, retry count, language) and
// what it must give back over answers.size() asks.
struct Case {
    const char* name;
    PromptKind kind;
    QString text;
    PromptButtons buttons;
    // Handed to setRetries. Cases with 1 expect a retry answer (Ok or Retry) on the first ask and
    // Cancel on the second.
    int retries;
    int languageId;
    QList<PromptAnswer> answers; // one question a answer, asked in a row
    QStringList notes;           // what was printed beside the question text
};

// Each case pairs a question kind with words that may belong to another kind. MsgSaveChanges
// carries the version question's text and is answered Yes. MsgConfirmRead carries the
// check-connection text and is answered Ok twice. So the expected answer follows the kind, not the
// words.
TEST(CliPrompt, AnswersByKindAndSaysHowInTheInterfaceLanguage) {
    const QString incompatible = englishText(TextId::MsgIncompatible);
    const QString checkConnection = englishText(TextId::MsgCheckConnection);
    const Case cases[] = {
        {"version question",
         TextId::MsgIncompatible,
         incompatible + "\r\nDataFile version is V7.00",
         PromptButtons::YesNo,
         0,
         kEnglish,
         {PromptAnswer::No},
         {"(answered No)"}},
        {"version question in Chinese",
         TextId::MsgIncompatible,
         chineseText(TextId::MsgIncompatible),
         PromptButtons::YesNo,
         0,
         kChinese,
         {PromptAnswer::No},
         {QStringLiteral("（已回答“否”）")}},
        {"a radio of the series written before",
         TextId::MsgSeriesWriteAgain,
         englishText(TextId::MsgSeriesWriteAgain).arg(3),
         PromptButtons::YesNo,
         0,
         kEnglish,
         {PromptAnswer::No},
         {"(answered No)"}},
        {"another question in the version question's words",
         TextId::MsgSaveChanges,
         incompatible,
         PromptButtons::YesNoCancel,
         0,
         kEnglish,
         {PromptAnswer::Yes},
         {}},
        {"check connection during a transfer",
         TextId::MsgCheckConnection,
         checkConnection,
         PromptButtons::OkCancel,
         1,
         kEnglish,
         {PromptAnswer::Ok, PromptAnswer::Cancel},
         {"(answered Retry)", "(answered Cancel)"}},
        {"check connection in Chinese",
         TextId::MsgCheckConnection,
         chineseText(TextId::MsgCheckConnection),
         PromptButtons::RetryCancel,
         1,
         kChinese,
         {PromptAnswer::Retry, PromptAnswer::Cancel},
         {QStringLiteral("（已回答“重试”）"), QStringLiteral("（已回答“取消”）")}},
        {"a confirmation in the check's words",
         TextId::MsgConfirmRead,
         checkConnection,
         PromptButtons::OkCancel,
         1,
         kEnglish,
         {PromptAnswer::Ok, PromptAnswer::Ok},
         {}},
        {"a message",
         TextId::MsgReadDone,
         englishText(TextId::MsgReadDone),
         PromptButtons::Ok,
         0,
         kEnglish,
         {PromptAnswer::Ok},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The prompt writes its notes to a temporary file instead of the terminal, so the test can
        // read back exactly what was printed.
        std::FILE* err = std::tmpfile();
        ASSERT_NE(err, nullptr);
        CliPrompt prompt(err);
        prompt.setRetries(c.retries);
        // The language comes from a callback, not a fixed value. The lambda captures c by
        // reference, which is valid because the prompt lives only within this iteration.
        prompt.setLanguageSource([&] { return c.languageId; });

        QList<PromptAnswer> answers;
        // The same prompt is asked several times in a row, so any retry count it keeps is used up
        // across these asks rather than reset.
        for (qsizetype i = 0; i < c.answers.size(); ++i)
            answers << prompt.ask(c.kind, c.text, PromptIcon::Question, c.buttons);

        // Writing left the position at the end of the file, so it must be rewound before reading.
        std::rewind(err);
        QByteArray printed;
        char buffer[512];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, err)) > 0;)
            printed.append(buffer, qsizetype(n));
        std::fclose(err);
        // Blank lines are skipped. Removing every line of the question text below leaves only the
        // notes the prompt added.
        QStringList notes = QString::fromUtf8(printed).split('\n', Qt::SkipEmptyParts);
        // The version question's text contains "\r\n". Normalising it to "\n" makes each of its
        // lines, such as "DataFile version is V7.00", match a printed line exactly.
        const QString shownText = QString(c.text).replace("\r\n", "\n");
        for (const QString& line : shownText.split('\n'))
            notes.removeAll(line);

        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(notes, c.notes);
        // shown() keeps one entry per question asked, so its size equals the number of asks.
        EXPECT_EQ(prompt.shown().size(), c.answers.size());
    }
}

} // namespace
} // namespace qm::test
