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
    QString Text = QStringLiteral("The proxy %1 asks for a user name and password.").arg(Host);
    if (!Realm.isEmpty())
        Text += QStringLiteral("\nIt says: \"%1\"").arg(Realm);
    return Text;
}

bool TProxyDialog::Execute(QWidget *Owner, const QString &Host, const QString &Realm, QString &Username,
                           QString &Password)
{
    FLastPrompt = Prompt(Host, Realm);
    if (FHasNextAnswer) {
        FHasNextAnswer = false;
        if (!FNextAnswer)
            return false;
        Username = FNextAnswer->Username;
        Password = FNextAnswer->Password;
        return true;
    }

    QDialog Dialog(Owner);
    Dialog.setWindowTitle(QStringLiteral("Proxy sign-in"));
    auto *Layout = new QFormLayout(&Dialog);
    auto *Text = new QLabel(FLastPrompt, &Dialog);
    // The realm is the proxy's own text: shown as it is, never as markup.
    Text->setTextFormat(Qt::PlainText);
    Text->setWordWrap(true);
    Layout->addRow(Text);
    auto *User = new QLineEdit(Username, &Dialog);
    auto *Pass = new QLineEdit(&Dialog);
    Pass->setEchoMode(QLineEdit::Password);
    Layout->addRow(QStringLiteral("User name:"), User);
    Layout->addRow(QStringLiteral("Password:"), Pass);
    auto *Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
    connect(Buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
    Layout->addRow(Buttons);
    if (Dialog.exec() != QDialog::Accepted)
        return false;
    Username = User->text();
    Password = Pass->text();
    return true;
}
