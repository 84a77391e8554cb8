#include "window/form1.h"

#include "widgets/caption.h"
#include "widgets/image.h"

#include <QGuiApplication>
#include <QLabel>
#include <QShortcut>

namespace {

// The application-wide cursor, as the menu's hit areas and the reload button set it.
void SetScreenCursor(Qt::CursorShape Shape)
{
    if (Shape == Qt::ArrowCursor) {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    } else if (QGuiApplication::overrideCursor()) {
        QGuiApplication::changeOverrideCursor(Shape);
    } else {
        QGuiApplication::setOverrideCursor(Shape);
    }
}

void SetBold(QLabel *Label, bool Bold)
{
    QFont Font = Label->font();
    Font.setBold(Bold);
    Label->setFont(Font);
}

} // namespace

std::array<TForm1::TMenuCell, 4> TForm1::MenuCells() const
{
    return {{
        {imgMail2, imgMailIcon, LblMail, imgMailIcon2, crm1, &MailTitle},
        {imgCalendar2, imgCalendarIcon, lblCalendar, imgCalendarIcon2, crm2, &CalendarTitle},
        {imgContacts2, imgContactsIcon, lblContacts, imgContactsIcon2, crm3, &ContactsTitle},
        {imgTasks2, imgTasksIcon, lblTasks, imgTasksIcon2, crm4, &TasksTitle},
    }};
}

void TForm1::SetStartingMenuLook()
{
    imgMailIcon2->hide();
    SetBold(LblMail, true);
    imgCalendarIcon->hide();
    imgContactsIcon->hide();
    imgTasksIcon->hide();
}

void TForm1::CellMouseMove(int Cell)
{
    const TMenuCell X = MenuCells()[static_cast<size_t>(Cell)];
    SetScreenCursor(Qt::PointingHandCursor);
    if (!X.Pane->Visible()) {
        X.Icon->show();
        X.Icon2->hide();
    }
}

void TForm1::CellMouseLeave(int Cell)
{
    const TMenuCell X = MenuCells()[static_cast<size_t>(Cell)];
    if (!X.Pane->Visible()) {
        X.Icon2->show();
        X.Icon->hide();
    }
    SetScreenCursor(Qt::ArrowCursor);
}

void TForm1::CellClick(int Cell)
{
    const auto Cells = MenuCells();
    const TMenuCell X = Cells[static_cast<size_t>(Cell)];
    if (!X.Pane->Visible())
        FinalizeProgressBar();
    X.Selected->show();
    SetBold(X.Label, true);
    // The selected cell is the one whose pane is visible; only the first such other cell is deselected.
    for (const TMenuCell &Y : Cells) {
        if (Y.Pane != X.Pane && Y.Pane->Visible()) {
            Y.Selected->hide();
            Y.Icon2->show();
            Y.Icon->hide();
            SetBold(Y.Label, false);
            break;
        }
    }
    for (const TMenuCell &Y : Cells)
        Y.Pane->setVisible(Y.Pane == X.Pane);
    X.Pane->setFocus();
    SetCaption(this, CaptionPrefix + *X.Title);
}

void TForm1::CellKey(int Cell)
{
    if (!PanelMenu->isVisibleTo(this))
        return;
    // A key has no pointer to light the cell first, as a mouse does before its click.
    const TMenuCell X = MenuCells()[static_cast<size_t>(Cell)];
    if (!X.Pane->Visible()) {
        X.Icon->show();
        X.Icon2->hide();
    }
    CellClick(Cell);
}

void TForm1::imgMail3MouseMove(QObject *, Qt::KeyboardModifiers, int, int) { CellMouseMove(0); }
void TForm1::imgCalendar3MouseMove(QObject *, Qt::KeyboardModifiers, int, int) { CellMouseMove(1); }
void TForm1::imgContacts3MouseMove(QObject *, Qt::KeyboardModifiers, int, int) { CellMouseMove(2); }
void TForm1::imgTasks3MouseMove(QObject *, Qt::KeyboardModifiers, int, int) { CellMouseMove(3); }
void TForm1::imgMail3MouseLeave(QObject *) { CellMouseLeave(0); }
void TForm1::imgCalendar3MouseLeave(QObject *) { CellMouseLeave(1); }
void TForm1::imgContacts3MouseLeave(QObject *) { CellMouseLeave(2); }
void TForm1::imgTasks3MouseLeave(QObject *) { CellMouseLeave(3); }
void TForm1::imgMail3Click(QObject *) { CellClick(0); }
void TForm1::imgCalendar3Click(QObject *) { CellClick(1); }
void TForm1::imgContacts3Click(QObject *) { CellClick(2); }
void TForm1::imgTasks3Click(QObject *) { CellClick(3); }

void TForm1::ImgReloadMouseMove(QObject *, Qt::KeyboardModifiers, int, int)
{
    SetScreenCursor(Qt::PointingHandCursor);
    ImgOver->show();
}

void TForm1::ImgReloadMouseLeave(QObject *)
{
    SetScreenCursor(Qt::ArrowCursor);
    ImgOver->hide();
}

void TForm1::ImgReloadClick(QObject *)
{
    for (TCustomChromium *Pane : {crm1, crm2, crm3, crm4}) {
        if (Pane->Visible()) {
            Pane->Browser()->Reload();
            return;
        }
    }
}

void TForm1::BindMenuKeys()
{
    const auto Bind = [this](const QKeySequence &Keys, std::function<void()> Action) {
        auto *Shortcut = new QShortcut(Keys, this);
        connect(Shortcut, &QShortcut::activated, this, std::move(Action));
    };
    for (int Cell = 0; Cell < 4; ++Cell)
        Bind(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + Cell)), [this, Cell] { CellKey(Cell); });
    Bind(QKeySequence(Qt::Key_F5), [this] { ImgReloadClick(ImgReload); });
    Bind(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { ImgReloadClick(ImgReload); });
}
