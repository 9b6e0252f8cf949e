#pragma once
// Command-line arguments of one qm8300 command: positional arguments and "--name [value]"
// options, checked against the command's syntax so that every wrong use gets a clear message.
#include "common/TextMessage.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qm::cli {

struct OptionSpec {
    QString name;          // without the leading "--"
    QString valueName;     // empty: a flag without value; otherwise shown in the help, e.g. "0|1"
    QStringList allowed{}; // when not empty, the only values accepted
};

struct CommandSyntax {
    std::vector<OptionSpec> options;
    int minPositional = 0;
    int maxPositional = 0;
    // The files of the command, for the check that no output overwrites an input
    // (cli/SameFile.h): the positional arguments it reads and must keep, those it writes, and
    // the options that name files it writes.
    std::vector<int> inputs{};
    std::vector<int> outputs{};
    QStringList outputOptions{};
};

class Arguments {
public:
    QStringList positional;

    bool has(const QString& option) const { return m_options.contains(option); }
    QString value(const QString& option, const QString& fallback = {}) const {
        return m_options.value(option, fallback);
    }
    void set(const QString& option, const QString& value) { m_options.insert(option, value); }

private:
    QHash<QString, QString> m_options; // flags hold an empty value
};

struct ParsedArguments {
    bool help = false; // --help or -h was given: show the command's help, nothing else
    std::optional<Arguments> arguments; // empty when the use was wrong
    TextMessage error;                  // what was wrong, for the usage message
};

// Parses the arguments that follow the command name. Options may come before, between or
// after the positional arguments, as "--name value" or "--name=value"; "--" ends the options.
ParsedArguments ParseArguments(const QStringList& args, const CommandSyntax& syntax);

} // namespace qm::cli
