// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fakechromium.h"
#include "widgets/image.h"
#include "window/form1.h"
#include "windowchild.h"

#include <QTest>
#include <functional>
#include <memory>

// A main window built on fake panes, with the process-wide values at their start values.
class TWindowFixture
{
public:
    std::unique_ptr<TFakeEngine> Engine;
    std::unique_ptr<TForm1> Form;

    // BeforeWindow sees the engine once it is set up, before the window is built.
    void Build(const std::function<void(TFakeEngine &)> &BeforeWindow = {})
    {
        Form.reset();
        Engine = std::make_unique<TFakeEngine>();
        InitializeMainUnit(*Engine);
        if (BeforeWindow)
            BeforeWindow(*Engine);
        Form = std::make_unique<TForm1>(*Engine);
    }
    void Show()
    {
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    }
    void TearDown()
    {
        Form.reset();
        Engine.reset();
    }

    // A control of the window by its name.
    template<class T = QWidget> T *Child(const QString &Name) const { return WindowChild<T>(Form.get(), Name); }
    // A click on the picture control Name (a menu cell's hit area, the reload button).
    void Click(const QString &Name) const
    {
        TImage *Image = Child<TImage>(Name);
        Image->OnClick(Image);
    }

    TFakeChromium *Mail() const { return Pane(1); }
    TFakeChromium *Calendar() const { return Pane(2); }
    TFakeChromium *Contacts() const { return Pane(3); }
    TFakeChromium *Tasks() const { return Pane(4); }
    // crm1 .. crm4 by number
    TFakeChromium *Pane(int Number) const { return Child<TFakeChromium>(QStringLiteral("crm%1").arg(Number)); }
    const TSignIn &SignIn() const { return Form->SignIn(); }
    // The object names of the panes shown, crm1 first.
    QStringList VisiblePanes() const
    {
        QStringList Names;
        for (int Number = 1; Number <= 4; ++Number)
            if (Pane(Number)->Visible())
                Names << Pane(Number)->objectName();
        return Names;
    }
};
