// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QSizeGrip;

// A status bar of fixed-width panels side by side, the last one running to the right edge, with a size
// grip at its right end. A text panel shows its text; an owner-drawn panel is left to OnDrawPanel, which
// is called with the panel's rectangle every time the bar paints.
class TStatusBar : public QWidget
{
    Q_OBJECT

public:
    enum class TPanelStyle { Text, OwnerDraw };

    explicit TStatusBar(QWidget *Parent);

    void AddPanel(int Width);
    int PanelCount() const { return static_cast<int>(FPanels.size()); }
    QString PanelText(int Index) const;
    void SetPanelText(int Index, const QString &Text);
    TPanelStyle PanelStyle(int Index) const;
    void SetPanelStyle(int Index, TPanelStyle Style);
    // The panel's inner rectangle, in the bar's coordinates.
    QRect PanelRect(int Index) const;

    std::function<void(TStatusBar *StatusBar, int Panel, const QRect &Rect)> OnDrawPanel;

signals:
    // A panel's text has changed to Text; writing the text it already shows is no change.
    void PanelTextChanged(int Index, const QString &Text);

protected:
    // A text cut short in its panel shows whole as the panel's tool tip.
    bool event(QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    struct TPanel
    {
        QString Text;
        int Width = 0;
        TPanelStyle Style = TPanelStyle::Text;
    };
    std::vector<TPanel> FPanels;
    QSizeGrip *FGrip;
};
