#pragma once
// The person in front of the program during a fuzz run: every question is answered with a
// button of its set chosen by the input (the first button once the input is used up, or
// Cancel where the set has one, so that a run always comes to an end), and every text shown
// is counted. While a question is open the input may let something happen on the line.
#include "FuzzInput.h"
#include "common/Prompt.h"

#include <functional>

namespace qm::fuzz {

class FuzzPrompt : public Prompt {
public:
    explicit FuzzPrompt(FuzzInput* input = nullptr) : m_input(input) {}

    int shown = 0;
    // Called while a question is open, with a byte of the input.
    std::function<void(uint8_t choice)> whileAsking;

    PromptAnswer ask(PromptKind, const QString&, PromptIcon, PromptButtons buttons,
                     const QString&) override {
        ++shown;
        const bool chosen = m_input && !m_input->empty();
        const uint8_t choice = chosen ? m_input->byte() : 0;
        if (chosen && whileAsking && (choice & 0x80))
            whileAsking(m_input->byte());
        const bool second = chosen && (choice & 1);
        switch (buttons) {
        case PromptButtons::Ok:
            return PromptAnswer::Ok;
        case PromptButtons::OkCancel:
            return second || !chosen ? PromptAnswer::Cancel : PromptAnswer::Ok;
        case PromptButtons::RetryCancel:
            return second || !chosen ? PromptAnswer::Cancel : PromptAnswer::Retry;
        case PromptButtons::YesNo:
            return second || !chosen ? PromptAnswer::No : PromptAnswer::Yes;
        case PromptButtons::YesNoCancel:
            return !chosen || (choice & 3) == 2 ? PromptAnswer::Cancel
                   : second                     ? PromptAnswer::No
                                                : PromptAnswer::Yes;
        }
        return PromptAnswer::Cancel;
    }
    QString askOpenFile(const QString&, const QString&) override { return {}; }
    QString askSaveFile(const QString&, const QString&) override { return {}; }

private:
    FuzzInput* m_input;
};

} // namespace qm::fuzz
