// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/preferencesdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Builds the preference controls and turns each change made in them into a signal with the new
// value. Show fills the controls from a TPreferences while their signals are blocked, and Values
// gathers their present state into one. The resting delay is a single number spread over two
// controls, a check box and a spin box: an unticked box stands for 0, and both controls report
// through RestChanged.
QCheckBox *NewCheck(QWidget *Parent, const QString &Text, const char *Name)
{
    auto *Check = new QCheckBox(Text, Parent);
    Check->setObjectName(QLatin1String(Name));
    return Check;
}

} // namespace

TPreferencesDialog::TPreferencesDialog(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("PreferencesDialog"));
    setWindowTitle(tr("Preferences"));

    FBackground = NewCheck(this, tr("&Keep running in the background"), "PrefBackground");
    FAutostart = NewCheck(this, tr("&Start with the desktop"), "PrefAutostart");
    FDoNotDisturb = NewCheck(this, tr("&Do not disturb"), "PrefDoNotDisturb");

    FColorScheme = new QComboBox(this);
    FColorScheme->setObjectName(QStringLiteral("PrefColorScheme"));
    // In the order of TColorSchemeChoice.
    FColorScheme->addItems({tr("System"), tr("Light"), tr("Dark")});
    auto *SchemeLabel = new QLabel(tr("&Colour scheme:"), this);
    // The label's mnemonic moves the focus to its buddy, as the combo box has no text of its own
    // to carry one.
    SchemeLabel->setBuddy(FColorScheme);
    FColorSchemeNote = new QLabel(tr("The pages take a changed colour scheme at the next start."), this);
    FColorSchemeNote->setObjectName(QStringLiteral("PrefColorSchemeNote"));
    FColorSchemeNote->setWordWrap(true);
    FColorSchemeNote->hide();

    FRest = NewCheck(this, tr("&Rest hidden applications after"), "PrefRest");
    FRestMinutes = new QSpinBox(this);
    FRestMinutes->setObjectName(QStringLiteral("PrefRestMinutes"));
    FRestMinutes->setRange(1, MaxRestMinutes);
    FRestMinutes->setSuffix(tr(" min"));
    FRestMinutes->setAccessibleName(tr("Minutes before a hidden application rests"));

    auto *Buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so pressing it arrives as rejected.
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *Rest = new QHBoxLayout;
    Rest->addWidget(FRest);
    Rest->addWidget(FRestMinutes);
    Rest->addStretch();
    auto *Scheme = new QFormLayout;
    Scheme->addRow(SchemeLabel, FColorScheme);
    auto *Layout = new QVBoxLayout(this);
    Layout->addWidget(FBackground);
    Layout->addWidget(FAutostart);
    Layout->addWidget(FDoNotDisturb);
    Layout->addLayout(Scheme);
    Layout->addWidget(FColorSchemeNote);
    Layout->addLayout(Rest);
    Layout->addStretch();
    Layout->addWidget(Buttons);

    // Connected only after the controls are filled: addItems selects index 0 and setRange lifts
    // the spin box from 0 to 1, and both would otherwise signal a change nobody made.
    connect(FBackground, &QCheckBox::toggled, this, &TPreferencesDialog::backgroundChanged);
    connect(FAutostart, &QCheckBox::toggled, this, &TPreferencesDialog::autostartChanged);
    connect(FDoNotDisturb, &QCheckBox::toggled, this, &TPreferencesDialog::doNotDisturbChanged);
    connect(FColorScheme, &QComboBox::currentIndexChanged, this, [this](int Index) {
        // Once shown, the note stays, even if the first scheme is chosen again.
        FColorSchemeNote->show();
        emit colorSchemeChanged(static_cast<TColorSchemeChoice>(Index));
    });
    connect(FRest, &QCheckBox::toggled, this, &TPreferencesDialog::RestChanged);
    connect(FRestMinutes, &QSpinBox::valueChanged, this, &TPreferencesDialog::RestChanged);
}

void TPreferencesDialog::Show(const TPreferences &Values)
{
    // The blockers hold until the method returns. RestChanged and the note's handler therefore do
    // not run, and the spin box has to be enabled or disabled by hand at the end.
    const QSignalBlocker Blockers[] = {QSignalBlocker(FBackground),   QSignalBlocker(FAutostart),
                                       QSignalBlocker(FDoNotDisturb), QSignalBlocker(FColorScheme),
                                       QSignalBlocker(FRest),         QSignalBlocker(FRestMinutes)};
    FBackground->setChecked(Values.Background);
    FAutostart->setChecked(Values.Autostart);
    // Kept apart so that Values can return it as given; the check box's enabled state would also
    // be false while the whole dialog is disabled.
    FAutostartOffered = Values.AutostartOffered;
    FAutostart->setEnabled(Values.AutostartOffered);
    FDoNotDisturb->setChecked(Values.DoNotDisturb);
    FColorScheme->setCurrentIndex(static_cast<int>(Values.ColorScheme));
    FRest->setChecked(Values.RestMinutes > 0);
    // With 0 the spin box keeps its former minutes, which come back when the box is ticked. A
    // longer delay is capped: 2000 is shown as 1440.
    if (Values.RestMinutes > 0)
        FRestMinutes->setValue(qMin(Values.RestMinutes, MaxRestMinutes));
    FRestMinutes->setEnabled(Values.RestMinutes > 0);
}

TPreferences TPreferencesDialog::Values() const
{
    TPreferences Values;
    Values.Background = FBackground->isChecked();
    Values.Autostart = FAutostart->isChecked();
    Values.AutostartOffered = FAutostartOffered;
    Values.DoNotDisturb = FDoNotDisturb->isChecked();
    Values.ColorScheme = static_cast<TColorSchemeChoice>(FColorScheme->currentIndex());
    Values.RestMinutes = FRest->isChecked() ? FRestMinutes->value() : 0;
    return Values;
}

// Serves both controls, so it ignores what changed and reads the two afresh. Unticking at 10
// minutes signals 0 and greys the spin box, which still holds 10; ticking again signals 10.
void TPreferencesDialog::RestChanged()
{
    FRestMinutes->setEnabled(FRest->isChecked());
    emit restMinutesChanged(FRest->isChecked() ? FRestMinutes->value() : 0);
}
