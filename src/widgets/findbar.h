// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;

// A small bar for finding text in a page: a field, the "N of M" count and nothing else. Enter looks for
// the next match, Shift+Enter for the previous one, Esc closes the bar. The field turns red while its
// text is found nowhere.
class TFindBar final : public QFrame
{
    Q_OBJECT

public:
    explicit TFindBar(QWidget *Parent);

    QLineEdit *FindEdit;
    QLabel *LblMatches;

    QString Text() const;
    // Opens the bar with the field's text selected and the keyboard in it.
    void Open();
    // Shows the outcome of the last search: the current match (1-based, 0 for none) of Total.
    void SetResult(int Active, int Total);
    // No match for the field's text.
    bool NothingFound() const { return FNothingFound; }

signals:
    // Look for Text: the next match, or the previous one when Backward. An empty Text ends the search.
    void Search(const QString &Text, bool Backward);
    void Closed();

protected:
    void changeEvent(QEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void Close();
    void SetNothingFound(bool Value);

    bool FNothingFound = false;
};
