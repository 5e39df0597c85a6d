// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_line.h"

#include "qt_translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>

namespace {

struct Text
{
    const char *russian;
    const char *english;
};

QString inUserLanguage(const Text &text)
{
    return QString::fromUtf8(QLocale().language() == QLocale::Russian ? text.russian : text.english);
}

const Text description = {
    "Точные ступенчатые факториалы и краткий справочник по математике.\n"
    "Окно программы открывается, если не задан ни один из параметров --help и --version.",
    "Exact stepped factorials and a small mathematics reference.\n"
    "The window opens unless --help or --version is given.",
};

// Qt's own options that still work in the confined program.
struct QtOption
{
    const char *name;
    Text valueName;
    Text description;
};

const QtOption qtOptions[] = {
    {"style", {"стиль", "style"}, {"Стиль элементов управления Qt, например Fusion.", "Qt's widget style, such as Fusion."}},
    {"platform", {"платформа", "platform"},
     {"Оконная система Qt: xcb, wayland и другие.", "Qt's window system plugin: xcb, wayland and others."}},
    {"reverse", {"", ""}, {"Расположить элементы окна справа налево.", "Lays the window out right to left."}},
};

void describeOptions(QCommandLineParser &parser)
{
    // Qt's options are single-dash words (-style), never bundled letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(inUserLanguage(description));
    parser.addHelpOption();
    parser.addVersionOption();
    for (const QtOption &option : qtOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(option.name), inUserLanguage(option.description),
                                            inUserLanguage(option.valueName)));
}

} // namespace

void answerCommandLine(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser asked;
    describeOptions(asked);
    // Unknown options are QApplication's, or nobody's: the window opens.
    asked.parse(arguments);
    const bool version = asked.isSet(QStringLiteral("version"));
    // --help-all too: the help already names the Qt options that work here.
    if (!version && !asked.isSet(QStringLiteral("help")) && !asked.isSet(QStringLiteral("help-all")))
        return;

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvekta"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVEKTA_VERSION));
    installQtTranslations();
    // Described again, now that Qt's words can be translated.
    QCommandLineParser parser;
    describeOptions(parser);
    // Both print and end the program with status 0; the version wins, as in
    // QCommandLineParser::process, which would refuse Qt's other options.
    if (version)
        parser.showVersion();
    parser.showHelp();
}
