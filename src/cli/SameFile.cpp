/*
 * Finds collisions among a command's file arguments by device and inode. SameFileInArguments
 * gathers outputs from the syntax's positional indexes and options, and drops empty paths and "-".
 * It then checks each output against every input, then the outputs pairwise, and returns the first
 * collision as a message.
 */
#include "cli/SameFile.h"

#include <QFile>

#include <sys/stat.h>

namespace qm::cli {

namespace {

bool isStandardStream(const QString& path) {
    return path == QLatin1String("-");
}

} // namespace

bool IsSameFile(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    // A path that stat cannot resolve, such as an output not yet created, gives false, so it is
    // never reported.
    if (::stat(QFile::encodeName(a).constData(), &first) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::optional<TextMessage> SameFileInArguments(const QString& command, const Arguments& args,
                                               const CommandSyntax& syntax) {
    // An index past the given arguments yields an empty path, which the filters below skip.
    auto positional = [&args](int index) {
        return index < args.positional.size() ? args.positional[index] : QString();
    };
    QStringList outputs;
    for (const int index : syntax.outputs)
        outputs << positional(index);
    for (const QString& option : syntax.outputOptions)
        if (args.has(option))
            outputs << args.value(option);
    outputs.removeIf([](const QString& path) { return path.isEmpty() || isStandardStream(path); });

    for (const QString& output : outputs)
        for (const int index : syntax.inputs)
            if (const QString input = positional(index);
                !input.isEmpty() && !isStandardStream(input) && IsSameFile(output, input))
                return Message(TextId::CliOutputIsInput, {command, output, input});
    // Each pair is compared once because j starts after i; with three outputs that is 0-1, 0-2 and
    // 1-2.
    for (qsizetype i = 0; i < outputs.size(); ++i)
        for (qsizetype j = i + 1; j < outputs.size(); ++j)
            if (IsSameFile(outputs[i], outputs[j]))
                return Message(TextId::CliOutputsSameFile, {command, outputs[i], outputs[j]});
    return std::nullopt;
}

} // namespace qm::cli
