// The command line: the one argument the program reads, and every other command line it ignores.

#include "app/commandline.h"

#include <QTest>

Q_DECLARE_METATYPE(TCommandLine::TAction)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<TCommandLine::TAction>("action");
        QTest::addColumn<QString>("mailto");
        using A = TCommandLine::TAction;
        QTest::newRow("none") << QStringList{} << A::Run << "";
        QTest::newRow("--version") << QStringList{"--version"} << A::ShowVersion << "";
        QTest::newRow("--help") << QStringList{"--help"} << A::ShowHelp << "";
        QTest::newRow("mailto: address") << QStringList{"mailto:a@x.org?subject=Hi%20there&body=x%26y"} << A::Run
                                         << "mailto:a@x.org?subject=Hi%20there&body=x%26y";
        QTest::newRow("scheme in capitals") << QStringList{"MAILTO:a@x.org"} << A::Run << "MAILTO:a@x.org";
        QTest::newRow("no recipient") << QStringList{"mailto:"} << A::Run << "mailto:";
        QTest::newRow("non-ASCII") << QStringList{QStringLiteral(u"mailto:josé@x.org")} << A::Run
                                   << QStringLiteral(u"mailto:josé@x.org");
        QTest::newRow("longest") << QStringList{"mailto:" + QString(MaxMailtoLength - 7, u'a')} << A::Run
                                 << "mailto:" + QString(MaxMailtoLength - 7, u'a');
        QTest::newRow("one character too long")
            << QStringList{"mailto:" + QString(MaxMailtoLength - 6, u'a')} << A::Run << "";
        QTest::newRow("broken escape") << QStringList{"mailto:a%zz@x.org"} << A::Run << "";
        QTest::newRow("line break") << QStringList{"mailto:a@x.org\nmailto:b@y.org"} << A::Run << "";
        QTest::newRow("tab") << QStringList{"mailto:a@x.org\t"} << A::Run << "";
        QTest::newRow("blank") << QStringList{"mailto:a@x.org?subject=two words"} << A::Run << "";
        QTest::newRow("web address") << QStringList{"https://example.com/"} << A::Run << "";
        QTest::newRow("longer scheme name") << QStringList{"mailtox:a@x.org"} << A::Run << "";
        QTest::newRow("file name") << QStringList{"/etc/passwd"} << A::Run << "";
        QTest::newRow("other spellings of --version") << QStringList{"-version"} << A::Run << "";
        QTest::newRow("letter case counts") << QStringList{"--Help"} << A::Run << "";
        QTest::newRow("--help with a value") << QStringList{"--help=all"} << A::Run << "";
        QTest::newRow("the toolkit's own option") << QStringList{"-platform"} << A::Run << "";
        QTest::newRow("the engine's own option") << QStringList{"--webEngineArgs"} << A::Run << "";
        QTest::newRow("empty argument") << QStringList{""} << A::Run << "";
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
        QVERIFY(!Command.Background || arguments == QStringList{"--background"});
    }

    void background_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("background");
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
        QCOMPARE(Command.Action, TCommandLine::TAction::Run);
        if (background)
            QVERIFY(Command.Mailto.isEmpty());
        // what a later start hands over for it can never be taken for an address
        QVERIFY(ReadCommandLine({BackgroundRequest}).Mailto.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
