// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

// Printing on fake panes: Ctrl+P and a page's own request open the print dialog, and the page is printed
// into what the user chose.

#include "windowfixture.h"

#include "config/serviceaddresses.h"
#include "widgets/printdialog.h"
#include "widgets/statusbar.h"

using TPrints = QList<QPair<TCefWindowHandle, QString>>;

// Each test presets the print dialog's answer with SetNextAnswer(), so no real dialog has to be
// operated, and then reads a pane's Prints: pairs of the browser that was printed and the path it
// was printed into.
class TestPrint : public QObject
{
    Q_OBJECT

    TWindowFixture W;

private slots:
    void init()
    {
        W.Build();
        // The calendar pane's arrival at the feed ends the start-up probe as signed in, which
        // brings up the menu with the cell that the tasks row clicks.
        W.Calendar()->Arrive(ServiceAddress::Feed());
        W.Show();
    }
    void cleanup() { W.TearDown(); }

    void ctrlPPrintsTheVisiblePane_data()
    {
        QTest::addColumn<int>("pane");
        QTest::newRow("mail") << 1;
        QTest::newRow("tasks") << 4;
    }

    void ctrlPPrintsTheVisiblePane()
    {
        QFETCH(int, pane);
        // The mail pane is visible from the start, so only the tasks row has to switch panes
        // first.
        if (pane == 4)
            W.Click(QStringLiteral("imgTasks3"));
        W.Child<TPrintDialog>(QStringLiteral("PrintDialog1"))->SetNextAnswer(QStringLiteral("/tmp/page.pdf"));
        QTest::keyClick(W.Form.get(), Qt::Key_P, Qt::ControlModifier);
        // The whole list is compared, so a second print, another browser or another path fails as
        // well.
        QCOMPARE(W.Pane(pane)->Prints, TPrints({{W.Pane(pane)->BrowserHandle(), QStringLiteral("/tmp/page.pdf")}}));
        for (int Other = 1; Other <= 4; ++Other)
            if (Other != pane)
                QVERIFY(W.Pane(Other)->Prints.isEmpty());
    }

    void pageRequests_data()
    {
        QTest::addColumn<int>("pane");
        QTest::addColumn<bool>("popup");
        QTest::newRow("the mail page") << 1 << false;
        QTest::newRow("a pop-up of the mail page (a print view)") << 1 << true;
        QTest::newRow("a pop-up of a hidden pane") << 3 << true;
    }

    void pageRequests()
    {
        QFETCH(int, pane);
        QFETCH(bool, popup);
        // A pop-up has a browser handle of its own. The handle sent with the request must come
        // back in Prints, or the page behind the pop-up would be printed instead of the print
        // view.
        const TCefWindowHandle Browser =
            W.Pane(pane)->HandleFrom(popup ? TFakeChromium::TFrom::Popup : TFakeChromium::TFrom::MainFrame);
        W.Child<TPrintDialog>(QStringLiteral("PrintDialog1"))->SetNextAnswer(QStringLiteral("/tmp/view.pdf"));
        emit W.Pane(pane)->printRequested(Browser);
        QCOMPARE(W.Pane(pane)->Prints, TPrints({{Browser, QStringLiteral("/tmp/view.pdf")}}));
    }

    void cancelledDialogPrintsNothing()
    {
        // An empty optional stands for the user cancelling the dialog.
        W.Child<TPrintDialog>(QStringLiteral("PrintDialog1"))->SetNextAnswer(std::nullopt);
        QTest::keyClick(W.Form.get(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(W.Mail()->Prints.isEmpty());
        // and the next request is asked again
        W.Child<TPrintDialog>(QStringLiteral("PrintDialog1"))->SetNextAnswer(QStringLiteral("/tmp/a.pdf"));
        QTest::keyClick(W.Form.get(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(W.Mail()->Prints.size(), 1);
    }

    void onePrintAtATime_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("status");
        QTest::newRow("printed") << true << QString();
        QTest::newRow("failed") << false << QStringLiteral("Printing failed");
    }

    void onePrintAtATime()
    {
        QFETCH(bool, ok);
        QFETCH(QString, status);
        // Clears the panel, so that the empty status expected after a successful print is not
        // compared with a text left from loading.
        W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->SetPanelText(0, QString());
        W.Child<TPrintDialog>(QStringLiteral("PrintDialog1"))->SetNextAnswer(QStringLiteral("/tmp/a.pdf"));
        QTest::keyClick(W.Form.get(), Qt::Key_P, Qt::ControlModifier);
        // a second request while the first is printed is not asked
        W.Child<TPrintDialog>(QStringLiteral("PrintDialog1"))->SetNextAnswer(QStringLiteral("/tmp/b.pdf"));
        emit W.Mail()->printRequested(W.Mail()->BrowserHandle());
        QCOMPARE(W.Mail()->Prints.size(), 1);
        // The second answer is still waiting, which shows that the dialog was not opened for the
        // refused request.
        QVERIFY(W.Child<TPrintDialog>(QStringLiteral("PrintDialog1"))->HasNextAnswer());
        // The end of the print, successful or not, frees the window for the next one. The request
        // that follows then takes the waiting answer, /tmp/b.pdf.
        emit W.Mail()->printFinished(ok);
        QCOMPARE(W.Child<TStatusBar>(QStringLiteral("StatusBar1"))->PanelText(0), status);
        emit W.Mail()->printRequested(W.Mail()->BrowserHandle());
        QCOMPARE(W.Mail()->Prints.size(), 2);
        QCOMPARE(W.Mail()->Prints.last().second, QStringLiteral("/tmp/b.pdf"));
    }
};

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
