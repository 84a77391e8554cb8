// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own texts in the user's language, on the window's real widgets: the language is the one
// that picks the menu labels, and the texts the program has always shown stay as they are in every language.

#include "environment.h"
#include "windowfixture.h"

#include "app/translations.h"
#include "widgets/findbar.h"
#include "widgets/proxydialog.h"
#include "widgets/question.h"
#include "widgets/statusbar.h"
#include "window/tray.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTranslator>

namespace {

// Goes through the application's top-level widgets by type and object name, so the menu is found
// without asking the form for it. The first match wins. The result is null when no such menu
// exists, for example before the window is built, so a caller has to check it before use.
QMenu *TrayMenu()
{
    for (QWidget *Widget : QApplication::topLevelWidgets())
        if (auto *Menu = qobject_cast<QMenu *>(Widget); Menu && Menu->objectName() == QLatin1String("TrayMenu"))
            return Menu;
    return nullptr;
}

// The texts of the modal dialog that Show opens, read while it is open; the dialog is then closed.
QStringList TextsOfModal(const std::function<void()> &Show)
{
    QStringList Texts;
    // The timer has to be queued before Show() is called, because Show() blocks in the dialog's
    // own event loop and that loop is what fires the timer. The lambda writes to the local Texts
    // by reference, so Show must be a call that runs an event loop before it returns.
    QTimer::singleShot(0, [&Texts] {
        QWidget *Modal = QApplication::activeModalWidget();
        // With no modal widget open the list stays empty, and the callers' contains() checks then
        // fail.
        if (!Modal)
            return;
        Texts << Modal->windowTitle();
        for (const QLabel *Label : Modal->findChildren<QLabel *>())
            Texts << Label->text();
        for (const QAbstractButton *Button : Modal->findChildren<QAbstractButton *>())
            Texts << Button->text();
        // Rejecting ends the dialog's event loop, which lets Show() return. A QMessageBox is a
        // QDialog too, so the cast serves both the proxy dialog and the question box.
        if (auto *Dialog = qobject_cast<QDialog *>(Modal))
            Dialog->reject();
    });
    Show();
    return Texts;
}

} // namespace

// Each test takes a data row, sets the language, builds the window and reads texts back from its
// widgets by object name. The order matters: the translators have to be installed before widgets
// ask for their texts. The environment and the installed translators belong to the whole process,
// so init() and cleanup() reset them around every row.
class TestTranslations : public QObject
{
    Q_OBJECT

    TWindowFixture W;

    // A failed QCOMPARE in here records the failure but returns only from this helper, so the
    // calling test still runs on.
    void SetLanguage(const QByteArray &Lang)
    {
        qputenv("LANG", Lang);
        // The translators are counted as children of the application, which is also how cleanup()
        // finds them. The count is exact, so leftovers show up: two translators surviving from a
        // Spanish row would make four in the next Catalan one.
        const TUiLanguage Language = InstallTranslations(*QCoreApplication::instance());
        // the program's translation and the toolkit's, for Spanish and Catalan only
        QCOMPARE(QCoreApplication::instance()->findChildren<QTranslator *>().size(),
                 Language == TUiLanguage::English ? 0 : 2);
    }

private slots:
    // Qt Test calls init() before every data row. A language variable from the developer's own
    // session could otherwise compete with the LANG that SetLanguage() puts in place.
    void init() { UnsetLanguageVariables(); }
    void cleanup()
    {
        // The window goes before the translators, because removing a translator sends a language
        // change through the application. cleanup() also runs after a failed row, so one failure
        // does not spoil the next row.
        W.TearDown();
        // A translator leaves the application as it goes.
        qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly));
    }

    // The language code alone does not decide: Spain and Mexico expect Spanish, while the United
    // States expects English with the same "es".
    void trayFollowsTheMenuLanguage_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QString>("mailLabel");
        QTest::addColumn<QString>("quit");
        QTest::addColumn<QString>("toolTip");
        // clang-format off
        QTest::newRow("English") << QByteArray("C.UTF-8") << "Mail" << "Quit" << "TORVEN Postvane - 3 unread";
        QTest::newRow("Spanish (Spain)") << QByteArray("es_ES.UTF-8") << "Correo" << "Salir" << "TORVEN Postvane - 3 sin leer";
        QTest::newRow("Spanish (Mexico)") << QByteArray("es_MX.UTF-8") << "Correo" << "Salir" << "TORVEN Postvane - 3 sin leer";
        QTest::newRow("Spanish (United States)") << QByteArray("es_US.UTF-8") << "Mail" << "Quit" << "TORVEN Postvane - 3 unread";
        // Catalan mixes two sources: the pane label is the menu's "Correo", while the program's
        // own texts are Catalan, "Surt" and "sense llegir".
        QTest::newRow("Catalan") << QByteArray("ca_ES.UTF-8") << "Correo" << "Surt" << "TORVEN Postvane - 3 sense llegir";
        // Only the "@valencia" modifier differs from the Catalan row, and it is enough to bring
        // every text back to English.
        QTest::newRow("Valencian") << QByteArray("ca_ES.UTF-8@valencia") << "Mail" << "Quit" << "TORVEN Postvane - 3 unread";
        QTest::newRow("French") << QByteArray("fr_FR.UTF-8") << "Mail" << "Quit" << "TORVEN Postvane - 3 unread";
        // clang-format on
    }

    void trayFollowsTheMenuLanguage()
    {
        QFETCH(QByteArray, lang);
        QFETCH(QString, mailLabel);
        QFETCH(QString, quit);
        SetLanguage(lang);
        W.Build();
        QCOMPARE(W.Form->findChild<QLabel *>(QStringLiteral("LblMail"))->text(), mailLabel);
        QMenu *Menu = TrayMenu();
        QVERIFY(Menu);
        QCOMPARE(Menu->findChild<QAction *>(QStringLiteral("TrayQuit"))->text(), quit);
        // the menu's pane entries are the menu cells' labels
        QCOMPARE(Menu->findChild<QAction *>(QStringLiteral("TrayMail"))->text(), mailLabel);
        // QTEST compares with the named column of the current row, which is why toolTip has no
        // QFETCH. In the Spanish (Spain) row, 3 must give "TORVEN Postvane - 3 sin leer".
        QTEST(CountToolTip(3), "toolTip");
        // without a count the tool tip is the program's name in every language
        QCOMPARE(W.Form->findChild<QSystemTrayIcon *>(QStringLiteral("TrayIcon"))->toolTip(),
                 QStringLiteral("TORVEN Postvane"));
    }

    void dialogsAndBarsFollowTheLanguage_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QString>("proxyTitle");
        QTest::addColumn<QString>("userLabel");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("matches");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("yes");
        // clang-format off
        QTest::newRow("English") << QByteArray("C") << "Proxy sign-in" << "User name:" << "The proxy proxy.example:3128 asks for a user name and password.\nIt says: \"Staff\"" << "2 of 5" << "meet.example wants to use your camera. Allow it?" << "&Yes";
        // The quotes around the realm change with the language, straight in English and «» here,
        // while the realm "Staff" itself stays as passed. The "&" in the last column is the
        // button's shortcut mark, which text() returns along with the label.
        QTest::newRow("Spanish") << QByteArray("es_ES.UTF-8") << "Inicio de sesión en el proxy" << "Nombre de usuario:" << "El proxy proxy.example:3128 pide un nombre de usuario y una contraseña.\nDice: «Staff»" << "2 de 5" << "meet.example quiere usar la cámara. ¿Lo permites?" << "&Sí";
        QTest::newRow("Catalan") << QByteArray("ca_ES.UTF-8") << "Inici de sessió al servidor intermediari" << "Nom d'usuari:" << "El servidor intermediari proxy.example:3128 demana un nom d'usuari i una contrasenya.\nDiu: «Staff»" << "2 de 5" << "meet.example vol fer servir la càmera. Ho permets?" << "&Sí";
        // clang-format on
    }

    void dialogsAndBarsFollowTheLanguage()
    {
        QFETCH(QByteArray, lang);
        QFETCH(QString, proxyTitle);
        QFETCH(QString, userLabel);
        QFETCH(QString, prompt);
        QFETCH(QString, matches);
        QFETCH(QString, question);
        QFETCH(QString, yes);
        SetLanguage(lang);
        W.Build();
        W.Show();

        // the proxy's dialog, as it shows
        TProxyDialog Proxy(nullptr);
        QString User, Password;
        // TextsOfModal() rejects the dialog, so Execute() has to report false. QVERIFY inside the
        // lambda leaves only the lambda, and the checks below still run.
        const QStringList ProxyTexts = TextsOfModal([&] {
            QVERIFY(!Proxy.Execute(W.Form.get(), QStringLiteral("proxy.example:3128"), QStringLiteral("Staff"), User,
                                   Password));
        });
        // Looks for the text anywhere in the list, so the order of labels in the dialog is free.
        // On failure the joined list shows everything the dialog held.
        QVERIFY2(ProxyTexts.contains(proxyTitle), qPrintable(ProxyTexts.join(u'|')));
        QVERIFY2(ProxyTexts.contains(userLabel), qPrintable(ProxyTexts.join(u'|')));
        QVERIFY2(ProxyTexts.contains(prompt), qPrintable(ProxyTexts.join(u'|')));

        // the find bar's count
        auto *Bar = W.Form->findChild<TFindBar *>(QStringLiteral("FindBar1"));
        QVERIFY(Bar);
        Bar->SetResult(2, 5);
        QCOMPARE(Bar->findChild<QLabel *>(QStringLiteral("LblMatches"))->text(), matches);

        // a page's question for the camera, in a message box whose buttons are the toolkit's, in the same language
        auto *Question = W.Form->findChild<TQuestion *>(QStringLiteral("MediaQuestion"));
        QVERIFY(Question);
        // The answer is set before the request, which is made without a timer standing by to close
        // a dialog. The refusal must come back as false, and LastText() gives the wording that was
        // asked.
        Question->SetNextAnswer(false);
        QVERIFY(!W.Mail()->DoMediaAccessRequest(QStringLiteral("meet.example"), TCustomChromium::TMediaAccess::Camera));
        QCOMPARE(Question->LastText(), question);
        // A second question without a preset answer, so that a real box opens and its buttons can
        // be read. The question's text is handed in here, so the "yes" label is what tests the
        // translation.
        TQuestion Box(nullptr);
        const QStringList BoxTexts = TextsOfModal([&] { Box.Ask(W.Form.get(), QStringLiteral("T"), question); });
        QVERIFY2(BoxTexts.contains(question), qPrintable(BoxTexts.join(u'|')));
        QVERIFY2(BoxTexts.contains(yes), qPrintable(BoxTexts.join(u'|')));
    }

    void fixedTextsStayInEveryLanguage_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::newRow("English") << QByteArray("C");
        QTest::newRow("Spanish") << QByteArray("es_ES.UTF-8");
        QTest::newRow("Catalan") << QByteArray("ca_ES.UTF-8");
    }

    // The closing loops ask each translator directly, where an empty result means it has no entry.
    // With two translators that is 2 x 10 x 4 = 80 lookups; in the English row there are no
    // translators and the loops do nothing.
    void fixedTextsStayInEveryLanguage()
    {
        QFETCH(QByteArray, lang);
        SetLanguage(lang);
        W.Build();
        auto *Status = W.Form->findChild<TStatusBar *>(QStringLiteral("StatusBar1"));
        QVERIFY(Status);
        QCOMPARE(Status->PanelText(0), QStringLiteral("Loading..."));
        QCOMPARE(W.Form->windowTitle(), QStringLiteral("TORVEN Postvane"));
        // Only the prefix is compared, so a new version number does not break the test.
        QVERIFY(W.Form->findChild<QLabel *>(QStringLiteral("lblversion"))->text().startsWith(QStringLiteral("v. ")));
        // no translation reaches the texts the program has always shown, whatever the context
        for (const QTranslator *Translator : QCoreApplication::instance()->findChildren<QTranslator *>())
            for (const char *Fixed : {"Loading...", "Downloading...", "Download complete", "TORVEN POSTVANE - ",
                                      "TORVEN Postvane", "Mail", "Calendar", "Contacts", "Tasks", "Version"})
                for (const char *Context : {"TForm1", "TCefStreamDownloadHandler", "TTray", "TStatusBar"})
                    QVERIFY2(Translator->translate(Context, Fixed).isEmpty(), Fixed);
    }
};

// Creates the application object before the tests run, which the widgets and InstallTranslations()
// both need.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
