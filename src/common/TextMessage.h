#pragma once
// A message of the text table with the values of its %1, %2, ... placeholders. The language
// is chosen when the message is shown, so a message kept for later (a refusal, the name of a
// change in the undo history) follows a change of the interface language.
#include "common/Texts.h"

#include <QString>
#include <QStringList>

namespace qm {

struct TextMessage {
    TextId id = TextId::Count; // Count: no message
    QStringList args;

    bool isEmpty() const { return id == TextId::Count; }
    // The text in languageId with %1..%9 filled from args.
    QString text(int languageId) const;

    bool operator==(const TextMessage&) const = default;
};

// The message id with args.
TextMessage Message(TextId id, QStringList args = {});
// Of two texts, the one for a count of one ("Paste 1 channel", which holds no count) or the one
// for any other count ("Paste %1 channels", the count as %1); more follows as the next
// placeholders of either text.
TextMessage CountMessage(TextId one, TextId many, int count, QStringList more = {});

} // namespace qm
