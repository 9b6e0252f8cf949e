#pragma once
// The prompt interface answered with message boxes, shared by the desktop programs. Every box
// carries the program's title and is modal to the active modal window, else to the parent
// window; the technical cause behind a message, when there is one, is the box's detailed
// text. Closing a box with Escape or its close button gives the "no" side of its buttons.
// The buttons keep the toolkit's captions unless a caption source gives others (the
// programming program follows its interface language). File dialogs answer "cancelled"
// here; a program that opens and saves files overrides them.
#include "common/Prompt.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace qm {

// Captions of the buttons of a box; an empty caption keeps the toolkit's own.
struct PromptCaptions {
    QString ok;
    QString cancel;
    QString yes;
    QString no;
    QString retry;
};

class MessageBoxPrompt : public Prompt {
public:
    explicit MessageBoxPrompt(QString title) : m_title(std::move(title)) {}

    // The window the boxes are modal to (the main window once it exists).
    void setParentWindow(QWidget* parent) { m_parent = parent; }
    // Asked for the captions each time a box opens.
    void setCaptionSource(std::function<PromptCaptions()> captions) {
        m_captions = std::move(captions);
    }

    PromptAnswer ask(PromptKind kind, const QString& text, PromptIcon icon, PromptButtons buttons,
                     const QString& detail = {}) override;
    QString askOpenFile(const QString&, const QString&) override { return {}; }
    QString askSaveFile(const QString&, const QString&) override { return {}; }

protected:
    const QString& title() const { return m_title; }
    // The active modal window, else the parent window.
    QWidget* parentWindow() const;

private:
    QString m_title;
    QPointer<QWidget> m_parent;
    std::function<PromptCaptions()> m_captions;
};

} // namespace qm
