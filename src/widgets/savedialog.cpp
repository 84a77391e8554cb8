#include "widgets/savedialog.h"

#include <QFileDialog>

TSaveDialog::TSaveDialog(QObject *Parent) : QObject(Parent) {}

void TSaveDialog::SetNextAnswer(std::optional<QString> Answer)
{
    FHasNextAnswer = true;
    FNextAnswer = std::move(Answer);
}

bool TSaveDialog::Execute(QWidget *Owner)
{
    QString Chosen;
    if (FHasNextAnswer) {
        FHasNextAnswer = false;
        Chosen = FNextAnswer.value_or(QString());
    } else {
        Chosen = QFileDialog::getSaveFileName(Owner, QString(), FileName, QString(), nullptr,
                                              QFileDialog::DontConfirmOverwrite);
    }
    if (Chosen.isEmpty())
        return false;
    FileName = Chosen;
    return true;
}
