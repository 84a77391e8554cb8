#pragma once

#include "fakechromium.h"
#include "window/form1.h"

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
        Form1 = Form.get();
    }
    void Show()
    {
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    }
    void TearDown()
    {
        Form1 = nullptr;
        Form.reset();
        Engine.reset();
    }

    TFakeChromium *Mail() const { return static_cast<TFakeChromium *>(Form->crm1); }
    TFakeChromium *Calendar() const { return static_cast<TFakeChromium *>(Form->crm2); }
    TFakeChromium *Contacts() const { return static_cast<TFakeChromium *>(Form->crm3); }
    TFakeChromium *Tasks() const { return static_cast<TFakeChromium *>(Form->crm4); }
    // crm1 .. crm4 by number
    TFakeChromium *Pane(int Number) const
    {
        TCustomChromium *Panes[] = {Form->crm1, Form->crm2, Form->crm3, Form->crm4};
        return static_cast<TFakeChromium *>(Panes[Number - 1]);
    }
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
