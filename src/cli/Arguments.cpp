/*
 * Turns the words after a command name into positional arguments and named option values, and
 * checks each option against the command's syntax. A first pass looks only for a help request. The
 * second pass walks the words once, takes an option's value from after "=" or from the next word,
 * and stops at the first wrong use with a message that names it. Positional counts are checked
 * last, so an unknown option is reported before a missing argument.
 */
#include "cli/Arguments.h"

namespace qm::cli {

namespace {

// Linear search by name; null when the syntax has no option of that name.
const OptionSpec* findOption(const CommandSyntax& syntax, const QString& name) {
    for (const auto& o : syntax.options)
        if (o.name == name)
            return &o;
    return nullptr;
}

// The result carries no arguments, and that is how callers tell a wrong use from a good one.
ParsedArguments wrongUse(TextId error, QStringList args = {}) {
    ParsedArguments r;
    r.error = Message(error, std::move(args));
    return r;
}

} // namespace

ParsedArguments ParseArguments(const QStringList& args, const CommandSyntax& syntax) {
    // Help wins over every other error, so "cmd --bogus -h" shows the help. Words after "--" are
    // positional, so a file named "-h" there is no help request.
    for (const auto& a : args) {
        if (a == QLatin1String("--"))
            break;
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            ParsedArguments r;
            r.help = true;
            return r;
        }
    }

    Arguments parsed;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // A lone "-" is positional, and so is every word after "--".
        if (optionsEnded || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            parsed.positional << a;
            continue;
        }
        if (a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // Single-dash words such as "-x" are never options here; they are reported as unknown.
        if (!a.startsWith(QLatin1String("--")))
            return wrongUse(TextId::CliUnknownOption, {a});

        QString name = a.mid(2);
        std::optional<QString> value;
        // "--mode=1" gives name "mode" and value "1"; "--mode=" gives an empty value, which a flag
        // still refuses.
        if (const qsizetype eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
            value = name.mid(eq + 1);
            name.truncate(eq);
        }
        const OptionSpec* spec = findOption(syntax, name);
        if (!spec)
            return wrongUse(TextId::CliUnknownOption, {QStringLiteral("--") + name});
        if (parsed.has(name))
            return wrongUse(TextId::CliOptionTwice, {name});
        if (spec->valueName.isEmpty()) {
            if (value)
                return wrongUse(TextId::CliOptionTakesNoValue, {name});
            parsed.set(name, QString());
            continue;
        }
        if (!value) {
            if (i + 1 >= args.size())
                return wrongUse(TextId::CliOptionNeedsValue, {name, spec->valueName});
            // The next word is taken even when it starts with "-", and the increment makes the
            // loop skip it.
            value = args[++i];
        }
        if (!spec->allowed.isEmpty() && !spec->allowed.contains(*value))
            return wrongUse(TextId::CliOptionNotAllowed,
                            {name, spec->allowed.join(QLatin1String(", ")), *value});
        parsed.set(name, *value);
    }

    const auto count = parsed.positional.size();
    if (count < syntax.minPositional)
        return wrongUse(TextId::CliMissingArgument);
    if (count > syntax.maxPositional)
        return wrongUse(TextId::CliUnexpectedArgument, {parsed.positional[syntax.maxPositional]});

    ParsedArguments r;
    r.arguments = std::move(parsed);
    return r;
}

} // namespace qm::cli
