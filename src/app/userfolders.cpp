#include "app/userfolders.h"

#include "platform/appdata.h"
#include "platform/privatefolder.h"

#include <QDir>

QString EnterUserFolders()
{
    const QString Why = QStringLiteral("The folder for the program's data cannot be used: %1.");
    const QString Data = UserDataFolder();
    if (Data.isEmpty())
        return Why.arg(QStringLiteral("neither XDG_DATA_HOME nor HOME names a folder"));
    const QString Folder = Data + QStringLiteral("/TORVEN Postvane");
    if (const QString Problem = MakePrivateFolder(Folder); !Problem.isEmpty())
        return Why.arg(Problem);
    if (!QDir::setCurrent(Folder))
        return Why.arg(QStringLiteral("cannot enter %1").arg(QDir::toNativeSeparators(Folder)));
    // Without it the placement would go beside the executable, where a user cannot write. A settings
    // folder that cannot be made costs the placement only.
    if (const QString Settings = RoamingAppDataFolder(); !Settings.isEmpty())
        QDir().mkpath(Settings + QStringLiteral("/TORVEN Postvane"));
    return QString();
}
