// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartOptions.h"

#include <QCommandLineParser>
#include <QStringList>

namespace velmora::app {
namespace {

// Options Qt reads for itself (the X display, the platform, the style and the like): taken,
// not shown in the help.
constexpr const char* kQtOptionsWithValue[] = {
    "platform",        "display",       "style",       "stylesheet", "session",
    "qwindowgeometry", "qwindowtitle",  "qwindowicon", "plugin",     "platformpluginpath",
    "platformtheme",   "qmljsdebugger", "geometry",    "title",      "name",
    "visual",          "ncols",         "cmap",        "im",         "inputstyle"};
constexpr const char* kQtFlags[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};

constexpr char kProgram[] = "velmora";

std::string Utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// Qt names the program in the usage line by how it was started, or "<executable_name>" before
// the application object exists; the help names it by its own name.
std::string HelpText(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    const qsizetype options = text.indexOf(QStringLiteral(" [options]"));
    if (options >= 0) {
        text.replace(0, options, QStringLiteral("Usage: ") + QString::fromLatin1(kProgram));
    }
    return Utf8(text);
}

}  // namespace

StartOptions ReadStartOptions(const std::vector<std::string>& args, std::ostream& out,
                              std::ostream& err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Edits the flash images of satellite receivers built on the ALi M3329B/M3329C chips:\n"
        "names the firmware family, swaps the brand's GUI, shows and replaces the logos."));
    // "-platform xcb" as Qt spells its own options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Print this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Print the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : kQtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("The firmware file (*.bin) to open; a running copy opens it instead."),
        QStringLiteral("[FILE]"));

    QStringList list{QString::fromLatin1(kProgram)};
    for (const std::string& arg : args) list << QString::fromLocal8Bit(arg);
    StartOptions options;
    const std::string usage = HelpText(parser);
    if (!parser.parse(list)) {
        err << kProgram << ": " << Utf8(parser.errorText()) << '\n' << usage;
        options.exitStatus = 2;
        return options;
    }
    if (parser.isSet(help)) {
        out << usage;
        options.exitStatus = 0;
        return options;
    }
    if (parser.isSet(version)) {
        out << kProgram << ' ' << VELMORA_VERSION << '\n';
        options.exitStatus = 0;
        return options;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        err << kProgram << ": one FILE at most\n" << usage;
        options.exitStatus = 2;
        return options;
    }
    if (!files.isEmpty()) {
        // The name as the shell gave its bytes: the last argument that reads as the FILE.
        for (auto arg = args.rbegin(); arg != args.rend(); ++arg) {
            if (QString::fromLocal8Bit(*arg) == files.front()) {
                options.file = *arg;
                break;
            }
        }
    }
    return options;
}

}  // namespace velmora::app
