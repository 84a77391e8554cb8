// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line: the one argument the program reads, and every other command line it ignores.

#include "app/commandline.h"
#include "platform/activationtoken.h"

#include <QTest>

// Registers the enumeration with Qt's meta-type system, through which QTest::addColumn stores a
// column's values and QFETCH gets them back by type. It stands at global scope, ahead of the first
// function that uses the type as a column.
Q_DECLARE_METATYPE(TCommandLine::TAction)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with read() by name: it runs once to fill the table, then read() runs
    // once for each row. The values of a row must follow the order of the addColumn calls, and the
    // column names must match the variables that read() fetches. The same holds for the other
    // pairs in this class.
    void read_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<TCommandLine::TAction>("action");
        QTest::addColumn<QString>("mailto");
        using A = TCommandLine::TAction;
        // A plain string literal streamed into a row is stored as a QString, so it fits the
        // QString columns. An empty one also equals a null QString in QCOMPARE, so a field that
        // was never set passes as "".
        QTest::newRow("none") << QStringList{} << A::Run << "";
        QTest::newRow("--version") << QStringList{"--version"} << A::ShowVersion << "";
        QTest::newRow("--help") << QStringList{"--help"} << A::ShowHelp << "";
        // The address is expected back exactly as given, escapes included. Were %26 decoded here,
        // the "&" inside the body would look like the start of another header field.
        QTest::newRow("mailto: address") << QStringList{"mailto:a@x.org?subject=Hi%20there&body=x%26y"} << A::Run
                                         << "mailto:a@x.org?subject=Hi%20there&body=x%26y";
        // The scheme is matched without regard to case, but the text is handed on as typed, not
        // changed to lower case.
        QTest::newRow("scheme in capitals") << QStringList{"MAILTO:a@x.org"} << A::Run << "MAILTO:a@x.org";
        QTest::newRow("no recipient") << QStringList{"mailto:"} << A::Run << "mailto:";
        QTest::newRow("non-ASCII") << QStringList{QStringLiteral(u"mailto:josé@x.org")} << A::Run
                                   << QStringLiteral(u"mailto:josé@x.org");
        // "mailto:" is 7 characters, so 7 + (MaxMailtoLength - 7) is exactly the limit and is
        // accepted. The next row has one letter more, MaxMailtoLength + 1 in all, and gives no
        // address: an overlong one is dropped whole, not cut to fit.
        QTest::newRow("longest") << QStringList{"mailto:" + QString(MaxMailtoLength - 7, u'a')} << A::Run
                                 << "mailto:" + QString(MaxMailtoLength - 7, u'a');
        QTest::newRow("one character too long")
            << QStringList{"mailto:" + QString(MaxMailtoLength - 6, u'a')} << A::Run << "";
        // "%zz" is not a percent sign with two hexadecimal digits. The whole address is refused
        // rather than passed on or repaired, and the program still runs normally.
        QTest::newRow("broken escape") << QStringList{"mailto:a%zz@x.org"} << A::Run << "";
        // Without this refusal one argument could carry two lines, here with a second address
        // after the break.
        QTest::newRow("line break") << QStringList{"mailto:a@x.org\nmailto:b@y.org"} << A::Run << "";
        // The tab must stay out of addresses because ReadRequest takes what follows one as the
        // activation token (see request_data).
        QTest::newRow("tab") << QStringList{"mailto:a@x.org\t"} << A::Run << "";
        // A blank has to come as %20, as in "Hi%20there" above; a literal one makes the address
        // invalid.
        QTest::newRow("blank") << QStringList{"mailto:a@x.org?subject=two words"} << A::Run << "";
        QTest::newRow("web address") << QStringList{"https://example.com/"} << A::Run << "";
        // The colon is part of what is matched: "mailtox:" shares the first six letters and
        // differs only at the seventh character.
        QTest::newRow("longer scheme name") << QStringList{"mailtox:a@x.org"} << A::Run << "";
        QTest::newRow("file name") << QStringList{"/etc/passwd"} << A::Run << "";
        QTest::newRow("other spellings of --version") << QStringList{"-version"} << A::Run << "";
        QTest::newRow("letter case counts") << QStringList{"--Help"} << A::Run << "";
        QTest::newRow("--help with a value") << QStringList{"--help=all"} << A::Run << "";
        QTest::newRow("the toolkit's own option") << QStringList{"-platform"} << A::Run << "";
        QTest::newRow("the engine's own option") << QStringList{"--webEngineArgs"} << A::Run << "";
        QTest::newRow("empty argument") << QStringList{""} << A::Run << "";
        // Two arguments that are each valid alone are ignored together: neither the first nor the
        // last wins. Only "--account NAME" is set apart from this count, as account_data shows.
        QTest::newRow("two arguments: --version ignored") << QStringList{"--version", "x"} << A::Run << "";
        QTest::newRow("two arguments: mailto: ignored") << QStringList{"mailto:a@x.org", "--help"} << A::Run << "";
        QTest::newRow("toolkit option and value") << QStringList{"-platform", "nowhere"} << A::Run << "";
    }

    void read()
    {
        QFETCH(QStringList, arguments);
        QFETCH(TCommandLine::TAction, action);
        QFETCH(QString, mailto);
        const TCommandLine Command = ReadCommandLine(arguments);
        QCOMPARE(Command.Action, action);
        QCOMPARE(Command.Mailto, mailto);
        // An implication: Background may be set only for exactly this list. No row of read_data
        // has that list, so here it must stay false, also for near misses such as "--help=all".
        QVERIFY(!Command.Background || arguments == QStringList{"--background"});
    }

    void background_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("background");
        // The only row that expects true. The option counts when it is the whole command line,
        // letter for letter; another spelling, a value, an address beside it or a repetition turns
        // it off without an error.
        QTest::newRow("--background") << QStringList{"--background"} << true;
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("letter case counts") << QStringList{"--Background"} << false;
        QTest::newRow("one dash") << QStringList{"-background"} << false;
        QTest::newRow("with a value") << QStringList{"--background=1"} << false;
        QTest::newRow("with a mailto: address") << QStringList{"--background", "mailto:a@x.org"} << false;
        QTest::newRow("twice") << QStringList{"--background", "--background"} << false;
        QTest::newRow("a mailto: address") << QStringList{"mailto:a@x.org"} << false;
    }

    void background()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, background);
        const TCommandLine Command = ReadCommandLine(arguments);
        QCOMPARE(Command.Background, background);
        // Holds for the rows with unknown or surplus arguments too: they lead to an ordinary
        // start, not to a usage error.
        QCOMPARE(Command.Action, TCommandLine::TAction::Run);
        if (background)
            QVERIFY(Command.Mailto.isEmpty());
        // what a later start hands over for it can never be taken for an address
        QVERIFY(ReadCommandLine({BackgroundRequest}).Mailto.isEmpty());
    }

    // "--account NAME": anywhere, once, with a name by the rule; a bad one is a usage error that names
    // what is wrong, whatever else the command line holds.
    void account_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<TCommandLine::TAction>("action");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("mailto");
        QTest::addColumn<bool>("background");
        QTest::addColumn<QString>("problem"); // a piece of the message; empty for none
        using A = TCommandLine::TAction;
        // clang-format off
        QTest::newRow("an account") << QStringList{"--account", "work"} << A::Run << "work" << "" << false << "";
        // The option and its name are taken out first, and what is left is read by the
        // one-argument rule of read_data. Here one argument is left, the address, so both take
        // effect.
        QTest::newRow("then a mailto: address") << QStringList{"--account", "work", "mailto:a@x.org"} << A::Run << "work" << "mailto:a@x.org" << false << "";
        QTest::newRow("after a mailto: address") << QStringList{"mailto:a@x.org", "--account", "w-2_X"} << A::Run << "w-2_X" << "mailto:a@x.org" << false << "";
        QTest::newRow("and --background") << QStringList{"--background", "--account", "work"} << A::Run << "work" << "" << true << "";
        // After the account is taken out, "--version" and "x" remain. Those are two arguments, so
        // they are ignored, but the account stays. In the next row only "--version" remains, and
        // it is obeyed.
        QTest::newRow("and two other arguments: they are ignored") << QStringList{"--account", "work", "--version", "x"} << A::Run << "work" << "" << false << "";
        QTest::newRow("and --version") << QStringList{"--account", "work", "--version"} << A::ShowVersion << "work" << "" << false << "";
        // 32 characters is the longest name accepted; the row with 33 below is a usage error, not
        // a shortened name.
        QTest::newRow("longest name") << QStringList{"--account", QString(32, u'a')} << A::Run << QString(32, u'a') << "" << false << "";
        // The argument after "--account" is taken as the name even when it looks like an option.
        // Dashes are permitted characters, so "--" is a valid name.
        QTest::newRow("name of dashes") << QStringList{"--account", "--"} << A::Run << "--" << "" << false << "";
        QTest::newRow("no name") << QStringList{"--account"} << A::UsageError << "" << "" << false << "needs a name";
        QTest::newRow("empty name") << QStringList{"--account", ""} << A::UsageError << "" << "" << false << "needs a name";
        QTest::newRow("one character too long") << QStringList{"--account", QString(33, u'a')} << A::UsageError << "" << "" << false << "is not an account name";
        // The piece looked for includes the quotation marks, so this row also checks that the
        // message repeats the rejected name.
        QTest::newRow("a path") << QStringList{"--account", "../x"} << A::UsageError << "" << "" << false << "\"../x\" is not";
        QTest::newRow("dot") << QStringList{"--account", "."} << A::UsageError << "" << "" << false << "is not an account name";
        QTest::newRow("blank") << QStringList{"--account", "my work"} << A::UsageError << "" << "" << false << "is not an account name";
        QTest::newRow("non-ASCII letter") << QStringList{"--account", QStringLiteral(u"trabajo\u00f1")} << A::UsageError << "" << "" << false << "is not an account name";
        QTest::newRow("line break") << QStringList{"--account", "a\nb"} << A::UsageError << "" << "" << false << "is not an account name";
        QTest::newRow("twice") << QStringList{"--account", "a", "--account", "b"} << A::UsageError << "" << "" << false << "more than once";
        // The "=" form is an error that shows the right form, whereas "--help=all" is merely
        // ignored. Ignoring it would open the default account instead of the one that was asked
        // for.
        QTest::newRow("with =") << QStringList{"--account=work"} << A::UsageError << "" << "" << false << "--account NAME";
        // The valid name before the error is not kept: Account is expected to be empty with every
        // usage error in this table.
        QTest::newRow("with = after a name") << QStringList{"--account", "work", "--account=x"} << A::UsageError << "" << "" << false << "--account NAME";
        // The usage error wins over "--help", although "--help" comes first.
        QTest::newRow("bad name and --help") << QStringList{"--help", "--account", "a/b"} << A::UsageError << "" << "" << false << "is not an account name";
        // In another letter case this is no account option, just two unknown arguments, which are
        // ignored like any others.
        QTest::newRow("letter case counts") << QStringList{"--Account", "work"} << A::Run << "" << "" << false << "";
        // clang-format on
    }

    void account()
    {
        QFETCH(QStringList, arguments);
        QFETCH(TCommandLine::TAction, action);
        QFETCH(QString, account);
        QFETCH(QString, mailto);
        QFETCH(bool, background);
        QFETCH(QString, problem);
        const TCommandLine Command = ReadCommandLine(arguments);
        QCOMPARE(Command.Action, action);
        QCOMPARE(Command.Account, account);
        QCOMPARE(Command.Mailto, mailto);
        QCOMPARE(Command.Background, background);
        // An empty piece needs its own branch: every string contains the empty string, so
        // contains() alone would accept an unexpected message. When the check fails, the actual
        // message is printed.
        QVERIFY2(problem.isEmpty() ? Command.Problem.isEmpty() : Command.Problem.contains(problem),
                 qPrintable(Command.Problem));
    }

    // What a later start hands over comes back as the same request; a line that cannot be one of ours asks
    // for the default account's window only.
    // "--preferences" and "--quit" stand alone ("--preferences" may name an account); any other company, a
    // second one or a value is a usage error that says what is wrong, and asks nothing of a running program.
    void standAlone_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<TCommandLine::TAction>("action");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("preferences");
        QTest::addColumn<bool>("quit");
        QTest::addColumn<QString>("problem"); // a piece of the message; empty for none
        using A = TCommandLine::TAction;
        // clang-format off
        QTest::newRow("--preferences") << QStringList{"--preferences"} << A::Run << "" << true << false << "";
        QTest::newRow("an account's --preferences") << QStringList{"--account", "work", "--preferences"} << A::Run << "work" << true << false << "";
        QTest::newRow("--preferences, then the account") << QStringList{"--preferences", "--account", "work"} << A::Run << "work" << true << false << "";
        QTest::newRow("--quit") << QStringList{"--quit"} << A::Run << "" << false << true << "";
        // The account gets a message of its own here, not the general one about other arguments,
        // since "--preferences" does accept an account.
        QTest::newRow("--quit of an account") << QStringList{"--quit", "--account", "work"} << A::UsageError << "" << false << false << "takes no --account";
        QTest::newRow("--preferences twice") << QStringList{"--preferences", "--preferences"} << A::UsageError << "" << false << false << "--preferences is given more than once";
        QTest::newRow("--quit twice") << QStringList{"--quit", "--quit"} << A::UsageError << "" << false << false << "--quit is given more than once";
        // The piece leaves out the option's name, so this row and the next accept a message about
        // either of the two. The rows below do fix which option is named.
        QTest::newRow("both") << QStringList{"--preferences", "--quit"} << A::UsageError << "" << false << false << "goes with no other argument";
        QTest::newRow("both, --quit first") << QStringList{"--quit", "--preferences"} << A::UsageError << "" << false << false << "goes with no other argument";
        QTest::newRow("--preferences and an address") << QStringList{"--preferences", "mailto:a@x.org"} << A::UsageError << "" << false << false << "--preferences goes with no other argument";
        QTest::newRow("an address and --quit") << QStringList{"mailto:a@x.org", "--quit"} << A::UsageError << "" << false << false << "--quit goes with no other argument";
        QTest::newRow("--quit and --background") << QStringList{"--quit", "--background"} << A::UsageError << "" << false << false << "--quit goes with no other argument";
        QTest::newRow("--preferences and --help") << QStringList{"--help", "--preferences"} << A::UsageError << "" << false << false << "--preferences goes with no other argument";
        QTest::newRow("--preferences with a value") << QStringList{"--preferences=yes"} << A::UsageError << "" << false << false << "--preferences takes no value";
        // An empty value is still a value: the "=" alone makes this an error.
        QTest::newRow("--quit with a value") << QStringList{"--quit="} << A::UsageError << "" << false << false << "--quit takes no value";
        QTest::newRow("--quit and a value") << QStringList{"--quit", "now"} << A::UsageError << "" << false << false << "--quit goes with no other argument";
        // An account is allowed beside "--preferences", so the complaint is about the name and not
        // about the company.
        QTest::newRow("--preferences and a bad account") << QStringList{"--preferences", "--account", "a/b"} << A::UsageError << "" << false << false << "is not an account name";
        QTest::newRow("letter case counts") << QStringList{"--Quit"} << A::Run << "" << false << false << "";
        QTest::newRow("one dash") << QStringList{"-preferences"} << A::Run << "" << false << false << "";
        // clang-format on
    }

    void standAlone()
    {
        QFETCH(QStringList, arguments);
        QFETCH(TCommandLine::TAction, action);
        QFETCH(QString, account);
        QFETCH(bool, preferences);
        QFETCH(bool, quit);
        QFETCH(QString, problem);
        const TCommandLine Command = ReadCommandLine(arguments);
        QCOMPARE(Command.Action, action);
        QCOMPARE(Command.Account, account);
        QCOMPARE(Command.Preferences, preferences);
        QCOMPARE(Command.Quit, quit);
        // Matters most for the rows that do contain an address or "--background": a usage error
        // must not leave either of them set.
        QVERIFY(Command.Mailto.isEmpty() && !Command.Background);
        QVERIFY2(problem.isEmpty() ? Command.Problem.isEmpty() : Command.Problem.contains(problem),
                 qPrintable(Command.Problem));
    }

    // The line has three parts: optionally "--account NAME" and a blank, then at most one request,
    // then optionally a tab and the activation token. The rows go through each part, valid and
    // invalid. A part that cannot be read is dropped, as a line has no usage error to report.
    void request_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("mailto");
        QTest::addColumn<bool>("background");
        QTest::addColumn<bool>("preferences");
        QTest::addColumn<bool>("quit");
        QTest::addColumn<QString>("token");
        // Exactly as long as a token may be. One row below expects it back whole; another adds one
        // character and expects no token at all.
        const QString Longest(MaxActivationTokenLength, QLatin1Char('x'));
        // clang-format off
        QTest::newRow("nothing") << "" << "" << "" << false << false << false << "";
        QTest::newRow("mailto: address") << "mailto:a@x.org" << "" << "mailto:a@x.org" << false << false << false << "";
        QTest::newRow("--background") << "--background" << "" << "" << true << false << false << "";
        // The blank after the name ends it and is required even when nothing follows. Without it,
        // as in "--account work" below, the line is not recognised and the account stays empty.
        QTest::newRow("account") << "--account work " << "work" << "" << false << false << false << "";
        QTest::newRow("account and address") << "--account work mailto:a@x.org" << "work" << "mailto:a@x.org" << false << false << false << "";
        QTest::newRow("account in the background") << "--account work --background" << "work" << "" << true << false << false << "";
        // The name is found by its position, up to the next blank, so the first "--background" is
        // the account and only the second is the request.
        QTest::newRow("account named like an option") << "--account --background --background" << "--background" << "" << true << false << false << "";
        QTest::newRow("no blank after the name") << "--account work" << "" << "" << false << false << false << "";
        // A bad name discards the address as well; otherwise a message meant for one account would
        // open in the default one.
        QTest::newRow("bad name") << "--account ../x mailto:a@x.org" << "" << "" << false << false << false << "";
        // With a valid name only the unreadable rest is dropped, and the account is kept.
        QTest::newRow("not an address") << "--account work https://example.com/" << "work" << "" << false << false << false << "";
        // Only one account is read from the front. The rest, "--account b ", is no request and is
        // dropped, where the command line would report a usage error.
        QTest::newRow("a second account") << "--account a --account b " << "a" << "" << false << false << false << "";
        QTest::newRow("--preferences") << "--preferences" << "" << "" << false << true << false << "";
        QTest::newRow("account's preferences") << "--account work --preferences" << "work" << "" << false << true << false << "";
        QTest::newRow("--quit") << "--quit" << "" << "" << false << false << true << "";
        QTest::newRow("--quit of an account: its window only") << "--account work --quit" << "work" << "" << false << false << false << "";
        QTest::newRow("--quit with more") << "--quit mailto:a@x.org" << "" << "" << false << false << false << "";
        QTest::newRow("--preferences with a value") << "--preferences=1" << "" << "" << false << false << false << "";
        // a tab and the activation token after the request
        QTest::newRow("address and token") << "mailto:a@x.org\tabc-123_TIME42" << "" << "mailto:a@x.org" << false << false << false << "abc-123_TIME42";
        // The token may contain blanks because it is split off at the tab, not at a blank.
        QTest::newRow("account, background, token with blanks") << "--account work --background\tshell/1 2 3" << "work" << "" << true << false << false << "shell/1 2 3";
        QTest::newRow("token only") << "\tT" << "" << "" << false << false << false << "T";
        QTest::newRow("longest token") << "--preferences\t" + Longest << "" << "" << false << true << false << Longest;
        // An invalid token is dropped whole and not cut, and the request before it still counts.
        // The next two rows show the same for other invalid tokens.
        QTest::newRow("token too long: dropped") << "--preferences\t" + Longest + "x" << "" << "" << false << true << false << "";
        QTest::newRow("token not ASCII: dropped") << "--background\tT\u00f6k" << "" << "" << true << false << false << "";
        QTest::newRow("token with a control character: dropped") << "mailto:a@x.org\tA\u0001B" << "" << "mailto:a@x.org" << false << false << false << "";
        QTest::newRow("empty token") << "--background\t" << "" << "" << true << false << false << "";
        // The token is split off before the account is checked, so it survives a name that is
        // refused.
        QTest::newRow("bad name: the default window, with the token") << "--account ../x mailto:a@x.org\tT" << "" << "" << false << false << false << "T";
        // The split is at the last tab. That leaves "--background", a tab and "A" as the request,
        // which matches nothing, so background is false while "B" is still the token.
        QTest::newRow("two tabs: the token after the last") << "--background\tA\tB" << "" << "" << false << false << false << "B";
        // clang-format on
    }

    void request()
    {
        QFETCH(QString, line);
        QFETCH(QString, account);
        QFETCH(QString, mailto);
        QFETCH(bool, background);
        QFETCH(bool, preferences);
        QFETCH(bool, quit);
        QFETCH(QString, token);
        const TRequest Request = ReadRequest(line);
        QCOMPARE(Request.ActivationToken, token);
        QCOMPARE(Request.Account, account);
        QCOMPARE(Request.Mailto, mailto);
        QCOMPARE(Request.Background, background);
        QCOMPARE(Request.Preferences, preferences);
        QCOMPARE(Request.Quit, quit);
        // a start's own request makes the round trip
        TCommandLine Command;
        // Filled from the expected values, not from the line, so a row with a bad line makes the
        // round trip with what was accepted of it.
        Command.Account = account;
        Command.Mailto = mailto;
        Command.Background = background;
        Command.Preferences = preferences;
        Command.Quit = quit;
        // without a token, the line a start has always handed over
        QVERIFY(!RequestLine(Command).contains(QLatin1Char('\t')));
        // Set only now, because the check above needs the line of a command without a token, which
        // must contain no tab.
        Command.ActivationToken = token;
        // RequestLine and ReadRequest must agree on the format: a change to one alone fails here,
        // for instance if the blank after the name were left out. Only the values are compared,
        // not the text of the line.
        const TRequest Again = ReadRequest(RequestLine(Command));
        QCOMPARE(Again.ActivationToken, token);
        QCOMPARE(Again.Account, account);
        QCOMPARE(Again.Mailto, mailto);
        QCOMPARE(Again.Background, background);
        QCOMPARE(Again.Preferences, preferences);
        QCOMPARE(Again.Quit, quit);
    }
};

// Creates no application object, so ReadCommandLine, RequestLine and ReadRequest have to work
// without one.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
