// SPDX-FileCopyrightText: 2026 TORVEN
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/proxydialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TProxyDialog::TProxyDialog(QObject *Parent) : QObject(Parent) {}

void TProxyDialog::SetNextAnswer(std::optional<TAnswer> Answer)
{
    FHasNextAnswer = true;
    FNextAnswer = std::move(Answer);
}

QString TProxyDialog::Prompt(const QString &Host, const QString &Realm)
{
    QString Text = tr("The proxy %1 asks for a user name and password.").arg(Host);
    if (!Realm.isEmpty())
        Text += QLatin1Char('\n') + tr("It says: \"%1\"").arg(Realm);
    return Text;
}

bool TProxyDialog::Execute(QWidget *Owner, const QString &Host, const QString &Realm, QString &Username,
                           QString &Password)
{
    FLastPrompt = Prompt(Host, Realm);
    if (FHasNextAnswer) {
        FHasNextAnswer = false;
        if (!FNextAnswer) {
            emit Answered(Host, Realm, false, QString(), QString());
            return false;
        }
        Username = FNextAnswer->Username;
        Password = FNextAnswer->Password;
        emit Answered(Host, Realm, true, Username, Password);
        return true;
    }

    QDialog Dialog(Owner);
    Dialog.setWindowTitle(tr("Proxy sign-in"));
    auto *Layout = new QFormLayout(&Dialog);
    auto *Text = new QLabel(FLastPrompt, &Dialog);
    // The realm is the proxy's own text: shown as it is, never as markup.
    Text->setTextFormat(Qt::PlainText);
    Text->setWordWrap(true);
    Layout->addRow(Text);
    auto *User = new QLineEdit(Username, &Dialog);
    auto *Pass = new QLineEdit(&Dialog);
    Pass->setEchoMode(QLineEdit::Password);
    Layout->addRow(tr("User name:"), User);
    Layout->addRow(tr("Password:"), Pass);
    auto *Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
    connect(Buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
    Layout->addRow(Buttons);
    bool Given = false;
    // The answer is told when the dialog closes: a page that met a challenge meanwhile waits for it in an
    // event loop of its own, which must end before this dialog's can.
    connect(&Dialog, &QDialog::finished, this, [&](int Result) {
        FOpen = false;
        Given = Result == QDialog::Accepted;
        if (Given) {
            Username = User->text();
            Password = Pass->text();
        }
        emit Answered(Host, Realm, Given, Given ? Username : QString(), Given ? Password : QString());
    });
    FOpen = true;
    Dialog.exec();
    FOpen = false;
    return Given;
}
